/*
 * Turns a replay header into JSON and back, and keeps numbered replay files in a folder.
 * WriteReplayHeader() and ReadReplayHeader() must agree field by field: what one writes, the other
 * checks, answering with a text that names the first problem or with an empty one. On the folder
 * side the order given by ListReplays() carries the rest: StoreReplay() numbers a new file after
 * the last entry and trims from the front, and ExportNewestReplay() copies the last.
 * ImportReplay() parses a file as a script before it goes through StoreReplay().
 */
#include "app/runner/ReplayFormat.h"
#include "app/runner/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace runner {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ReadHex(const json& node, std::uint64_t& value) {
    if (!node.is_string()) return false;
    const std::string text = node.get<std::string>();
    // Checked before std::stoull, which throws on a text without digits and would accept a sign,
    // leading spaces or "0x". Sixteen hex digits fill 64 bits exactly, so the value cannot
    // overflow. Capitals are refused; Hex() writes none.
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    value = std::stoull(text, nullptr, 16);
    return true;
}

bool ReadNumber(const json& node, const char* name, double& into, std::string& problem) {
    const auto it = node.find(name);
    if (it == node.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
        problem = std::string("\"") + name + "\" must be a number >= 0";
        return false;
    }
    into = it->get<double>();
    return true;
}

// Adds to the map as it goes and stops at the first bad value, so the entries before it stay in
// the map. The group's name picks the stored type: 1 under "ints" becomes an std::int32_t, 1 under
// "floats" a float.
std::string ReadStore(const json& node, std::map<std::string, engine::PreferenceValue>& store) {
    if (!node.is_object()) return "\"store\" must be an object of \"ints\", \"floats\" and \"strings\"";
    for (auto kind = node.begin(); kind != node.end(); ++kind) {
        if (!kind.value().is_object()) return "\"store\": \"" + kind.key() + "\" must be an object";
        for (auto it = kind.value().begin(); it != kind.value().end(); ++it) {
            const json& value = it.value();
            // A value that fails its group's test falls through to the refusal at the end, as does
            // one in a group of another name: 3000000000 under "ints" is above INT32_MAX and is
            // reported, not cut down to 32 bits.
            if (kind.key() == "ints" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                value.get<std::int64_t>() <= INT32_MAX) {
                store[it.key()] = static_cast<std::int32_t>(value.get<std::int64_t>());
            } else if (kind.key() == "floats" && value.is_number() && std::isfinite(value.get<double>())) {
                store[it.key()] = value.get<float>();
            } else if (kind.key() == "strings" && value.is_string()) {
                store[it.key()] = value.get<std::string>();
            } else {
                return "\"store\": \"" + kind.key() + "\" cannot hold \"" + it.key() + "\"";
            }
        }
    }
    return {};
}

// "replay-000042.json": the number orders them.
std::int64_t ReplayNumber(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.rfind("replay-", 0) != 0 || file.extension() != ".json") return -1;
    // Drops the 7 characters of "replay-" and the 5 of ".json": the 18 characters of
    // "replay-000042.json" leave 6 digits, read as 42. Both ends were matched above, so the name
    // has at least 12 characters and the length cannot wrap.
    const std::string digits = name.substr(7, name.size() - 7 - 5);
    // Twelve digits at most keep std::stoll within 64 bits, so it cannot throw.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 12) return -1;
    return std::stoll(digits);
}

bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

json WriteReplayHeader(const ReplayHeader& header) {
    json store = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : header.store) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store["ints"][key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            store["floats"][key] = *f;
        else
            store["strings"][key] = std::get<std::string>(value);
    }
    json frameTimes = json::array();
    for (const auto& [seconds, frames] : header.frameTimes) frameTimes.push_back({seconds, frames});
    json random = json::array();
    for (std::uint64_t word : header.random) random.push_back(Hex(word));
    return {{"version", header.version},
            {"content", header.content},
            {"level", header.level},
            {"result", header.result},
            {"seed", Hex(header.seed)},
            {"frame", header.frame},
            {"clock",
             {{"time", header.time},
              {"unscaledTime", header.unscaledTime},
              {"realtime", header.realtime},
              {"fixedTime", header.fixedTime},
              {"fixedAccumulator", header.fixedAccumulator}}},
            {"random", random},
            {"store", store},
            {"frameTimes", frameTimes}};
}

// Stops at the first problem with the earlier fields already written, so the header must not be
// used after a non-empty answer. It needs a fresh header: store entries and frame times are added
// to what is there.
std::string ReadReplayHeader(const json& node, ReplayHeader& header) {
    if (!node.is_object()) return "\"replay\" must be an object";
    const auto version = node.find("version");
    if (version == node.end() || !version->is_number_integer()) return "\"replay\" needs a \"version\"";
    header.version = version->get<int>();
    if (header.version != kReplayVersion)
        return "a replay of format " + std::to_string(header.version) + " (this program plays format " +
               std::to_string(kReplayVersion) + ")";
    const auto content = node.find("content");
    if (content == node.end() || !content->is_string()) return "\"replay\" needs \"content\", a text";
    header.content = content->get<std::string>();
    const auto level = node.find("level");
    if (level == node.end() || !level->is_number_integer() || level->get<int>() < 0)
        return "\"level\" must be a level number";
    header.level = level->get<int>();
    const auto result = node.find("result");
    if (result == node.end() || !result->is_string()) return "\"result\" must be a text";
    header.result = result->get<std::string>();
    if (!node.contains("seed") || !ReadHex(node["seed"], header.seed)) return "\"seed\" must be 16 hex digits";
    const auto frame = node.find("frame");
    if (frame == node.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 0)
        return "\"frame\" must be a whole number >= 0";
    header.frame = frame->get<std::int64_t>();
    const auto clock = node.find("clock");
    if (clock == node.end() || !clock->is_object()) return "\"clock\" must be an object";
    std::string problem;
    if (!ReadNumber(*clock, "time", header.time, problem) ||
        !ReadNumber(*clock, "unscaledTime", header.unscaledTime, problem) ||
        !ReadNumber(*clock, "realtime", header.realtime, problem) ||
        !ReadNumber(*clock, "fixedTime", header.fixedTime, problem) ||
        !ReadNumber(*clock, "fixedAccumulator", header.fixedAccumulator, problem))
        return "\"clock\": " + problem;
    const auto random = node.find("random");
    if (random == node.end() || !random->is_array() || random->size() != 4)
        return "\"random\" must be four words of 16 hex digits";
    for (std::size_t i = 0; i < 4; ++i)
        if (!ReadHex((*random)[i], header.random[i])) return "\"random\" must be four words of 16 hex digits";
    if ((header.random[0] | header.random[1] | header.random[2] | header.random[3]) == 0)
        return "\"random\" must not be all zero";
    const auto store = node.find("store");
    if (store == node.end()) return "\"replay\" needs \"store\"";
    if (std::string bad = ReadStore(*store, header.store); !bad.empty()) return bad;
    const auto frameTimes = node.find("frameTimes");
    if (frameTimes == node.end() || !frameTimes->is_array()) return "\"frameTimes\" must be an array";
    for (const json& run : *frameTimes) {
        // A frame may take 0 seconds, but a run must cover at least one frame: [0, 3] passes and
        // [0.5, 0] is refused. An empty array passes too.
        if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_integer() ||
            !std::isfinite(run[0].get<double>()) || run[0].get<double>() < 0 || run[1].get<std::int64_t>() <= 0)
            return "\"frameTimes\" must hold [seconds >= 0, frames > 0] pairs";
        header.frameTimes.emplace_back(run[0].get<double>(), run[1].get<std::int64_t>());
    }
    return {};
}

std::string ContentHash(const fs::path& assetFolder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(assetFolder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Directory iteration has no specified order and the hash depends on order, so without the
    // sort the same files could give different digests.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const std::string& bytes) {
        // The unsigned type matters: where char is signed, a byte of 0x80 or above would be
        // sign-extended and change the upper bits of the hash as well, giving another digest on
        // that platform.
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;  // a separator no text ends with
    };
    for (const fs::path& file : files) {
        // The relative path with forward slashes keeps the digest independent of where the folder
        // lies; a renamed file still changes it.
        add(fs::relative(file, assetFolder, error).generic_string());
        std::string text;
        if (ReadFile(file, text)) add(text);
    }
    return Hex(hash);
}

fs::path ReplayFolder(const fs::path& dataDir) {
    return dataDir / "replays";
}

std::vector<fs::path> ListReplays(const fs::path& folder) {
    std::vector<std::pair<std::int64_t, fs::path>> found;
    std::error_code error;
    // A folder that cannot be opened sets the error, so the loop never starts and the list is
    // empty. Names that ReplayNumber() answers with -1 are skipped, among them the ".partial"
    // files of StoreReplay().
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::int64_t number = ReplayNumber(it->path());
        if (number >= 0) found.emplace_back(number, it->path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& entry : found) files.push_back(std::move(entry.second));
    return files;
}

fs::path StoreReplay(const fs::path& folder, const std::string& text, std::string& problem) {
    std::error_code error;
    fs::create_directories(folder, error);
    const std::vector<fs::path> existing = ListReplays(folder);
    // One past the highest number, not the count: with 5 to 24 in the folder the new replay is 25,
    // so it sorts as the newest.
    const std::int64_t next = existing.empty() ? 1 : ReplayNumber(existing.back()) + 1;
    char name[48];
    std::snprintf(name, sizeof name, "replay-%06lld.json", static_cast<long long>(next));
    const fs::path file = folder / name;
    // Written beside, then moved in: a replay is whole or absent.
    const fs::path partial = folder / (std::string(name) + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // The flush belongs in the test because << may only have filled the buffer; a full disk
        // can show up as late as this.
        if (!out.flush()) {
            problem = "cannot write " + partial.string();
            fs::remove(partial, error);
            return {};
        }
    }
    fs::rename(partial, file, error);
    if (error) {
        // The message is built before the removal, which reuses the error and overwrites it.
        problem = "cannot write " + file.string() + ": " + error.message();
        fs::remove(partial, error);
        return {};
    }
    std::vector<fs::path> all = ListReplays(folder);
    // With 21 files only i = 0 passes (0 + 20 < 21). Adding on the left avoids all.size() -
    // kReplaysKept, which would wrap round with fewer than 20 files.
    for (std::size_t i = 0; i + kReplaysKept < all.size(); ++i) fs::remove(all[i], error);
    return file;
}

std::string ExportNewestReplay(const fs::path& folder, const fs::path& to) {
    const std::vector<fs::path> all = ListReplays(folder);
    if (all.empty()) return "no replay recorded yet in " + folder.string();
    std::error_code error;
    fs::copy_file(all.back(), to, fs::copy_options::overwrite_existing, error);
    if (error) return "cannot write " + to.string() + ": " + error.message();
    return {};
}

std::string ImportReplay(const fs::path& from, const fs::path& folder) {
    std::string text;
    if (!ReadFile(from, text)) return "cannot read " + from.string();
    // Parsed before anything is stored, so a refused file leaves the folder untouched. An accepted
    // one is stored with its text as read, under a new number.
    const ScriptParseResult parsed = ParseScript(text, from.string());
    if (!parsed.error.empty()) return parsed.error;
    if (!parsed.script.replay) return from.string() + " is a script, not a replay";
    std::string problem;
    if (StoreReplay(folder, text, problem).empty()) return problem;
    return {};
}

}  // namespace runner
