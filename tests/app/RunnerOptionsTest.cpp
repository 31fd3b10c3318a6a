/*
 * Tests the parsing and matching behind the runner in-process, without starting the program.
 * Options and scripts are turned into plain structures, and a failure comes back as text in an
 * error field that is empty on success. The bad-input tests are tables that pair an input with a
 * fragment its message must contain, so wording can change as long as the culprit is still named.
 * The trace test fills a Trace by hand and queries it with partial events.
 */
#include "app/runner/RunnerOptions.h"
#include "app/runner/Script.h"
#include "app/runner/Trace.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

TEST(RunnerOptions, ReadsEveryOption) {
    auto result = ParseRunnerOptions({"--data-dir", "/tmp/d", "--seed", "42", "--scene", "Sniper Level 1", "--script",
                                      "s.json", "--bot", "--frames", "300", "--seconds", "2.5", "--trace", "-",
                                      "--sim-config", "sim.json", "--screen", "1280x720"},
                                     RunnerKind::Headless);
    // Stops here on an error, since the optional seconds value is dereferenced below.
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
    // Covers a missing value, trailing characters after a number, a negative count, and "nan",
    // which common number parsers accept. "0x100" is a screen of zero width.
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
    // The same arguments pass for the desktop kind, so the refusal above comes from the runner
    // kind and not from the values.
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
    // A step that only waits carries no action.
    EXPECT_EQ(good.script.steps[2].action, ScriptAction::None);

    struct Case {
        const char* text;
        const char* fragment;
    };
    // The first two rows separate text that is not JSON from valid JSON of the wrong shape.
    const Case cases[] = {
        {"{", "s.json: not valid JSON"},
        {R"({"t":0})", "JSON array"},
        {R"([{"t":0},{"jump":1}])", "step 1: unknown action \"jump\""},
        {R"([{"pointer":"down"}])", "step 0: \"pointer\" needs"},
        {R"([{"pointer":"sideways","x":1,"y":1}])", "step 0"},
        {R"([{"key":"home"}])", "step 0"},
        {R"([{"prefs":{"a":[1]}}])", "step 0"},
        {R"([{"click":"a","key":"back"}])", "only one action"},
        {R"([{"t":-1}])", "step 0"},
        {R"([5])", "step 0"},
    };
    for (const Case& c : cases) {
        auto bad = ParseScript(c.text, "s.json");
        EXPECT_NE(bad.error.find(c.fragment), std::string::npos) << c.text << " -> " << bad.error;
        // A refused script yields no steps at all, even where step 0 was valid, as in the "jump"
        // row.
        EXPECT_TRUE(bad.script.steps.empty());
    }
}

TEST(Trace, MatchesFieldsRecursively) {
    Trace trace;
    // The last argument stamps the event, with the frame number first.
    trace.Add("scene", {{"name", "Sniper Level 1"}, {"mode", "single"}, {"event", "loaded"}}, {3, 0.05, 0.05});
    trace.Add("analytics", {{"service", "a"}, {"name", "GameData"}, {"params", {{"Level_1", "Start"}}}}, {4, 0, 0});
    // A pattern lists only the fields it cares about; "mode" and "event" are ignored here.
    EXPECT_TRUE(trace.AnyMatches({{"type", "scene"}, {"name", "Sniper Level 1"}}));
    EXPECT_TRUE(trace.AnyMatches({{"params", {{"Level_1", "Start"}}}}));
    EXPECT_TRUE(trace.AnyMatches({{"frame", 3}}));
    EXPECT_FALSE(trace.AnyMatches({{"type", "scene"}, {"event", "unloaded"}}));
    // Searching from index 1 leaves only the analytics event, so the scene event at index 0 is not
    // found.
    EXPECT_FALSE(trace.AnyMatchesFrom({{"type", "scene"}}, 1));
    EXPECT_EQ(trace.Events()[0]["frame"], 3);
}

}  // namespace
}  // namespace runner
