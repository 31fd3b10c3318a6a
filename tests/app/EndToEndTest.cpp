// Plays level 1 end to end with the real sniper-headless program, from a fresh store in a temporary data folder:
// the autoplay bot wins it and goes on, a player who wakes the enemies and then stops shooting loses the rifle,
// and a scripted touch-drag-release kills the first guard.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("sniper-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the program over a fresh data folder with this script and extra arguments; returns the exit status.
    // The player accepted the privacy policy on an earlier launch: on a first one its panel holds every touch.
    int Run(const std::string& script, const std::string& args = "") {
        const fs::path scriptFile = _dir / "script.json";
        std::ofstream(scriptFile) << "[{\"t\": 0, \"prefs\": {\"VQPrefs_PrivacyPolicy\": 1}},"
                                  << script.substr(script.find('[') + 1);
        const std::string command = std::string(SNIPER_BIN_DIR) + "/sniper-headless --data-dir '" +
                                    (_dir / "data").string() + "' --trace '" + (_dir / "trace.jsonl").string() +
                                    "' --script '" + scriptFile.string() + "' " + args + " > '" +
                                    (_dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        _trace = ReadTrace();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const {
        std::ifstream file(_dir / "out.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<json> ReadTrace() const {
        std::vector<json> events;
        std::ifstream file(_dir / "trace.jsonl");
        for (std::string line; std::getline(file, line);) events.push_back(json::parse(line));
        return events;
    }

    // Index of the first event at or after `from` whose fields include all of `fields`; -1 when there is none.
    int Find(const json& fields, int from = 0) const {
        for (int i = std::max(from, 0); i < static_cast<int>(_trace.size()); ++i) {
            bool all = true;
            for (auto it = fields.begin(); it != fields.end() && all; ++it)
                all = _trace[i].contains(it.key()) && _trace[i][it.key()] == it.value();
            if (all) return i;
        }
        return -1;
    }
    int Count(const json& fields) const {
        int count = 0;
        for (int i = Find(fields); i >= 0; i = Find(fields, i + 1)) ++count;
        return count;
    }
    std::vector<json> GameDataParams() const {
        std::vector<json> params;
        for (const json& event : _trace)
            if (event["type"] == "analytics" && event["service"] == "AppMetrica" && event["name"] == "GameData")
                params.push_back(event["params"]);
        return params;
    }
    const json& FinalPrefs() const { return _trace.back()["values"]; }
    std::string Dump() const {
        std::string text;
        for (const json& event : _trace)
            if (event["type"] != "log" || event["text"].get<std::string>().rfind("AutoplayBot", 0) == 0)
                text += event.dump() + "\n";
        return text + Output();
    }

    fs::path _dir;
    std::vector<json> _trace;
};

// The bot plays level 1 from a fresh store through the touch surface, wins it, clicks on through the result
// panel and starts level 2.
TEST_F(EndToEnd, BotWinsLevelOneFromAFreshStoreAndGoesOn) {
    ASSERT_EQ(Run(R"([
        {"wait": {"type": "outcome"}, "timeout": 180},
        {"wait": {"type": "analytics", "name": "GameData", "params": {"Level_1": "Start"}}, "timeout": 20}
    ])",
                  "--bot"),
              0)
        << Dump();
    ASSERT_EQ(_trace.back()["type"], "prefs");
    EXPECT_EQ(_trace[_trace.size() - 2]["reason"], "script");

    const int outcome = Find({{"type", "outcome"}});
    ASSERT_GE(outcome, 0);
    EXPECT_EQ(_trace[outcome]["result"], "complete") << Dump();
    EXPECT_EQ(_trace[outcome]["reason"], "complete");
    EXPECT_EQ(Count({{"type", "outcome"}}), 1);
    EXPECT_GE(Find({{"type", "log"}, {"text", "AutoplayBot: clicking \"Gameplay Canvas/HelpPanel/OK Button\""}}), 0);

    // Start, then the three completion events together, then the next level's start. The key is the global
    // level as it stood before the completion moved it on, so level 2 still reports as Level_1.
    const std::vector<json> gameData = GameDataParams();
    ASSERT_EQ(gameData.size(), 5u) << Dump();
    EXPECT_EQ(gameData[0], json({{"Level_1", "Start"}}));
    EXPECT_EQ(gameData[1], json({{"Level_1", "Complete"}}));
    EXPECT_EQ(gameData[2]["Level_1"].get<std::string>().rfind("PlayTime_", 0), 0u) << gameData[2];
    EXPECT_EQ(gameData[3]["Level_1"].get<std::string>().rfind("Remaining_Health_", 0), 0u) << gameData[3];
    EXPECT_EQ(gameData[4], json({{"Level_1", "Start"}}));
    const int complete = Find({{"type", "analytics"}, {"params", {{"Level_1", "Complete"}}}});
    EXPECT_EQ(_trace[complete]["frame"], _trace[outcome]["frame"]);

    // The bot went on to level 2's map, whose start event followed.
    const int next = Find({{"type", "scene"}, {"name", "Sniper Level Desert"}, {"event", "loaded"}}, outcome);
    EXPECT_GT(next, outcome) << Dump();
    EXPECT_GT(Find({{"type", "analytics"}, {"params", {{"Level_1", "Start"}}}}, outcome), next);

    const json& prefs = FinalPrefs();
    EXPECT_EQ(prefs["DS_CURRENT_MISSION"], 1);
    EXPECT_EQ(prefs["DS_CURRENT_MISSION_LEVEL"], 2);
    EXPECT_EQ(prefs["DS_LEVEL_COMPLETED_1_1"], 1);
}

// One shot into the ground beside the first guard wakes the checkpoint; nobody shoots back after that, and the
// guards destroy the rifle. The level fails and saves nothing.
TEST_F(EndToEnd, AlertedEnemiesDestroyTheRifleWhenThePlayerStopsShooting) {
    ASSERT_EQ(Run(R"([
        {"wait": {"type": "ui", "event": "shown", "path": "Gameplay Canvas/HelpPanel"}, "timeout": 5},
        {"click": "Gameplay Canvas/HelpPanel/OK Button"},
        {"frame": 90, "pointer": "down", "x": 960, "y": 454},
        {"frame": 92, "pointer": "move", "x": 957, "y": 440},
        {"frame": 94, "pointer": "move", "x": 954, "y": 426},
        {"frame": 140, "pointer": "up", "x": 954, "y": 426},
        {"wait": {"type": "outcome"}, "timeout": 240}
    ])"),
              0)
        << Dump();

    EXPECT_EQ(Count({{"type", "log"}, {"text", "GameAudioService (stand-in): PlayEvent PlayerShoot"}}), 1) << Dump();
    EXPECT_GE(Find({{"type", "log"}, {"text", "Enemy entered Alert State"}}), 0);
    EXPECT_EQ(Find({{"type", "log"}, {"text", "Enemy died"}}), -1);
    const int destroyed = Find({{"type", "log"}, {"text", "Weapon destroyed!"}});
    const int outcome = Find({{"type", "outcome"}});
    ASSERT_GE(destroyed, 0) << Dump();
    ASSERT_GE(outcome, 0);
    EXPECT_EQ(_trace[outcome]["result"], "fail");
    EXPECT_EQ(_trace[outcome]["reason"], "player dead");
    EXPECT_EQ(_trace[outcome]["frame"], _trace[destroyed]["frame"]);
    EXPECT_GE(Find({{"type", "ui"}, {"event", "shown"}, {"path", "Gameplay Canvas/MissionFailedPanel"}}), outcome);

    EXPECT_EQ(GameDataParams(), std::vector<json>({json({{"Level_1", "Start"}})}));
    const json& prefs = FinalPrefs();
    for (const char* key : {"DS_CURRENT_MISSION", "DS_CURRENT_MISSION_LEVEL", "DS_LEVEL_COMPLETED_1_1",
                            "DS_LEVEL_UNLOCKED_1_2", "DS_globalLevel"})
        EXPECT_FALSE(prefs.contains(key)) << key << " in " << prefs.dump();
}

// A player's first shot: touch to raise the scope, drag onto the guard at the gate, release. The trace shows
// the level's start, the shot and the hit, in that order, and the script's own expectations hold.
TEST_F(EndToEnd, ScriptedTouchDragAndReleaseHitsTheFirstGuard) {
    ASSERT_EQ(Run(R"([
        {"wait": {"type": "scene", "name": "Sniper Level 1", "event": "loaded"}, "timeout": 2},
        {"wait": {"type": "ui", "event": "shown", "path": "Gameplay Canvas/HelpPanel"}, "timeout": 5},
        {"expect": {"type": "analytics", "name": "GameData", "params": {"Level_1": "Start"}}},
        {"click": "Gameplay Canvas/HelpPanel/OK Button"},
        {"frame": 90, "pointer": "down", "x": 960, "y": 454},
        {"frame": 92, "pointer": "move", "x": 950, "y": 448},
        {"frame": 94, "pointer": "move", "x": 940, "y": 441},
        {"frame": 140, "pointer": "up", "x": 940, "y": 441},
        {"wait": {"type": "log", "text": "Enemy died"}, "timeout": 3}
    ])"),
              0)
        << Dump();

    const int start = Find({{"type", "analytics"}, {"params", {{"Level_1", "Start"}}}});
    const int shot = Find({{"type", "log"}, {"text", "GameAudioService (stand-in): PlayEvent PlayerShoot"}});
    const int hit = Find({{"type", "log"}, {"text", "Enemy died"}});
    ASSERT_GE(start, 0);
    EXPECT_GT(shot, start);
    EXPECT_GT(hit, shot);
    EXPECT_EQ(_trace[shot]["frame"], 141);  // the release is dispatched in the next frame's input step
    const int counted = Find({{"type", "log"}, {"text", "Visible Enemy Hits (no cover): 1"}});
    EXPECT_GE(counted, start);
    EXPECT_LT(counted, shot);
}

}  // namespace
