#pragma once
// Where the values of a JSON text stand, so that a problem found in a value can name its line and column. The
// text is walked once, on the first problem of a read (a read without problems never pays for it), and each
// value is recorded under its field path in the asset reader's spelling ("levels[3].reward"). The walk reads
// what a JSON parser reads, // and /* */ comments included, but judges nothing: at the first thing it cannot
// read, or past kMaxDepth levels of nesting, it stops with what it has.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A place in a text, both from 1; line 0 when unknown.
struct TextPosition {
    std::size_t line = 0;
    std::size_t column = 0;
};

// Line and column of a byte offset (offsets past the end give the end).
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

class JsonPositions {
public:
    static constexpr int kMaxDepth = 256;

    explicit JsonPositions(std::string_view text);

    // Where the value at `field` begins or, when the text has no such value (an absent field), where the
    // nearest enclosing value begins; the top-level value for "".
    TextPosition Find(std::string_view field) const;

    // A number too large for a double (which the parser refuses without saying where): its field and place.
    struct Overflow {
        std::string field;
        TextPosition position;
        std::string number;
    };
    const std::optional<Overflow>& FirstOverflow() const { return _overflow; }

private:
    std::unordered_map<std::string, std::size_t> _offsets;
    std::optional<Overflow> _overflow;
    std::string_view _text;
};

}  // namespace engine
