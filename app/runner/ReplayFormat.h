#pragma once
// A replay is a script (Script.h) whose object carries a "replay" header: where the level began (the run's
// clocks and random state, the store as it stood), the real time each frame was given, the content it was
// recorded with, and what came of it. Its steps are the recorded pointer stream and back presses, each at
// its frame, then checks of the outcome and the store, so a replay that plays differently fails loudly.
// The header is what lets a fresh run start the level exactly where the recorded one did.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"

namespace runner {

inline constexpr int kReplayVersion = 1;

struct ReplayHeader {
    int version = kReplayVersion;
    std::string content;  // ContentHash() of the data the level was recorded with
    int level = 0;        // global level number
    std::string result;   // "complete" or "fail"
    std::uint64_t seed = 0;
    // The run's clocks the moment the level's map scene began to build.
    std::int64_t frame = 0;
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0, fixedAccumulator = 0;
    std::array<std::uint64_t, 4> random{};
    std::map<std::string, engine::PreferenceValue> store;
    // Real seconds given to each frame after the start, run-length coded: (seconds, frames).
    std::vector<std::pair<double, std::int64_t>> frameTimes;
};

nlohmann::json WriteReplayHeader(const ReplayHeader& header);
// Empty, or what is wrong with the header.
std::string ReadReplayHeader(const nlohmann::json& node, ReplayHeader& header);

// A digest of every data file under the folder (names and bytes), as hex: replays name the content they
// were recorded with, and refuse to play over other content.
std::string ContentHash(const std::filesystem::path& assetFolder);

// Where a data folder keeps its replays, and how many it keeps.
std::filesystem::path ReplayFolder(const std::filesystem::path& dataDir);
inline constexpr std::size_t kReplaysKept = 20;
// The replays in the folder, oldest first.
std::vector<std::filesystem::path> ListReplays(const std::filesystem::path& folder);
// Writes the text as the next replay, then drops the oldest beyond kReplaysKept. The written path, or empty
// (with the problem) when it cannot be written.
std::filesystem::path StoreReplay(const std::filesystem::path& folder, const std::string& text, std::string& problem);

// Copies the newest replay to a file of the player's choice / checks a file is a replay and stores it as the
// newest. Empty on success, else the problem; nothing is lost either way.
std::string ExportNewestReplay(const std::filesystem::path& folder, const std::filesystem::path& to);
std::string ImportReplay(const std::filesystem::path& from, const std::filesystem::path& folder);

}  // namespace runner
