// Runs the real sniper-headless program and reads its exit status and trace.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("sniper-runner-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = _dir / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a later Run reads the file.
        std::ofstream(path) << text;
        return path;
    }

    // Runs the program with these arguments (after --data-dir and --trace); returns the exit status.
    int Run(const std::string& args) {
        // The paths stand in single quotes for the shell. The args string goes in as it is, so a
        // caller quotes its own values, as in --scene 'Proving Ground'.
        std::string command = std::string(SNIPER_BIN_DIR) + "/sniper-headless --data-dir '" + (_dir / "data").string() +
                              "' --trace '" + (_dir / "trace.jsonl").string() + "' " + args + " > '" +
                              (_dir / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. -1 marks anything but a normal
        // exit and cannot be mistaken for the 0, 1 or 2 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const {
        std::ifstream file(_dir / "out.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<json> Trace() const {
        std::vector<json> events;
        std::ifstream file(_dir / "trace.jsonl");
        // A malformed line makes json::parse throw, which fails the calling test.
        for (std::string line; std::getline(file, line);) events.push_back(json::parse(line));
        return events;
    }

    fs::path _dir;
};

TEST_F(HeadlessRunner, BadOptionsAndScriptsExitTwoNamingThem) {
    EXPECT_EQ(Run("--frames lots"), 2);
    EXPECT_NE(Output().find("--frames"), std::string::npos) << Output();

    EXPECT_EQ(Run("--no-such-option"), 2);
    EXPECT_NE(Output().find("--no-such-option"), std::string::npos) << Output();

    EXPECT_EQ(Run("--scene 'No Such Scene' --frames 1"), 2);
    EXPECT_NE(Output().find("No Such Scene"), std::string::npos) << Output();

    fs::path script = Write("bad.json", R"([{"t":0,"prefs":{"A":1}},{"fly":"away"}])");
    EXPECT_EQ(Run("--script '" + script.string() + "'"), 2);
    EXPECT_NE(Output().find("bad.json: step 1: unknown action \"fly\""), std::string::npos) << Output();

    EXPECT_EQ(Run("--script '" + (_dir / "missing.json").string() + "'"), 2);
    EXPECT_NE(Output().find("missing.json"), std::string::npos) << Output();

    // A step nested a hundred thousand deep is refused, not read until the stack runs out.
    std::string deep = R"([{"t":0},{"wait":)";
    for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(100000, '}') + "}]";
    script = Write("deep.json", deep);
    EXPECT_EQ(Run("--script '" + script.string() + "'"), 2);
    EXPECT_NE(Output().find("deep.json: step 1: nested deeper than 64"), std::string::npos) << Output();

    // A preference no float can hold is refused before the run touches the store.
    script = Write("huge.json", R"([{"t":0,"prefs":{"DS_CASH":1e300}}])");
    EXPECT_EQ(Run("--script '" + script.string() + "'"), 2);
    EXPECT_NE(Output().find("huge.json: step 0: \"prefs\": value of \"DS_CASH\" is beyond"), std::string::npos)
        << Output();
}

TEST_F(HeadlessRunner, ScriptSetsPrefsWaitsExpectsAndTracesTheRun) {
    fs::path script = Write("run.json", R"([
        {"t": 0, "prefs": {"DS_CASH": 250, "DS_AIM_SENSITIVITY": 0.75, "PlayerName": "Tester", "Far": 1e19,
                           "Whole": 7.0}},
        {"wait": {"type": "scene", "name": "Proving Ground", "event": "loaded"}, "timeout": 2},
        {"frame": 30, "expect": {"type": "log", "text": "ProgressReport: cash 250, gold 0, rifle kar98"}}
    ])");
    ASSERT_EQ(Run("--scene 'Proving Ground' --script '" + script.string() + "'"), 0) << Output();

    std::vector<json> trace = Trace();
    ASSERT_GE(trace.size(), 3u);
    // Only the package's start-up lines come before the first scene.
    const auto scene = std::find_if(trace.begin(), trace.end(), [](const json& e) { return e["type"] != "log"; });
    ASSERT_NE(scene, trace.end());
    EXPECT_EQ((*scene)["type"], "scene");
    EXPECT_EQ((*scene)["mode"], "single");
    const json& stop = trace[trace.size() - 2];
    EXPECT_EQ(stop["type"], "stop");
    EXPECT_EQ(stop["reason"], "script");
    EXPECT_EQ(stop["frame"], 30);
    const json& prefs = trace.back();
    EXPECT_EQ(prefs["type"], "prefs");
    EXPECT_EQ(prefs["values"]["DS_CASH"], 250);
    EXPECT_DOUBLE_EQ(prefs["values"]["DS_AIM_SENSITIVITY"].get<double>(), 0.75);
    EXPECT_EQ(prefs["values"]["PlayerName"], "Tester");
    // Whole numbers within 32 bits are integers; one beyond even 64 bits is kept as the float it is.
    EXPECT_TRUE(prefs["values"]["Whole"].is_number_integer());
    EXPECT_EQ(prefs["values"]["Whole"], 7);
    EXPECT_FLOAT_EQ(prefs["values"]["Far"].get<float>(), 1e19f);
    for (const json& event : trace) {
        EXPECT_TRUE(event.contains("frame") && event.contains("t") && event.contains("rt")) << event.dump();
    }

    // The store persists: a second run over the same data folder sees the values.
    fs::path again =
        Write("again.json",
              R"([{"frame": 2, "expect": {"type":"log","text":"ProgressReport: cash 250, gold 0, rifle kar98"}}])");
    EXPECT_EQ(Run("--scene 'Proving Ground' --script '" + again.string() + "'"), 0) << Output();
}

TEST_F(HeadlessRunner, FailedExpectationsAndWaitsExitOne) {
    // The script is well formed, so this is a failure of the run (exit 1), not of its input (exit
    // 2).
    fs::path expect = Write("expect.json", R"([{"frame": 3, "expect": {"type": "log", "text": "never said"}}])");
    EXPECT_EQ(Run("--script '" + expect.string() + "'"), 1);
    std::vector<json> trace = Trace();
    EXPECT_EQ(trace[trace.size() - 2]["reason"], "error");

    fs::path wait = Write("wait.json", R"([{"wait": {"type": "scene", "name": "Elsewhere"}, "timeout": 0.5}])");
    EXPECT_EQ(Run("--script '" + wait.string() + "'"), 1);
    EXPECT_NE(Output().find("script step 0"), std::string::npos) << Output();
}

// The trace keeps nothing, so what a step can see is settled as events pass: a wait sees the events since
// the previous step, an expectation every event of the run so far.
TEST_F(HeadlessRunner, WaitsSeeEventsSinceThePreviousStepExpectationsTheWholeRunSoFar) {
    fs::path seen = Write("seen.json", R"([
        {"frame": 5},
        {"expect": {"type": "scene", "name": "Proving Ground", "event": "loaded"}},
        {"expect": {"type": "scene", "name": "Proving Ground"}, "count": 1},
        {"expect": {"type": "scene", "event": "unloaded"}, "count": 0},
        {"frame": 6, "expect": {"type": "scene", "name": "Proving Ground"}, "withinFrames": 6}
    ])");
    EXPECT_EQ(Run("--scene 'Proving Ground' --script '" + seen.string() + "'"), 0) << Output();

    fs::path stale = Write("stale.json", R"([
        {"wait": {"type": "scene", "name": "Proving Ground", "event": "loaded"}, "timeout": 1},
        {"wait": {"type": "scene", "name": "Proving Ground", "event": "loaded"}, "timeout": 0.5}
    ])");
    EXPECT_EQ(Run("--scene 'Proving Ground' --script '" + stale.string() + "'"), 1);
    EXPECT_NE(Output().find("script step 1: no event matched the wait"), std::string::npos) << Output();

    fs::path old = Write("old.json", R"([
        {"frame": 20, "expect": {"type": "scene", "name": "Proving Ground"}, "withinFrames": 5}
    ])");
    EXPECT_EQ(Run("--scene 'Proving Ground' --script '" + old.string() + "'"), 1);
    EXPECT_NE(Output().find("script step 0: expected event within 5 frames, last seen at frame 0"), std::string::npos)
        << Output();
}

TEST_F(HeadlessRunner, StopsAfterFramesOrSeconds) {
    EXPECT_EQ(Run("--frames 12"), 0);
    std::vector<json> frames = Trace();
    EXPECT_EQ(frames[frames.size() - 2]["reason"], "frames");
    EXPECT_EQ(frames[frames.size() - 2]["frame"], 12);

    EXPECT_EQ(Run("--seconds 0.5"), 0);
    std::vector<json> seconds = Trace();
    const json& stop = seconds[seconds.size() - 2];
    EXPECT_EQ(stop["reason"], "seconds");
    // Only a lower bound, since the run may end a little past the half second.
    EXPECT_GE(stop["rt"].get<double>(), 0.5);
}

TEST_F(HeadlessRunner, PointerClickAndBackKeyReachTheUi) {
    // The privacy policy was accepted on an earlier launch (its panel would take the presses).
    fs::path script = Write("ui.json", R"([
        {"t": 0, "prefs": {"VQPrefs_PrivacyPolicy": 1}},
        {"frame": 5, "click": "Canvas/Hello"},
        {"wait": {"type": "ui", "event": "shown", "path": "Canvas/Greeting"}, "timeout": 1},
        {"key": "back"},
        {"wait": {"type": "ui", "event": "hidden", "path": "Canvas/Greeting"}, "timeout": 1},
        {"pointer": "down", "x": 960, "y": 108},
        {"frame": 40, "pointer": "up", "x": 960, "y": 108},
        {"frame": 45, "expect": {"type": "ui", "event": "shown", "frame": 41}}
    ])");
    EXPECT_EQ(Run("--scene 'Proving Ground' --script '" + script.string() + "'"), 0) << Output();

    fs::path missing = Write("missing.json", R"([{"frame": 2, "click": "Canvas/Nowhere"}])");
    EXPECT_EQ(Run("--script '" + missing.string() + "'"), 1);
    EXPECT_NE(Output().find("Canvas/Nowhere"), std::string::npos) << Output();
}

// From a store at mission 7 level 9 the bot goes from the splash through the menu and wins the last two levels,
// then the run ends with one summary line instead of replaying the last level for ever; --bot-loop keeps going
// until another stop condition.
TEST_F(HeadlessRunner, TheBotStopsAfterTheLastLevelWithASummary) {
    // The last mission's levels ask for the m24 with its parts at level 4, as a player who played every level
    // owns it; the privacy policy was accepted on an earlier launch (on a first one its panel holds every touch).
    fs::path preset = Write("preset.json", R"([{"t": 0, "prefs": {"VQPrefs_PrivacyPolicy": 1,
        "DS_CURRENT_MISSION": 7, "DS_CURRENT_MISSION_LEVEL": 9, "DS_MISSION_UNLOCKED_7": 1, "DS_LEVEL_UNLOCKED_7_9": 1,
        "DS_globalLevel": 68, "DS_WEAPON_UNLOCK_m24": 1, "DS_SELECTED_WEAPON": "m24",
        "DS_WEAPON_PART_m24_Body": 4, "DS_WEAPON_PART_m24_Ammo": 4, "DS_WEAPON_PART_m24_Scope": 4,
        "DS_WEAPON_PART_m24_Stock": 4, "DS_WEAPON_PART_m24_Barrel": 4, "DS_WEAPON_PART_m24_Magazine": 4}}])");
    ASSERT_EQ(Run("--bot --log-level error --seconds 1200 --script '" + preset.string() + "'"), 0) << Output();
    std::vector<json> trace = Trace();
    EXPECT_EQ(trace[trace.size() - 2]["reason"], "bot");
    int won = 0;
    for (const json& event : trace) won += event["type"] == "outcome" && event["result"] == "complete" ? 1 : 0;
    EXPECT_GE(won, 2);
    EXPECT_EQ(trace.back()["values"]["DS_LEVEL_COMPLETED_7_10"], 1);
    const std::string out = Output();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("sniper-headless: bot: " + std::to_string(won) + " levels won, "), std::string::npos) << out;
    EXPECT_NE(out.find("s of game time, the last level won"), std::string::npos) << out;

    ASSERT_EQ(Run("--bot-loop --log-level error --seconds 200 --script '" + preset.string() + "'"), 0) << Output();
    trace = Trace();
    EXPECT_EQ(trace[trace.size() - 2]["reason"], "seconds");
    EXPECT_NE(Output().find("sniper-headless: bot: "), std::string::npos) << Output();
}

// Baked navigation meshes go to the platform's cache folder, not the player's data folder; a damaged or
// foreign cache file is baked again with a warning, and the run goes on.
TEST_F(HeadlessRunner, TheNavigationCacheLivesInTheCacheFolderAndADamagedOneIsRebuilt) {
    const fs::path cache = _dir / "cache";
    auto cacheFiles = [&] {
        std::vector<fs::path> files;
        if (fs::exists(cache / "sniper" / "navcache"))
            for (const auto& entry : fs::directory_iterator(cache / "sniper" / "navcache"))
                files.push_back(entry.path());
        return files;
    };
    setenv("XDG_CACHE_HOME", cache.string().c_str(), 1);
    ASSERT_EQ(Run("--scene 'Sniper Level 1' --frames 30"), 0) << Output();
    const std::vector<fs::path> files = cacheFiles();
    ASSERT_FALSE(files.empty()) << Output();
    EXPECT_FALSE(fs::exists(_dir / "data" / "navcache"));

    for (const char* damage : {"not a navigation mesh", ""}) {
        SCOPED_TRACE(damage);
        for (const fs::path& file : files) std::ofstream(file, std::ios::trunc) << damage;
        ASSERT_EQ(Run("--scene 'Sniper Level 1' --frames 30"), 0) << Output();
        bool warned = false;
        for (const json& event : Trace()) {
            warned = warned || (event["type"] == "log" && event["level"] == "warning" &&
                                event["text"].get<std::string>().find("baking again") != std::string::npos);
        }
        EXPECT_TRUE(warned) << Output();
        EXPECT_GT(fs::file_size(files.front()), 100u);  // baked and written again
    }
    unsetenv("XDG_CACHE_HOME");
}

// Every authored data file and scene of the game loads without a problem.
TEST_F(HeadlessRunner, DataCheckPassesOnTheGamesOwnData) {
    int status = std::system(
        (std::string(SNIPER_BIN_DIR) + "/sniper-headless --check-data > '" + (_dir / "out.txt").string() + "' 2>&1")
            .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Output();
    EXPECT_NE(Output().find("data check: 0 errors"), std::string::npos) << Output();
}

// A copy of the game's data with a layout's encounter and an enemy type deleted and a number beyond range: the
// check finds each, naming the file, the field and where, and fails.
TEST_F(HeadlessRunner, DataCheckFindsMissingReferencesAndNumbersBeyondRange) {
    const fs::path assets = _dir / "assets";
    fs::copy(std::string(SNIPER_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    fs::remove(assets / "encounters" / "layout02.json");
    fs::remove(assets / "enemies" / "types" / "patrol.json");
    {
        std::ifstream in(assets / "enemies" / "alert" / "default.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string changed = text.str();
        const std::string from = "\"alertRadius\": 5.0";
        ASSERT_NE(changed.find(from), std::string::npos);
        changed.replace(changed.find(from), from.size(), "\"alertRadius\": 1e400");
        std::ofstream(assets / "enemies" / "alert" / "default.json") << changed;
    }
    const int status = std::system(("SNIPER_ASSETS='" + assets.string() + "' " + SNIPER_BIN_DIR +
                                    "/sniper-headless --check-data > '" + (_dir / "out.txt").string() + "' 2>&1")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << Output();
    const std::string out = Output();
    const std::string root = assets.generic_string();
    for (const std::string& expected : {
             "error: " + root +
                 "/levels/gameplay.json: layouts[1]: the layout levels/layouts/layout02.json has no "
                 "encounter file " +
                 root + "/encounters/layout02.json",
             "error: " + root +
                 "/enemies/types/patrol.json: the enemy template 'Enemy Patrol' is built from this "
                 "file, which does not exist",
             "error: " + root +
                 "/enemies/alert/default.json: alertRadius: bad JSON at line 4, column 20: the number "
                 "1e400 is out of range",
         }) {
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    }
    EXPECT_EQ(out.find("data check: 0 errors"), std::string::npos);
}

}  // namespace

namespace {

// The sim configuration scripts the outside services: a failed remote fetch and a connection lost at 3 s
// show in the trace, and a second run over a fresh folder gives the same trace byte for byte.
TEST_F(HeadlessRunner, SimConfigScriptsTheStandInsAndRunsRepeat) {
    EXPECT_EQ(Run("--frames 1 --sim-config '" + (_dir / "missing.json").string() + "'"), 2);
    EXPECT_NE(Output().find("--sim-config"), std::string::npos) << Output();

    const fs::path sim = Write("sim.json", R"({
        "connectivity": [{"t": 0, "online": true}, {"t": 3, "online": false}],
        "services": {"RemoteConfig": {"calls": {"Fetch": {"outcome": "fail", "code": 2, "delay": 0.5}}}}
    })");
    std::string traces[2];
    for (std::string& text : traces) {
        fs::remove_all(_dir / "data");
        ASSERT_EQ(Run("--frames 300 --sim-config '" + sim.string() + "'"), 0) << Output();
        std::ifstream file(_dir / "trace.jsonl");
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(traces[0], traces[1]);
    const std::vector<json> trace = Trace();
    auto has = [&](const json& fields) {
        return std::any_of(trace.begin(), trace.end(), [&](const json& event) {
            for (auto it = fields.begin(); it != fields.end(); ++it)
                if (!event.contains(it.key()) || event[it.key()] != it.value()) return false;
            return true;
        });
    };
    EXPECT_TRUE(has({{"type", "log"}, {"text", "[Monetization] [Firebase] RemoteConfig Retrieval hasn't finished."}}));
    EXPECT_TRUE(has({{"type", "ui"}, {"event", "shown"}, {"path", "Monetization/InternetPanel"}}));
    EXPECT_TRUE(has({{"type", "analytics"}, {"service", "AppMetrica"}, {"params", {{"InternetPopup", "Show"}}}}));
    EXPECT_TRUE(fs::exists(_dir / "data" / "analytics" / "AppMetrica.jsonl"));
}

}  // namespace

// The app sent to the background for ten minutes from the menu's shop and brought back: focus and pause reach
// the game and the ads layer in a phone's order, sound stops and resumes, game time does not count the time
// away (the app-open ad's timer with it), while real time and the wall clock do: the gold mine's 24-hour lock,
// due to end five minutes into the absence, has ended when the app returns.
TEST_F(HeadlessRunner, TenMinutesInTheBackgroundCountForTheWallClockNotForGameTime) {
    EXPECT_EQ(Run("--script '" + Write("bad.json", R"([{"background": 0}])").string() + "'"), 2);
    EXPECT_NE(Output().find("bad.json: step 0: \"background\" must be a number of seconds > 0"), std::string::npos)
        << Output();

    constexpr long long kTicksPerSecond = 10'000'000, kUnixEpochTicks = 621'355'968'000'000'000;
    const long long lockEnds = kUnixEpochTicks + (static_cast<long long>(std::time(nullptr)) + 300) * kTicksPerSecond;
    const fs::path remote = Write("remote.json", R"({"ShowAppOpen": "true", "ShowAppOpenFirstSession": "true"})");
    const fs::path sim =
        Write("sim.json", json{{"services", {{"RemoteConfig", {{"address", remote.string()}}}}}}.dump());
    const json script = {
        {"scene", "Main Menu Screen"},
        {"steps",
         {{{"t", 0},
           {"prefs",
            {{"VQPrefs_PrivacyPolicy", 1},
             {"DS_GM_TIMER_RUNNING", 1},
             {"DS_GM_COOLDOWN_END_TICKS", std::to_string(lockEnds)}}}},
          {{"wait", {{"type", "ui"}, {"event", "shown"}, {"path", "Menu Canvas/Main Panels/MainMenu"}}},
           {"timeout", 10}},
          {{"click", "Menu Canvas/Tab Bar/Shop Tab"}},
          {{"frame", 300}, {"expectPrefs", {{"DS_GM_TIMER_RUNNING", 1}}}},
          {{"background", 600}},
          {{"frame", 320}, {"expectPrefs", {{"DS_GM_TIMER_RUNNING", 0}, {"DS_GM_CURRENT_INDEX", 0}}}}}}};
    ASSERT_EQ(Run("--sim-config '" + sim.string() + "' --script '" + Write("away.json", script.dump()).string() + "'"),
              0)
        << Output();

    const std::vector<json> trace = Trace();
    std::vector<std::string> lifecycle;
    std::vector<json> app;
    const json* firstBack = nullptr;  // the first event of the frame back
    std::string appOpen;
    for (const json& event : trace) {
        if (event["type"] == "app") app.push_back(event);
        if (!app.empty() && app.back()["state"] == "foreground" && event["frame"] > app.back()["frame"] && !firstBack)
            firstBack = &event;
        if (event["type"] != "log") continue;
        const std::string text = event["text"];
        for (const char* tag : {"[AppCycle] ", "[Admob] AppStateChanged: "}) {
            if (const std::size_t at = text.find(tag); at != std::string::npos) lifecycle.push_back(text.substr(at));
        }
        if (text.find("AppOpen Left: ") != std::string::npos) appOpen = text;
    }
    EXPECT_EQ(lifecycle,
              (std::vector<std::string>{"[AppCycle] Focus: False", "[AppCycle] Pause: True", "[AppCycle] Pause: False",
                                        "[AppCycle] Focus: True", "[Admob] AppStateChanged: Background",
                                        "[Admob] AppStateChanged: Foreground"}));
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(app[0]["state"], "background");
    EXPECT_EQ(app[0]["listenerPaused"], true);
    EXPECT_EQ(app[1]["listenerPaused"], false);
    ASSERT_NE(firstBack, nullptr);
    const double real = (*firstBack)["rt"].get<double>() - app[1]["rt"].get<double>();
    const double game = (*firstBack)["t"].get<double>() - app[1]["t"].get<double>();
    EXPECT_NEAR(real, 600.0 + 1.0 / 60.0, 1e-6);
    EXPECT_LE(game, 1.0 / 3.0 + 1e-6);  // one frame, at most the longest frame the clocks take
    // The app-open ad's pacing runs on game time: still waiting, with less than its delay left.
    EXPECT_NE(appOpen.find("isReady: False"), std::string::npos) << appOpen;
}
