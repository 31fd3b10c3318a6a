#include "app/runner/RunnerOptions.h"
#include "app/runner/Script.h"
#include "app/runner/Trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace runner {
namespace {

TEST(RunnerOptions, ReadsEveryOption) {
    auto result = ParseRunnerOptions({"--data-dir", "/tmp/d", "--seed", "42", "--scene", "Sniper Level 1", "--script",
                                      "s.json", "--bot", "--frames", "300", "--seconds", "2.5", "--trace", "-",
                                      "--sim-config", "sim.json", "--screen", "1280x720"},
                                     RunnerKind::Headless);
    ASSERT_EQ(result.error, "");
    const RunnerOptions& o = result.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "Sniper Level 1");
    EXPECT_EQ(o.scriptFile, "s.json");
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.frames, 300);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.traceFile, "-");
    EXPECT_EQ(o.simConfigFile, "sim.json");
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
}

TEST(RunnerOptions, BadOptionsNameThemselves) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--screen", "1920"}, "--screen"},
        {{"--screen", "0x100"}, "--screen"},
        {{"--scene"}, "--scene"},
        {{"--screenshot-after", "5", "a.png"}, "--screenshot-after"},  // desktop only
    };
    for (const Case& c : cases) {
        auto result = ParseRunnerOptions(c.args, RunnerKind::Headless);
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << result.error;
    }
    EXPECT_EQ(ParseRunnerOptions({"--screenshot-after", "5", "a.png"}, RunnerKind::Desktop).error, "");
}

TEST(Script, ParsesStepsAndRefusesBadOnesNamingTheStep) {
    auto good = ParseScript(R"([{"t":0,"prefs":{"DS_CASH":5,"DS_AIM_SENSITIVITY":0.5,"PlayerName":"Ann"}},
                               {"frame":10,"pointer":"down","x":10,"y":20},
                               {"wait":{"type":"scene","name":"Gameplay Scene"},"timeout":5},
                               {"key":"back"},{"click":"Canvas/Pause"},{"expect":{"type":"log"}}])",
                            "s.json");
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.script.steps.size(), 6u);
    EXPECT_EQ(good.script.steps[0].action, ScriptAction::Prefs);
    EXPECT_EQ(good.script.steps[1].frame, 10);
    EXPECT_FLOAT_EQ(good.script.steps[1].y, 20);
    EXPECT_DOUBLE_EQ(good.script.steps[2].timeout, 5);
    EXPECT_EQ(good.script.steps[2].action, ScriptAction::None);

    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"{", "s.json: not valid JSON"},
        {"5", "JSON array"},
        {R"({"t":0})", "unknown field \"t\""},
        {R"([{"t":0},{"jump":1}])", "step 1: unknown action \"jump\""},
        {R"([{"pointer":"down"}])", "step 0: \"pointer\" needs"},
        {R"([{"pointer":"sideways","x":1,"y":1}])", "step 0"},
        {R"([{"key":"home"}])", "step 0"},
        {R"([{"prefs":{"a":[1]}}])", "step 0"},
        {R"([{"click":"a","key":"back"}])", "only one action"},
        {R"([{"t":-1}])", "step 0"},
        {R"([5])", "step 0"},
        {"[\n{\"t\":0},\n{\"t\" 1}]", "s.json: not valid JSON at line 3, column 6"},
        {R"([{"prefs":{"a":1e300}}])", "step 0: \"prefs\": value of \"a\" is beyond"},
        {"[{\"t\":0},\n {\"t\":1e400}]", "s.json: number out of range (1e400) at line 2, column 7"},
        {R"([{"t":0},{"pointer":"down","x":1e39,"y":0}])", "step 1: \"x\""},
        {R"([{"expect":{"a":1},"count":-1}])", "step 0: \"count\""},
        {R"([{"expect":{"a":1},"count":1,"withinFrames":0}])", "step 0: an \"expect\" counts"},
        {R"([{"click":"a","count":1}])", "step 0: \"count\" and \"withinFrames\" belong"},
        {R"([{"expectPrefs":{"a":[1]}}])", "step 0: \"expectPrefs\""},
        {R"({"steps":[],"player":"bot"})", "s.json: unknown field \"player\""},
        {R"({"bot":1,"steps":[]})", "\"bot\" must be"},
        {R"({"about":"no steps"})", "needs \"steps\""},
        {R"({"steps":[{"t":0},{"jump":1}]})", "step 1: unknown action \"jump\""},
    };
    for (const Case& c : cases) {
        auto bad = ParseScript(c.text, "s.json");
        EXPECT_NE(bad.error.find(c.fragment), std::string::npos) << c.text << " -> " << bad.error;
        EXPECT_TRUE(bad.script.steps.empty());
    }
}

TEST(Script, ReadsTheObjectFormWithItsDescriptionAndPlayer) {
    auto parsed = ParseScript(R"({"about": "the bot wins", "bot": true, "steps": [{"t": 0},
                                   {"expect": {"type": "log"}, "count": 0}, {"expectPrefs": {"A": 1, "B": null}}]})",
                              "s.json");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.script.about, "the bot wins");
    EXPECT_TRUE(parsed.script.bot);
    ASSERT_EQ(parsed.script.steps.size(), 3u);
    EXPECT_EQ(parsed.script.steps[1].count, 0);
    EXPECT_EQ(parsed.script.steps[2].action, ScriptAction::ExpectPrefs);
    EXPECT_FALSE(ParseScript("[]", "s.json").script.bot);
}

// A step nested as deep as the limit is read; one level deeper, or a hundred thousand, is refused before
// anything parses it, naming the step (in either form of script).
TEST(Script, BoundsTheNestingDepth) {
    auto nested = [](const std::string& head, int levels, const std::string& tail) {
        std::string text = head;
        for (int i = 0; i < levels; ++i) text += "{\"a\":";
        text += "1";
        for (int i = 0; i < levels; ++i) text += "}";
        return text + tail;
    };
    // The array and the step take two levels; the wait's pattern and the objects inside it the rest.
    const int fitting = kMaxScriptDepth - 2;
    EXPECT_EQ(ParseScript(nested(R"([{"t":0},{"wait":)", fitting, "}]"), "s.json").error, "");
    EXPECT_NE(ParseScript(nested(R"([{"t":0},{"wait":)", fitting + 1, "}]"), "s.json")
                  .error.find("s.json: step 1: nested deeper than 64"),
              std::string::npos);
    EXPECT_NE(ParseScript(nested(R"([{"t":0},{"t":1},{"expect":)", 100000, "}]"), "s.json")
                  .error.find("s.json: step 2: nested deeper"),
              std::string::npos);
    EXPECT_NE(ParseScript(nested(R"({"about":"a, b","steps":[{"t":0},{"wait":)", 100000, "}]}"), "s.json")
                  .error.find("s.json: step 1: nested deeper"),
              std::string::npos);
    // Brackets inside texts are not nesting.
    EXPECT_EQ(ParseScript(R"([{"expect":{"text":")" + std::string(1000, '[') + R"("}}])", "s.json").error, "");
}

// Each event is in the file the moment it is added: a run that stops abruptly loses nothing it traced.
TEST(Trace, WritesEachEventToItsFileAtOnce) {
    const std::string path = ::testing::TempDir() + "trace-at-once.jsonl";
    Trace trace;
    ASSERT_TRUE(trace.Open(path));
    trace.Add("stop", {{"reason", "frames"}}, {12, 0.2, 0.2});
    std::ifstream file(path);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line),
              nlohmann::json({{"frame", 12}, {"t", 0.2}, {"rt", 0.2}, {"type", "stop"}, {"reason", "frames"}}));
    EXPECT_FALSE(Trace().Open(::testing::TempDir() + "no/such/folder/trace.jsonl"));
}

TEST(Trace, StampsEventsForItsListenerAndMatchesFieldsRecursively) {
    Trace trace;
    std::vector<nlohmann::json> seen;
    trace.SetListener([&seen](const nlohmann::json& event) { seen.push_back(event); });
    trace.Add("scene", {{"name", "Sniper Level 1"}, {"mode", "single"}, {"event", "loaded"}}, {3, 0.05, 0.05});
    trace.Add("analytics", {{"service", "a"}, {"name", "GameData"}, {"params", {{"Level_1", "PlayTime_(0-30)"}}}},
              {4, 0, 0});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["frame"], 3);
    EXPECT_TRUE(Trace::Matches(seen[0], {{"type", "scene"}, {"name", "Sniper Level 1"}}));
    EXPECT_TRUE(Trace::Matches(seen[0], {{"frame", 3.0}}));
    EXPECT_FALSE(Trace::Matches(seen[0], {{"type", "scene"}, {"event", "unloaded"}}));
    EXPECT_TRUE(Trace::Matches(seen[1], {{"params", {{"Level_1", {{"startsWith", "PlayTime_"}}}}}}));
    EXPECT_FALSE(Trace::Matches(seen[1], {{"params", {{"Level_1", {{"startsWith", "Remaining_"}}}}}}));
    EXPECT_FALSE(Trace::Matches(seen[1], {{"params", {{"Level_1", "PlayTime_"}}}}));
    EXPECT_FALSE(Trace::Matches(seen[1], {{"name", {{"startsWith", 5}}}}));
}

}  // namespace
}  // namespace runner
