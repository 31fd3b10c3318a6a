/*
 * Supplies the non-template half of JSON asset loading: state, file access, parsing, value checks
 * and problem reporting. The root, cache and registrations sit in one subsystem of the current
 * Engine, so every route that reaches them needs an Engine to exist. A load normalises the path,
 * looks in the cache, reads the text, parses it and lets the schema templates fill the object,
 * calling back into the range, float and colour helpers here. Failures do not leave as exceptions
 * from parsing; they pass through an AssetReader, which counts errors and adds positions. The data
 * check runs each registered checker, then warns about JSON files that none of them claimed.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/assets/JsonPositions.h"
#include "engine/core/Engine.h"
#include "engine/log/Format.h"

namespace engine {

namespace {

// One entry of the data check. The callback receives a path relative to the root and returns how
// many errors it reported.
struct Registration {
    std::string path;  // a file, or a folder ending in '/'
    std::function<std::size_t(const std::string&)> check;
};

// The asset root, the cache and the data check's registrations of one Engine: a second Engine in the same
// process starts from the default root with nothing cached or registered.
struct AssetState final : EngineSubsystem {
    std::string root = "assets";
    // The type is part of the key, so one file loaded as two types gives two separate objects, and
    // the cast back from void in Load always meets the type that was stored.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache;
    std::vector<Registration> registrations;
};

AssetState& State() {
    return Engine::Current().GetOrAddSubsystem<AssetState>();
}

}  // namespace

namespace detail {

void AssetReader::SetText(std::string_view text) {
    _text = text;
    // The index was built from the previous text, so it must go with it; the next placed problem
    // builds a new one.
    _positions.reset();
}

// Only errors are counted. The count decides whether ParseInto and LoadInto return true and what a
// registered check returns, so a file with warnings alone still succeeds.
void AssetReader::Error(std::string field, std::string message, bool placed) {
    ++_errors;
    Report(LogLevel::Error, std::move(field), std::move(message), placed);
}

void AssetReader::Warning(std::string field, std::string message) {
    Report(LogLevel::Warning, std::move(field), std::move(message), true);
}

void AssetReader::Report(LogLevel level, std::string field, std::string message, bool placed) {
    AssetProblem problem{level, _file, std::move(field), std::move(message)};
    if (placed && !_text.empty()) {
        // Indexing walks the whole text, so it waits for the first placed problem and is then
        // reused; a file without problems never pays for it.
        if (!_positions) _positions = std::make_shared<const JsonPositions>(_text);
        // The lookup uses problem.field because the field parameter was moved from above.
        const TextPosition position = _positions->Find(problem.field);
        problem.line = position.line;
        problem.column = position.column;
    }
    AssetProblems::Report(std::move(problem));
}

std::string JsonKind(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::null:
            return "null";
        case Type::boolean:
            return "a boolean";
        case Type::number_integer:
        case Type::number_unsigned:
            return "an integer";
        case Type::number_float:
            return "a number";
        case Type::string:
            return "a string";
        case Type::array:
            return "an array";
        case Type::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// Builds the dotted path used in reports: "stats" and "health" give "stats.health", while an empty
// path, meaning the top level, gives just "health".
std::string JoinField(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return path + "." + std::string(key);
}

std::string IndexField(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string NumberText(double value) {
    return FormatValue(value);
}

void CheckFileReference(const std::string& value, AssetReader& reader, const std::string& path) {
    if (value.empty()) return;
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception. A folder
    // is not a regular file, so naming one is reported too.
    if (std::filesystem::is_regular_file(std::filesystem::path(Assets::Root()) / value, ec)) return;
    reader.Error(path, Concat({"names ", Assets::DisplayPath(value), ", which does not exist"}));
}

// Both bounds are inclusive: with a minimum of 0, the value 0 passes and -0.5 is reported. An
// unset bound accepts everything on its side.
bool CheckRange(double value, const NumberRange& range, AssetReader& reader, const std::string& path) {
    if (range.min && value < *range.min) {
        reader.Error(path, NumberText(value) + " is below the minimum " + NumberText(*range.min));
        return false;
    }
    if (range.max && value > *range.max) {
        reader.Error(path, NumberText(value) + " is above the maximum " + NumberText(*range.max));
        return false;
    }
    return true;
}

// Checks every element before writing any, so out is untouched on failure and the caller's default
// survives whole. One error covers the entire array, not one per element.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, AssetReader& reader, const std::string& path,
                const char* what) {
    bool ok = j.is_array() && j.size() == count;
    for (std::size_t i = 0; ok && i < count; ++i) {
        // The magnitude test keeps the later cast in range, since converting a double beyond
        // float's limits is undefined. The ok in the loop condition stops at the first bad
        // element.
        ok = j[i].is_number() && std::abs(j[i].get<double>()) <= std::numeric_limits<float>::max();
    }
    if (!ok) {
        std::string found = JsonKind(j);
        if (j.is_array()) found = "an array of " + std::to_string(j.size()) + (j.size() == 1 ? " value" : " values");
        if (j.is_array() && j.size() == count) found = "an array holding something other than numbers";
        reader.Error(path, std::string("expected ") + what + ", found " + found);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(j[i].get<double>());
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, AssetReader& reader, const std::string& path) {
    if (j.is_string()) {
        if (const auto c = Color::TryParseHex(j.get_ref<const std::string&>())) {
            out = *c;
            return true;
        }
        reader.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // With three channels ReadFloats leaves v[3] alone, so [1, 0, 0] becomes opaque red with
        // alpha 1.
        float v[4] = {0, 0, 0, 1};
        if (ReadFloats(j, v, j.size(), reader, path, "an array of 3 or 4 colour channels")) {
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
        return false;
    }
    reader.Error(path, "expected a colour (\"#RRGGBB[AA]\" or an array of 3 or 4 numbers), found " + JsonKind(j));
    return false;
}

}  // namespace detail

// Trailing separators go first so that "data/" and "data" compare equal and keep the cache. The
// size test preserves a lone "/", which is a root in its own right.
void Assets::SetRoot(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    AssetState& state = State();
    // What was read from another folder is not what this one holds.
    if (state.root != folder) state.cache.clear();
    state.root = std::move(folder);
}

const std::string& Assets::Root() {
    return State().root;
}

// Gives one spelling per file for cache keys and claims: "levels/../ui/./hud.json" becomes
// "ui/hud.json". It works on the text alone, without touching the disk or resolving links.
std::string Assets::NormalisePath(std::string_view relativePath) {
    return std::filesystem::path(relativePath).lexically_normal().generic_string();
}

std::string Assets::DisplayPath(std::string_view relativePath) {
    return (std::filesystem::path(State().root) / std::filesystem::path(relativePath)).generic_string();
}

std::shared_ptr<void> Assets::FindCached(const std::string& path, std::type_index type) {
    auto& cache = State().cache;
    const auto it = cache.find({path, type});
    return it == cache.end() ? nullptr : it->second;
}

// Replaces any earlier entry under the same key. Load also stores an object whose file failed to
// read, so later loads share those defaults without reporting again until the cache is cleared.
void Assets::StoreCached(const std::string& path, std::type_index type, std::shared_ptr<void> asset) {
    State().cache[{path, type}] = std::move(asset);
}

void Assets::Clear() {
    State().cache.clear();
}

std::optional<std::string> Assets::ReadFile(const std::string& relativePath, detail::AssetReader& reader) {
    const std::filesystem::path full = std::filesystem::path(State().root) / relativePath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        reader.Error("", "file not found");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are on disk, so parser offsets match the text that
    // positions are computed from.
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that exists but could not be opened. An empty file passes here and is
    // reported by the parser instead.
    if (!in && !in.eof()) {
        reader.Error("", "cannot read the file");
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<nlohmann::json> Assets::ParseJson(std::string_view text, detail::AssetReader& reader) {
    // The parser reports through an exception; it is caught here and never leaves the loader.
    try {
        // The arguments are no callback, exceptions on, and comments ignored.
        nlohmann::json json = nlohmann::json::parse(text, nullptr, true, true);
        if (!json.is_object()) {
            reader.Error("", "expected a JSON object at the top level, found " + detail::JsonKind(json));
            return std::nullopt;
        }
        return json;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and the lookup from 0, so byte 5 becomes offset 4; a byte
        // of 0 stays at 0 rather than wrapping round.
        const TextPosition at = PositionOfOffset(text, e.byte > 0 ? e.byte - 1 : 0);
        std::string what = e.what();
        // Keep the parser's description, without its "[json.exception...] parse error at ...: " preamble.
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        // The message states its own position, so the reader is told not to look one up.
        reader.Error("", Format("bad JSON at line {0}, column {1}: {2}", at.line, at.column, what), false);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double's range: the parser says so without a position, so find it.
        const JsonPositions positions(text);
        if (const auto& overflow = positions.FirstOverflow()) {
            reader.Error(overflow->field,
                         Format("bad JSON at line {0}, column {1}: the number {2} is out of range",
                                overflow->position.line, overflow->position.column, overflow->number),
                         false);
        } else {
            reader.Error("", std::string("bad JSON: ") + e.what());
        }
    } catch (const std::exception& e) {
        reader.Error("", std::string("bad JSON: ") + e.what());
    }
    return std::nullopt;
}

void Assets::RegisterChecker(std::string relativePath, std::function<std::size_t(const std::string&)> check) {
    State().registrations.push_back({std::move(relativePath), std::move(check)});
}

void Assets::ClearRegistrations() {
    State().registrations.clear();
}

std::size_t Assets::CheckRegistered() {
    namespace fs = std::filesystem;
    const fs::path root(State().root);
    std::size_t errors = 0;
    // Holds root-relative paths with forward slashes, the same form the second walk produces; a
    // different spelling would make a claimed file look unclaimed.
    std::set<std::string> claimed;
    // A copy: checks may register more types on first use of their schemas.
    const std::vector<Registration> registrations = State().registrations;
    for (const Registration& r : registrations) {
        std::vector<std::string> files;
        if (!r.path.empty() && r.path.back() == '/') {
            std::error_code ec;
            const fs::path folder = root / r.path;
            if (!fs::is_directory(folder, ec)) {
                // A missing folder has no checker to report it, so it is reported and counted here
                // and the remaining registrations still run.
                detail::AssetReader reader(DisplayPath(r.path));
                reader.Error("", "folder not found");
                ++errors;
                continue;
            }
            // An error during the walk ends it without throwing, keeping the files found so far.
            for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec) && it->path().extension() == ".json")
                    files.push_back(fs::relative(it->path(), root, ec).generic_string());
            }
            // Directory order is unspecified; sorting makes the reports come out in the same order
            // on each run.
            std::sort(files.begin(), files.end());
        } else {
            // Existence is not tested here: the checker gets the path regardless, and those made
            // by Register report a missing file through ReadFile.
            files.push_back(NormalisePath(r.path));
        }
        for (const std::string& file : files) {
            // Claimed whatever the check finds, so a broken file is not also called unregistered.
            // A file covered by two registrations is checked twice and its errors count twice.
            claimed.insert(file);
            errors += r.check(file);
        }
    }
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
        std::vector<std::string> unclaimed;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            const std::string file = fs::relative(it->path(), root, ec).generic_string();
            if (!claimed.count(file)) unclaimed.push_back(file);
        }
        std::sort(unclaimed.begin(), unclaimed.end());
        for (const std::string& file : unclaimed) {
            // A warning only, so stray files do not raise the returned total.
            detail::AssetReader(DisplayPath(file)).Warning("", "no asset type is registered for this file");
        }
    }
    return errors;
}

}  // namespace engine
