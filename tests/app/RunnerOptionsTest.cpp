/*
 * Checks how the runner reads its command line and its scripts, and how it writes and matches
 * trace events. Most tests call the parsers or Trace directly and look at the returned values or
 * at a fragment of the error text, which has to name the option or step at fault. The
 * ProgramOptions tests instead start the built programs through a shell and judge them by exit
 * status and captured output. The process environment is shared by the tests, so the one that
 * changes it puts it back, and the child programs are started with their variables set or removed
 * explicitly.
 */
#include "app/runner/RunnerOptions.h"
#include "app/runner/Script.h"
#include "app/runner/Trace.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace runner {
namespace {

// Here each value is an argument of its own after its option; the form with an equals sign has its
// own test below.
TEST(RunnerOptions, ReadsEveryOption) {
    auto result = ParseRunnerOptions(
        {"--data-dir", "/tmp/d", "--seed", "42", "--scene", "Sniper Level 1", "--script", "s.json", "--bot", "--frames",
         "300", "--seconds", "2.5", "--trace", "-", "--sim-config", "sim.json", "--screen", "1280x720"},
        RunnerKind::Headless);
    ASSERT_EQ(result.error, "");
    // Refers into result, so result has to stay alive and unchanged while o is used.
    const RunnerOptions& o = result.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "Sniper Level 1");
    EXPECT_EQ(o.scriptFile, "s.json");
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.frames, 300);
    // seconds is optional, so it can be dereferenced only because --seconds was given.
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.traceFile, "-");
    EXPECT_EQ(o.simConfigFile, "sim.json");
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
    // Without their options these two stay unset, which keeps "not given" apart from a value of
    // zero.
    EXPECT_FALSE(o.safeArea);
    EXPECT_FALSE(o.dpi);

    const RunnerOptions phone =
        ParseRunnerOptions({"--safe-area", "88,0,44,21", "--dpi=320.5"}, RunnerKind::Desktop).options;
    // The four numbers fill the insets in the order they are written.
    EXPECT_EQ(phone.safeArea, (SafeAreaInsets{88, 0, 44, 21}));
    // 320.5 has an exact binary form, so comparing floats with == holds here.
    EXPECT_EQ(phone.dpi, 320.5f);
}

// The desktop's context: the last of --gles and --gl-core wins; the headless program has none to choose.
TEST(RunnerOptions, TheDesktopChoosesItsContext) {
    EXPECT_TRUE(ParseRunnerOptions({"--gl-core", "--gles"}, RunnerKind::Desktop).options.gles);
    EXPECT_FALSE(ParseRunnerOptions({"--gles", "--gl-core"}, RunnerKind::Desktop).options.gles);
    EXPECT_EQ(ParseRunnerOptions({"--gles"}, RunnerKind::Headless).error, "unknown option '--gles'");
}

TEST(RunnerOptions, BadOptionsNameThemselves) {
    struct Case {
        std::vector<std::string> args;
        // Only the option's name has to appear in the error, so the rest of the wording can change
        // without breaking these cases.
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
        {{"--safe-area", "10,20,30"}, "--safe-area"},
        {{"--safe-area", "10,20,30,40,50"}, "--safe-area"},
        {{"--safe-area", "10,-2,30,40"}, "--safe-area"},
        {{"--safe-area", "10,,30,40"}, "--safe-area"},
        {{"--dpi", "0"}, "--dpi"},
        {{"--dpi", "wide"}, "--dpi"},
    };
    for (const Case& c : cases) {
        auto result = ParseRunnerOptions(c.args, RunnerKind::Headless);
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << c.args[0] << ": " << result.error;
    }
    // The arguments refused above for the headless program are accepted for the desktop one, so
    // that refusal depends on the kind of runner and not on the values.
    EXPECT_EQ(ParseRunnerOptions({"--screenshot-after", "5", "a.png"}, RunnerKind::Desktop).error, "");
}

// Both forms may be mixed in one command line. An option with two values, such as
// --screenshot-after, takes the first after the equals sign and the second from the next argument.
TEST(RunnerOptions, TakesValuesAfterAnEqualsSignAsWell) {
    auto result = ParseRunnerOptions({"--frames=300", "--screen=640x360", "--trace=-", "--log-level=warning",
                                      "--data-dir=/tmp/a=b", "--screenshot-after=5", "shot.png"},
                                     RunnerKind::Desktop);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.frames, 300);
    EXPECT_EQ(result.options.screenWidth, 640);
    // Records that a size was asked for, which the width and height alone do not tell.
    EXPECT_TRUE(result.options.screenGiven);
    EXPECT_EQ(result.options.traceFile, "-");
    EXPECT_EQ(result.options.logLevel, engine::LogLevel::Warning);
    EXPECT_EQ(result.options.dataDir, "/tmp/a=b");  // only the first '=' separates
    EXPECT_EQ(result.options.screenshotFrame, 5);
    EXPECT_EQ(result.options.screenshotFile, "shot.png");

    // The three errors differ by kind: a switch refuses any value, a number option calls an empty
    // one bad, and a text option says that it needs one.
    EXPECT_NE(ParseRunnerOptions({"--bot=yes"}, RunnerKind::Headless).error.find("--bot: takes no value"),
              std::string::npos);
    EXPECT_NE(ParseRunnerOptions({"--frames="}, RunnerKind::Headless).error.find("--frames: bad value"),
              std::string::npos);
    EXPECT_NE(ParseRunnerOptions({"--scene="}, RunnerKind::Headless).error.find("--scene: needs a value"),
              std::string::npos);
}

TEST(RunnerOptions, LogLevelComesFromTheOptionThenTheEnvironment) {
    const char* old = getenv(LogLevelVariable);
    // Copied at once, because the setenv calls below may invalidate the text that getenv points
    // to.
    const std::string saved = old != nullptr ? old : "";
    setenv(LogLevelVariable, "error", 1);
    EXPECT_EQ(ParseRunnerOptions({}, RunnerKind::Headless).options.logLevel, engine::LogLevel::Error);
    EXPECT_EQ(ParseRunnerOptions({"--log-level", "info"}, RunnerKind::Headless).options.logLevel,
              engine::LogLevel::Info);
    setenv(LogLevelVariable, "loud", 1);
    // A bad level in the environment is an error that names the variable, not a silent fall back
    // to the default.
    EXPECT_NE(ParseRunnerOptions({}, RunnerKind::Headless).error.find("SNIPER_LOG_LEVEL: bad value 'loud'"),
              std::string::npos);
    // A bad environment does not matter once the option decides.
    EXPECT_EQ(ParseRunnerOptions({"--log-level", "warning"}, RunnerKind::Headless).error, "");
    // A variable that was not set has to be removed again, since set to an empty text is not the
    // same as unset.
    if (old != nullptr) {
        setenv(LogLevelVariable, saved.c_str(), 1);
    } else {
        unsetenv(LogLevelVariable);
    }
    // With the environment restored, the level comes from the variable if there was one and is
    // Info otherwise.
    EXPECT_EQ(ParseRunnerOptions({}, RunnerKind::Headless).options.logLevel,
              old != nullptr ? *ParseLogLevel(saved) : engine::LogLevel::Info);
}

// The real programs: each documented option in both forms, bad values, and what they print and exit with.
class ProgramOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        _dir = std::filesystem::temp_directory_path() / ("sniper-options-" + std::to_string(getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Runs the program (no window: the desktop program answers these before it opens one).
    int Run(const std::string& program, const std::string& args) {
        // The folder paths are quoted here but args is pasted in as it stands, so a case quotes
        // its own values, as in --scene='Proving Ground'. Removing the display variables keeps a
        // window from opening, and removing the log variable keeps the caller's setting out of the
        // results. The final 2>&1 follows the redirection to the file, so both output streams land
        // in out.txt.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u " + std::string(LogLevelVariable) + " '" +
                                    std::string(SNIPER_BIN_DIR) + "/" + program + "' --data-dir '" +
                                    (_dir / "data").string() + "' " + args + " > '" + (_dir / "out.txt").string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code itself. Anything but a normal exit
        // becomes -1, which no case expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Holds the latest run only, because each run overwrites out.txt; read it before starting
    // another.
    std::string Output() const {
        std::ifstream file(_dir / "out.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // A build may contain only one of the two programs, and this lets the cases for the other be
    // skipped.
    static bool Built(const std::string& program) {
        return std::filesystem::exists(std::filesystem::path(SNIPER_BIN_DIR) / program);
    }

    std::filesystem::path _dir;
};

TEST_F(ProgramOptions, EveryOptionInBothFormsAndEveryUsageErrorPointsToHelp) {
    struct Case {
        const char* program;
        std::string args;
        // 0 for a run that succeeds and 2 for a usage error; the loop below also uses 2 to decide
        // that the output must be a single line.
        int status;
        const char* fragment;  // in the output
    };
    const std::string trace = "--trace '" + (_dir / "t.jsonl").string() + "'";
    const Case cases[] = {
        {"sniper-headless", "--frames 2 --seed 7 --screen 640x360 " + trace, 0, ""},
        {"sniper-headless", "--frames=2 --seed=7 --screen=640x360 --log-level=error " + trace, 0, ""},
        {"sniper-headless", "--frames=2 --seconds=5 --scene='Proving Ground' --dump-world " + trace, 0, "NavMesh"},
        {"sniper-headless", "--frames=2 --cache-dir='" + (_dir / "cache").string() + "' " + trace, 0, ""},
        {"sniper-headless", "--frames=ten", 2, "sniper-headless: --frames: bad value 'ten'; see --help\n"},
        {"sniper-headless", "--frames", 2, "--frames: bad value ''; see --help\n"},
        {"sniper-headless", "--seed=-1", 2, "--seed: bad value '-1'; see --help\n"},
        {"sniper-headless", "--seconds=-1", 2, "--seconds: bad value '-1'; see --help\n"},
        {"sniper-headless", "--screen=big", 2, "--screen: bad value 'big', expected WxH; see --help\n"},
        {"sniper-headless", "--log-level=chatty", 2, "--log-level: bad value 'chatty'"},
        {"sniper-headless", "--bot=1", 2, "sniper-headless: --bot: takes no value; see --help\n"},
        {"sniper-headless", "--fullscreen", 2, "sniper-headless: unknown option '--fullscreen'; see --help\n"},
        {"sniper-headless", "--scene='Nowhere' --frames=1", 2, "--scene: unknown scene 'Nowhere'; see --help\n"},
        {"sniper-headless", "--script=" + (_dir / "none.json").string(), 2, "none.json"},
        {"sniper-headless", "--trace=/no/such/folder/t.jsonl --frames=1", 2, "--trace: cannot write"},
        {"sniper-headless", "--version", 0, "sniper-headless "},
        {"sniper-headless", "--help", 0, "--check-data"},
        {"sniper", "--screenshot-after=5", 2, "sniper: --screenshot-after: needs a frame and a FILE.png; see --help\n"},
        {"sniper", "--check-data", 2, "sniper: unknown option '--check-data'; see --help\n"},
        {"sniper", "--fullscreen=no", 2, "sniper: --fullscreen: takes no value; see --help\n"},
        {"sniper", "--version", 0, "sniper "},
        {"sniper", "--help", 0, "--fullscreen"},
    };
    for (const Case& c : cases) {
        if (!Built(c.program)) continue;
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        EXPECT_EQ(Run(c.program, c.args), c.status) << Output();
        const std::string out = Output();
        EXPECT_NE(out.find(c.fragment), std::string::npos) << out;
        if (c.status == 2) {
            // A usage error prints exactly one line ending in a newline, with no help text or log
            // lines around it.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        }
    }
}

TEST_F(ProgramOptions, HelpNamesTheRealFoldersAndVersionTheBuild) {
    // Written out instead of using Run, because that passes --data-dir, while this test is about
    // the default folders. Each default is the XDG folder with "sniper" added, so /srv/players
    // becomes /srv/players/sniper.
    const std::string command = "env XDG_DATA_HOME=/srv/players XDG_CACHE_HOME=/srv/cache '" +
                                std::string(SNIPER_BIN_DIR) + "/sniper-headless' --help > '" +
                                (_dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(Output().find("(default: /srv/players/sniper)"), std::string::npos) << Output();
    EXPECT_NE(Output().find("(default: /srv/cache/sniper)"), std::string::npos) << Output();

    ASSERT_EQ(Run("sniper-headless", "--version"), 0);
    const std::string version = Output();
    // rfind with position 0 can match only at the very start, so this tests how the output begins.
    EXPECT_EQ(version.rfind("sniper-headless ", 0), 0u) << version;
    // Longer than the program's name, a space and a newline, so some version text must follow the
    // name.
    EXPECT_GT(version.size(), std::string("sniper-headless \n").size()) << version;
}

// Parsing either gives all the steps or an error and no steps at all.
TEST(Script, ParsesStepsAndRefusesBadOnesNamingTheStep) {
    auto good = ParseScript(R"([{"t":0,"prefs":{"DS_CASH":5,"DS_AIM_SENSITIVITY":0.5,"PlayerName":"Ann"}},
                               {"frame":10,"pointer":"down","x":10,"y":20},
                               {"wait":{"type":"scene","name":"Gameplay Scene"},"timeout":5},
                               {"key":"back"},{"click":"Canvas/Pause"},{"expect":{"type":"log"}},
                               {"screenshot":"a.png"}])",
                            "s.json");
    ASSERT_EQ(good.error, "");
    // The checks below index up to step 6, so the count has to be right before they run.
    ASSERT_EQ(good.script.steps.size(), 7u);
    EXPECT_EQ(good.script.steps[6].screenshot, "a.png");
    EXPECT_EQ(good.script.steps[0].action, ScriptAction::Prefs);
    EXPECT_EQ(good.script.steps[1].frame, 10);
    EXPECT_FLOAT_EQ(good.script.steps[1].y, 20);
    EXPECT_DOUBLE_EQ(good.script.steps[2].timeout, 5);
    // A wait is not an action: the step keeps its timeout but its action stays None.
    EXPECT_EQ(good.script.steps[2].action, ScriptAction::None);

    // The cases with large numbers each pass a different limit. 1e400 is too big for a double and
    // fails while the JSON is read, 1e39 is a valid double but beyond a float and fails as a
    // coordinate, and 1e300 is also a valid double but beyond what a preference may hold.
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
        {R"([{"background":1e9}])", "step 0: \"background\" must be a number of seconds > 0, at most a week"},
        {R"([{"screenshot":""}])", "step 0: \"screenshot\" must be"},
        {R"({"steps":[],"player":"bot"})", "s.json: unknown field \"player\""},
        {R"({"bot":1,"steps":[]})", "\"bot\" must be"},
        {R"({"about":"no steps"})", "needs \"steps\""},
        {R"({"steps":[{"t":0},{"jump":1}]})", "step 1: unknown action \"jump\""},
    };
    for (const Case& c : cases) {
        auto bad = ParseScript(c.text, "s.json");
        EXPECT_NE(bad.error.find(c.fragment), std::string::npos) << c.text << " -> " << bad.error;
        // Good steps before the bad one are dropped as well, so a caller cannot start on half a
        // script.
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
    // Zero is a valid count and is kept, while a negative one is refused in the table above.
    EXPECT_EQ(parsed.script.steps[1].count, 0);
    EXPECT_EQ(parsed.script.steps[2].action, ScriptAction::ExpectPrefs);
    // The array form has no place for "bot", so it leaves the bot off.
    EXPECT_FALSE(ParseScript("[]", "s.json").script.bot);
}

// A step nested as deep as the limit is read; one level deeper, or a hundred thousand, is refused before
// anything parses it, naming the step (in either form of script).
TEST(Script, BoundsTheNestingDepth) {
    // Wraps the number 1 in the given count of objects: two levels give {"a":{"a":1}} between head
    // and tail.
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
    // At this depth a parser that calls itself for each level could run out of stack, so the depth
    // has to be settled beforehand. The step number is still right: the third step is step 2.
    EXPECT_NE(ParseScript(nested(R"([{"t":0},{"t":1},{"expect":)", 100000, "}]"), "s.json")
                  .error.find("s.json: step 2: nested deeper"),
              std::string::npos);
    // Neither the comma inside the "about" text nor the object around the steps may shift the step
    // count, so the wait is still step 1.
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
    // The three numbers in the last argument are the frame, "t" and "rt" stamped on the event.
    trace.Add("stop", {{"reason", "frames"}}, {12, 0.2, 0.2});
    // The file is opened for reading while the trace is still open, so the line can be found only
    // if Add has already passed it on to the file.
    std::ifstream file(path);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    // The stamp, the type and the event's own fields end up side by side in one flat object.
    EXPECT_EQ(nlohmann::json::parse(line),
              nlohmann::json({{"frame", 12}, {"t", 0.2}, {"rt", 0.2}, {"type", "stop"}, {"reason", "frames"}}));
    // Open does not create missing folders; it returns false.
    EXPECT_FALSE(Trace().Open(::testing::TempDir() + "no/such/folder/trace.jsonl"));
}

TEST(Trace, StampsEventsForItsListenerAndMatchesFieldsRecursively) {
    Trace trace;
    std::vector<nlohmann::json> seen;
    // No file is opened in this test: the listener gets its events without one. It holds seen by
    // reference, so seen has to outlive the calls to Add.
    trace.SetListener([&seen](const nlohmann::json& event) { seen.push_back(event); });
    trace.Add("scene", {{"name", "Sniper Level 1"}, {"mode", "single"}, {"event", "loaded"}}, {3, 0.05, 0.05});
    trace.Add("analytics", {{"service", "a"}, {"name", "GameData"}, {"params", {{"Level_1", "PlayTime_(0-30)"}}}},
              {4, 0, 0});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["frame"], 3);
    // A pattern names only the fields it cares about; the event's "mode" and "event" are not in it
    // and do not matter.
    EXPECT_TRUE(Trace::Matches(seen[0], {{"type", "scene"}, {"name", "Sniper Level 1"}}));
    // Numbers compare by value, so the whole number 3 matches 3.0.
    EXPECT_TRUE(Trace::Matches(seen[0], {{"frame", 3.0}}));
    EXPECT_FALSE(Trace::Matches(seen[0], {{"type", "scene"}, {"event", "unloaded"}}));
    // Objects are matched field by field down to any depth used here, and {"startsWith": ...} in
    // place of a value tests for a prefix.
    EXPECT_TRUE(Trace::Matches(seen[1], {{"params", {{"Level_1", {{"startsWith", "PlayTime_"}}}}}}));
    EXPECT_FALSE(Trace::Matches(seen[1], {{"params", {{"Level_1", {{"startsWith", "Remaining_"}}}}}}));
    // A plain text has to equal the whole value, so the prefix that matched through "startsWith"
    // fails here.
    EXPECT_FALSE(Trace::Matches(seen[1], {{"params", {{"Level_1", "PlayTime_"}}}}));
    // A prefix that is not a text simply does not match.
    EXPECT_FALSE(Trace::Matches(seen[1], {{"name", {{"startsWith", 5}}}}));
}

}  // namespace
}  // namespace runner
