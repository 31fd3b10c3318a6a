/*
 * Records the byte offset of each value the walk reaches under its field path, and turns an offset
 * into a line and column only when asked. The constructor runs a Walker once; its mutually
 * recursive readers fill the offset map and the first overflow, both owned by JsonPositions. Find
 * then searches that map and counts lines in the text. The text is viewed, not copied, so it must
 * outlive the JsonPositions object.
 */
#include "engine/assets/JsonPositions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The readers share the cursor _at: each starts on the first character of its construct and, on
// success, leaves the cursor just past the last. A false result passes straight up through every
// level and ends the walk.
class Walker {
public:
    Walker(std::string_view text, std::unordered_map<std::string, std::size_t>& offsets,
           std::optional<JsonPositions::Overflow>& overflow)
        : _text(text), _offsets(offsets), _overflow(overflow) {}

    void Run() {
        SkipBlank();
        Value("", 0);
    }

private:
    bool AtEnd() const { return _at >= _text.size(); }
    // The '\0' at the end matches no expected character, so callers can compare without a bounds
    // check.
    char Peek() const { return AtEnd() ? '\0' : _text[_at]; }

    void SkipBlank() {
        while (!AtEnd()) {
            const char c = _text[_at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++_at;
            } else if (c == '/' && _at + 1 < _text.size() && _text[_at + 1] == '/') {
                while (!AtEnd() && _text[_at] != '\n') ++_at;
            } else if (c == '/' && _at + 1 < _text.size() && _text[_at + 1] == '*') {
                const std::size_t end = _text.find("*/", _at + 2);
                _at = end == std::string_view::npos ? _text.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // The string's characters as written (escapes kept but for \" and \\), or nothing when it never closes.
    std::optional<std::string> String() {
        ++_at;  // the opening quote
        std::string out;
        while (!AtEnd()) {
            const char c = _text[_at++];
            if (c == '"') return out;
            // Consuming the escaped character here keeps an escaped quote from ending the string.
            if (c == '\\' && !AtEnd()) {
                const char escaped = _text[_at++];
                if (escaped != '"' && escaped != '\\') out.push_back('\\');
                out.push_back(escaped);
                continue;
            }
            out.push_back(c);
        }
        return std::nullopt;
    }

    // Returns false where the walk must stop.
    bool Value(const std::string& field, int depth) {
        if (AtEnd() || depth > JsonPositions::kMaxDepth) return false;
        // Recorded before the value is read, so a value that breaks off halfway still has a place.
        // With duplicate keys emplace keeps the first offset.
        _offsets.emplace(field, _at);
        const char c = Peek();
        if (c == '{') return Object(field, depth);
        if (c == '[') return Array(field, depth);
        if (c == '"') return String().has_value();
        return Scalar(field);
    }

    bool Object(const std::string& field, int depth) {
        ++_at;
        SkipBlank();
        if (Peek() == '}') {
            ++_at;
            return true;
        }
        while (!AtEnd()) {
            SkipBlank();
            if (Peek() != '"') return false;
            const std::optional<std::string> key = String();
            if (!key) return false;
            SkipBlank();
            if (Peek() != ':') return false;
            ++_at;
            SkipBlank();
            // A top-level key stands alone, without a leading dot: "levels", then "levels[3]",
            // then "levels[3].reward".
            if (!Value(field.empty() ? *key : field + "." + *key, depth + 1)) return false;
            SkipBlank();
            if (Peek() == ',') {
                ++_at;
                continue;
            }
            if (Peek() != '}') return false;
            ++_at;
            return true;
        }
        return false;
    }

    bool Array(const std::string& field, int depth) {
        ++_at;
        SkipBlank();
        if (Peek() == ']') {
            ++_at;
            return true;
        }
        for (std::size_t index = 0; !AtEnd(); ++index) {
            SkipBlank();
            if (!Value(field + "[" + std::to_string(index) + "]", depth + 1)) return false;
            SkipBlank();
            if (Peek() == ',') {
                ++_at;
                continue;
            }
            if (Peek() != ']') return false;
            ++_at;
            return true;
        }
        return false;
    }

    // Numbers and the literals: everything up to the next separator.
    bool Scalar(const std::string& field) {
        const std::size_t start = _at;
        while (!AtEnd()) {
            const char c = _text[_at];
            if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/') break;
            ++_at;
        }
        // No characters means a separator stands where a value should be, as after the comma in
        // "[1,]".
        if (_at == start) return false;
        // strtod needs a terminating null, which a view into the text does not have.
        const std::string token(_text.substr(start, _at - start));
        const char first = token.front();
        if (!_overflow && (first == '-' || (first >= '0' && first <= '9'))) {
            // strtod sets errno on a range error but never clears it.
            errno = 0;
            const double value = std::strtod(token.c_str(), nullptr);
            // ERANGE can also report underflow, so the infinity check is needed: 1e999 is
            // recorded, 1e-999 is not.
            if (errno == ERANGE && std::isinf(value))
                _overflow = JsonPositions::Overflow{field, PositionOfOffset(_text, start), token};
        }
        return true;
    }

    std::string_view _text;
    std::unordered_map<std::string, std::size_t>& _offsets;
    std::optional<JsonPositions::Overflow>& _overflow;
    std::size_t _at = 0;
};

// The field that encloses `field` ("a.b[2]" -> "a.b" -> "a" -> "").
std::string_view Enclosing(std::string_view field) {
    // Cuts at the last '.' or '[', whichever comes later, so an index and a key each count as one
    // level.
    const std::size_t cut = field.find_last_of(".[");
    return cut == std::string_view::npos ? std::string_view() : field.substr(0, cut);
}

}  // namespace

TextPosition PositionOfOffset(std::string_view text, std::size_t offset) {
    TextPosition position{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

JsonPositions::JsonPositions(std::string_view text) : _text(text) {
    Walker(text, _offsets, _overflow).Run();
}

TextPosition JsonPositions::Find(std::string_view field) const {
    for (;;) {
        const auto it = _offsets.find(std::string(field));
        if (it != _offsets.end()) return PositionOfOffset(_text, it->second);
        if (field.empty()) return {};
        field = Enclosing(field);
    }
}

}  // namespace engine
