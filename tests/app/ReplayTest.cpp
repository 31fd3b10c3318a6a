// Replays: the bot plays levels 1 and 2 from a fresh store; each level is kept as a replay in the data folder,
// and a fresh run of the replay comes to the same outcome, the same kills and the same store. Level 2 begins
// deep into the run (clocks, random source and store all moved on), so it shows that a replay starts where
// the level did rather than where a run does.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/runner/ReplayFormat.h"
#include "app/runner/Run.h"
#include "app/runner/Script.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The wait for the desert scene to load stands between the two outcome waits, so the second one is
// for level 2's outcome and not for level 1's.
constexpr const char* kTwoLevels = R"({"scene": "Sniper Level 1", "bot": true, "steps": [
    {"t": 0, "prefs": {"VQPrefs_PrivacyPolicy": 1}},
    {"wait": {"type": "outcome"}, "timeout": 180},
    {"wait": {"type": "scene", "name": "Sniper Level Desert", "event": "loaded"}, "timeout": 30},
    {"wait": {"type": "outcome"}, "timeout": 240}]})";

// Expects one JSON value per line and skips blank lines. A file that cannot be opened gives an
// empty list, while a malformed line makes json::parse throw, which fails the test.
std::vector<json> ReadTrace(const fs::path& file) {
    std::vector<json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(json::parse(line));
    return events;
}

// Binary mode leaves the bytes as they are, so two files can be compared exactly.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a whole game inside the test process and returns its exit code. Data, cache and trace all
// lie under dir, so runs given different folders share no store and do not overwrite each other's
// trace.
int Play(const fs::path& dir, const std::string& scriptFile, std::uint64_t seed) {
    fs::create_directories(dir);
    runner::RunnerOptions options;
    options.dataDir = (dir / "data").string();
    options.cacheDir = (dir / "cache").string();
    options.traceFile = (dir / "trace.jsonl").string();
    options.scriptFile = scriptFile;
    options.seed = seed;
    return runner::RunGame(options);
}

// What a level came to in a trace: its outcome and the enemies that died in frames (from, to].
struct LevelEnd {
    // Null until EndOf meets an outcome in its range, which is how a caller tells that the level
    // did not finish there.
    json outcome;
    int kills = 0;
};

// The range leaves out its first frame and includes its last: with from 0 and to 600, events of
// frames 1 to 600 count and those of frames 0 and 601 do not. Only the first outcome in the range
// is kept.
LevelEnd EndOf(const std::vector<json>& trace, std::int64_t from, std::int64_t to) {
    LevelEnd end;
    for (const json& event : trace) {
        const std::int64_t frame = event["frame"].get<std::int64_t>();
        if (frame <= from || frame > to) continue;
        if (event["type"] == "outcome" && end.outcome.is_null()) {
            end.outcome = event;
            // "rt" is left out of the comparison. The rest of the event, its frame included, must
            // be equal in both runs.
            end.outcome.erase("rt");
        }
        // The type is tested first because [] on a const json object must not be given a key that
        // is absent, and only log events are relied on to have "text". The kill count hangs on
        // this exact log text.
        if (event["type"] == "log" && event["text"] == "Enemy died") ++end.kills;
    }
    return end;
}

class Replays : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("sniper-replays-" + std::to_string(::getpid()));
        // The process id is the same for all tests of one process and can come round again later,
        // so anything left under this name is cleared before the test starts.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // This switch belongs to the whole process, not to the fixture, so TearDown has to turn it
        // on again for the tests that follow.
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        fs::remove_all(_dir);
    }
    fs::path _dir;
};

TEST_F(Replays, ARecordedLevelReplaysToTheSameOutcomeKillsAndStore) {
    const fs::path script = _dir / "two_levels.json";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // Play reads it.
    std::ofstream(script) << kTwoLevels;
    // Seed 3 replays both levels and the other two only level 2, so seven games run in all: three
    // recorded and four replayed.
    for (const std::uint64_t seed : {3ull, 11ull, 29ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path played = _dir / ("played-" + std::to_string(seed));
        ASSERT_EQ(Play(played, script.string(), seed), runner::ExitOk);
        const std::vector<json> trace = ReadTrace(played / "trace.jsonl");
        const std::vector<fs::path> replays = runner::ListReplays(runner::ReplayFolder(played / "data"));
        // The loop below takes the list's index for the level, so the count is settled first.
        // Index 0 is level 1 and index 1 is level 2.
        ASSERT_EQ(replays.size(), 2u) << "one replay per level played";

        // Level 1 only for the first seed: it starts with the run, the easy case.
        for (std::size_t which = seed == 3 ? 0 : 1; which < replays.size(); ++which) {
            SCOPED_TRACE(replays[which].filename().string());
            const runner::ScriptParseResult parsed = runner::LoadScript(replays[which].string());
            ASSERT_EQ(parsed.error, "");
            // A plain script parses without a header, so its presence is checked before it is
            // dereferenced.
            ASSERT_TRUE(parsed.script.replay);
            const runner::ReplayHeader& header = *parsed.script.replay;
            EXPECT_EQ(header.level, static_cast<int>(which) + 1);
            // Compares two truths: index 0 must start at frame 0, and index 1 must not.
            EXPECT_EQ(which == 0, header.frame == 0) << "level 2 begins well into the run";

            const fs::path again = _dir / ("again-" + std::to_string(seed) + "-" + std::to_string(which));
            // Over a different seed: the replay carries its own random state.
            ASSERT_EQ(Play(again, replays[which].string(), seed + 1000), runner::ExitOk)
                << "the replay's own checks of its outcome and store failed";
            const std::vector<json> replayed = ReadTrace(again / "trace.jsonl");
            // Ends up as the frame of the last step with an "expect". If there were none it would
            // stay 0, the range below would be empty and the null check would fail the test.
            std::int64_t outcomeFrame = 0;
            const json record = json::parse(ReadText(replays[which]));
            for (const json& step : record["steps"])
                if (step.contains("expect")) outcomeFrame = step["frame"].get<std::int64_t>();
            // Both traces are cut at the same frame numbers, because a replay of level 2 keeps
            // counting from the frame where the recorded level began.
            const LevelEnd recorded = EndOf(trace, header.frame, outcomeFrame);
            const LevelEnd replayedEnd = EndOf(replayed, header.frame, outcomeFrame);
            // Two missing outcomes would compare equal, so the recorded one must exist. The check
            // for more than zero kills guards the kill comparison in the same way.
            ASSERT_FALSE(recorded.outcome.is_null());
            EXPECT_EQ(recorded.outcome, replayedEnd.outcome);
            EXPECT_GT(recorded.kills, 0);
            EXPECT_EQ(recorded.kills, replayedEnd.kills);
            EXPECT_FALSE(fs::exists(again / "data" / "preferences.sqlite")) << "a replay writes no store of its own";
        }
    }
}

TEST_F(Replays, AReplayOfOtherContentSaysSoAndDoesNotPlay) {
    runner::ReplayHeader header;
    header.content = "0000000000000000";
    header.random = {1, 2, 3, 4};
    header.level = 1;
    header.result = "complete";
    json replay = json::parse(R"({"scene": "Sniper Level 1", "steps": [{"frame": 600}]})");
    // The header goes through WriteReplayHeader so that the file is read as a replay and gets as
    // far as the content check.
    replay["replay"] = runner::WriteReplayHeader(header);
    const fs::path file = _dir / "stale.json";
    std::ofstream(file) << replay.dump();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Play(_dir / "stale", file.string(), 1), runner::ExitUsage);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("recorded with other game content"), std::string::npos) << said;
    EXPECT_EQ(ReadText(_dir / "stale" / "trace.jsonl"), "") << "not a frame of it played";
}

TEST_F(Replays, TheFolderKeepsTheNewestTwentyAndTransfersWholeFiles) {
    const fs::path folder = runner::ReplayFolder(_dir / "data");
    runner::ReplayHeader header;
    header.random = {1, 2, 3, 4};
    json replay = json::parse(R"({"scene": "Sniper Level 1", "steps": []})");
    replay["replay"] = runner::WriteReplayHeader(header);
    std::string problem;
    // StoreReplay returns the path of the new file, or an empty path with the reason in problem.
    for (int i = 0; i < 23; ++i) ASSERT_FALSE(runner::StoreReplay(folder, replay.dump(), problem).empty()) << problem;
    std::vector<fs::path> kept = runner::ListReplays(folder);
    ASSERT_EQ(kept.size(), runner::kReplaysKept);
    // The list runs from oldest to newest. Of the 23 stored, the first three are gone, so numbers
    // 4 to 23 remain, and numbering goes on instead of starting over.
    EXPECT_EQ(kept.front().filename(), "replay-000004.json");
    EXPECT_EQ(kept.back().filename(), "replay-000023.json");

    const fs::path exported = _dir / "shared.json";
    EXPECT_EQ(runner::ExportNewestReplay(folder, exported), "");
    // An import takes the next number, 24, like a newly stored replay, and so becomes the newest
    // in the folder.
    EXPECT_EQ(runner::ImportReplay(exported, folder), "");
    kept = runner::ListReplays(folder);
    EXPECT_EQ(kept.back().filename(), "replay-000024.json");
    EXPECT_EQ(ReadText(kept.back()), ReadText(exported));

    // What is not a replay is refused and nothing is kept.
    const struct {
        const char* name;
        std::string text;
    } refused[] = {{"not JSON", "{\"steps\": ["},
                   {"a plain script", R"({"steps": [{"frame": 1}]})"},
                   {"a damaged header", R"({"replay": {"version": 1}, "steps": []})"},
                   {"a later format", R"({"replay": {"version": 99}, "steps": []})"}};
    for (const auto& bad : refused) {
        const fs::path file = _dir / "bad.json";
        std::ofstream(file, std::ios::trunc) << bad.text;
        EXPECT_NE(runner::ImportReplay(file, folder), "") << bad.name;
    }
    EXPECT_NE(runner::ImportReplay(_dir / "missing.json", folder), "");
    EXPECT_EQ(runner::ListReplays(folder).size(), runner::kReplaysKept);
    // The count alone would not show a wrongly kept file, since storing one more drops the oldest
    // and still leaves the same number. The newest name would change, though.
    EXPECT_EQ(runner::ListReplays(folder).back().filename(), "replay-000024.json");
}

}  // namespace
