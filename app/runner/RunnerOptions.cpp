/*
 * Turns a program's argument list into one options struct and builds the texts that go with it:
 * usage, version and error lines. ParseRunnerOptions walks the arguments once, left to right:
 * IsFlag and TakesValue decide whether the program knows a name, then a chain of branches stores
 * it, with the small parse helpers checking values. The first bad argument ends the walk with a
 * message in the result. The environment's log level comes last, since it counts only when no
 * argument set one. A new option needs its name in IsFlag or TakesValue, a branch in the chain and
 * a usage line.
 */
#include "app/runner/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/prefs/DataFolder.h"
#include "sniper_version.h"

namespace runner {

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it can't use, so "12px" reads as 12 but fails because end falls short of the text's
// end. It takes no leading space or '+', and no '-' for an unsigned T, so a seed of "-1" is
// refused. A number too large for T sets ec.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan" as doubles, so isfinite has to refuse them. Zero passes.
// The --dpi branch uses this as a plain number check and adds its own range.
bool ParseSeconds(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// Splits at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" fails because
// "720x2" is not a whole number. The width may already be written when the height fails, so the
// outputs count only when this returns true.
bool ParseScreen(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width > 0 && height > 0 &&
           width <= 16384 && height <= 16384;
}

// "L,T,R,B": four whole numbers of pixels, each 0..16384.
bool ParseInsets(std::string_view text, SafeAreaInsets& insets) {
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the fourth takes all that is left. "0,80,0"
        // fails in the third round, where no comma remains; "0,80,0,40,5" fails in the fourth,
        // where "40,5" is not one number.
        const std::size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        if (!ParseWhole(text.substr(0, comma), values[i]) || values[i] < 0 || values[i] > 16384) return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    // Written only once all four numbers have passed, so a failed parse leaves the caller's insets
    // as they were.
    insets = SafeAreaInsets{values[0], values[1], values[2], values[3]};
    return true;
}

// The build's choice of context for the desktop program (the CMake option SNIPER_GLES_DEFAULT).
#if defined(SNIPER_GLES_DEFAULT) && SNIPER_GLES_DEFAULT
constexpr bool kGlesDefault = true;
#else
// An undefined macro and one set to 0 both end here. The constant feeds the starting value of the
// gles option and the "(default)" mark in the usage text, which keeps the two in step.
constexpr bool kGlesDefault = false;
#endif

// The options of each program: those without a value, and those with one.
bool IsFlag(std::string_view name, RunnerKind kind) {
    if (name == "--help" || name == "-h" || name == "--version" || name == "--bot" || name == "--bot-loop" ||
        name == "--dump-world") {
        return true;
    }
    // An option that belongs to the other program is no flag here and is unknown to TakesValue
    // too, so "--fullscreen" given to the headless program ends as an unknown option.
    if (kind == RunnerKind::Headless) return name == "--check-data";
    return name == "--fullscreen" || name == "--dev-overlay" || name == "--gles" || name == "--gl-core";
}

// A name accepted here needs its own branch in ParseRunnerOptions. That chain has no final else,
// so without a branch the option would pass unnoticed and its separate value would be read as the
// next option's name.
bool TakesValue(std::string_view name, RunnerKind kind) {
    for (std::string_view known :
         {"--data-dir", "--cache-dir", "--seed", "--scene", "--script", "--frames", "--seconds", "--trace",
          "--sim-config", "--screen", "--log-level", "--safe-area", "--dpi", "--export-replay", "--import-replay"}) {
        if (name == known) return true;
    }
    return kind == RunnerKind::Desktop && name == "--screenshot-after";
}

}  // namespace

// The text must equal the name LogLevelName gives a level, with no trimming or change of case. A
// level left out of this list can't be chosen by option or by environment.
std::optional<engine::LogLevel> ParseLogLevel(std::string_view text) {
    for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
        if (text == engine::LogLevelName(level)) return level;
    }
    return std::nullopt;
}

const char* ProgramName(RunnerKind kind) {
    return kind == RunnerKind::Headless ? "sniper-headless" : "sniper";
}

// For the headless program, "--seed: bad value 'x'" becomes "sniper-headless: --seed: bad value
// 'x'; see --help", so a message passed in carries neither the program's name nor a closing stop.
std::string UsageError(RunnerKind kind, std::string_view message) {
    return std::string(ProgramName(kind)) + ": " + std::string(message) + "; see --help";
}

ParseResult ParseRunnerOptions(const std::vector<std::string>& args, RunnerKind kind) {
    ParseResult result;
    RunnerOptions& o = result.options;
    o.kind = kind;
    o.gles = kGlesDefault;
    // Returns a copy of the result with the error set. Options read before the bad one stay in it,
    // so a caller has to look at the error before using them.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    // The level starts as Info, so its value alone can't tell "--log-level info" from no option at
    // all. This flag keeps the environment from overriding an explicit choice.
    bool levelGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is "--name value"; only options that take a value accept the '=' form.
        std::string name = args[i];
        std::optional<std::string> attached;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first '=', so "--script=a=b.json" keeps "a=b.json" as its value. The
            // value is copied out before the name is cut short. "-h=1" has no "--" and stays
            // whole, which makes it an unknown option.
            if (const std::size_t equals = name.find('='); equals != std::string::npos) {
                attached = name.substr(equals + 1);
                name.resize(equals);
            }
        }
        // A flag refuses an attached value, even an empty one: "--bot=no" is an error rather than
        // a run with the bot on.
        if (IsFlag(name, kind)) {
            if (attached) return fail(name + ": takes no value");
        } else if (!TakesValue(name, kind)) {
            return fail("unknown option '" + name + "'");
        }
        // Hands out the option's value: the attached text if there is one, else the next argument,
        // moving i past it so the loop doesn't read it as an option. Returns false when the
        // arguments have run out, leaving out empty; error messages then show ''.
        auto value = [&](std::string& out) {
            if (attached) {
                out = *attached;
                attached.reset();
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--bot") {
            o.bot = true;
        } else if (name == "--bot-loop") {
            // Sets both, so code that asks only for bot sees the endless run as well.
            o.bot = o.botLoop = true;
        } else if (name == "--dump-world") {
            o.dumpWorld = true;
        } else if (name == "--check-data") {
            o.checkData = true;
        } else if (name == "--fullscreen") {
            o.fullscreen = true;
        } else if (name == "--dev-overlay") {
            o.devOverlay = true;
        } else if (name == "--gles" || name == "--gl-core") {
            // Both names write the same field, so the last one on the command line wins.
            o.gles = name == "--gles";
        } else if (name == "--data-dir" || name == "--cache-dir" || name == "--scene" || name == "--script" ||
                   name == "--trace" || name == "--sim-config" || name == "--export-replay" ||
                   name == "--import-replay") {
            // An empty value is refused because an empty string in these fields already means that
            // the option was not given.
            if (!value(v) || v.empty()) return fail(name + ": needs a value");
            if (name == "--data-dir") o.dataDir = v;
            if (name == "--cache-dir") o.cacheDir = v;
            if (name == "--scene") o.scene = v;
            if (name == "--script") o.scriptFile = v;
            if (name == "--trace") o.traceFile = v;
            if (name == "--sim-config") o.simConfigFile = v;
            if (name == "--export-replay") o.exportReplay = v;
            if (name == "--import-replay") o.importReplay = v;
        } else if (name == "--seed") {
            if (!value(v) || !ParseWhole(std::string_view(v), o.seed)) return fail("--seed: bad value '" + v + "'");
        } else if (name == "--frames") {
            std::int64_t frames = 0;
            // The sign is checked apart from the parse, since the signed type lets "-5" through
            // ParseWhole.
            if (!value(v) || !ParseWhole(std::string_view(v), frames) || frames < 0)
                return fail("--frames: bad value '" + v + "'");
            o.frames = frames;
        } else if (name == "--seconds") {
            double seconds = 0;
            if (!value(v) || !ParseSeconds(v, seconds)) return fail("--seconds: bad value '" + v + "'");
            o.seconds = seconds;
        } else if (name == "--screen") {
            if (!value(v) || !ParseScreen(v, o.screenWidth, o.screenHeight))
                return fail("--screen: bad value '" + v + "', expected WxH");
            o.screenGiven = true;
        } else if (name == "--safe-area") {
            SafeAreaInsets insets;
            if (!value(v) || !ParseInsets(v, insets))
                return fail("--safe-area: bad value '" + v + "', expected L,T,R,B (pixels)");
            o.safeArea = insets;
        } else if (name == "--dpi") {
            double dpi = 0;
            // The range is tested on the double, so the cast to float below only ever sees 20 to
            // 2000.
            if (!value(v) || !ParseSeconds(v, dpi) || dpi < 20.0 || dpi > 2000.0)
                return fail("--dpi: bad value '" + v + "', expected a density of 20 to 2000");
            o.dpi = static_cast<float>(dpi);
        } else if (name == "--log-level") {
            // A missing value and an unknown name both become nullopt and share one message.
            const std::optional<engine::LogLevel> level = value(v) ? ParseLogLevel(v) : std::nullopt;
            if (!level) return fail("--log-level: bad value '" + v + "', expected info, warning or error");
            o.logLevel = *level;
            levelGiven = true;
        } else if (name == "--screenshot-after") {
            std::int64_t frame = 0;
            if (!value(v) || !ParseWhole(std::string_view(v), frame) || frame < 0)
                return fail("--screenshot-after: bad frame '" + v + "'");
            // This option takes two arguments. By now i stands on the frame number, or on the
            // option itself in the '=' form, so the file is the next argument either way:
            // "--screenshot-after 5 a.png" and "--screenshot-after=5 a.png" mean the same.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--screenshot-after: needs a frame and a FILE.png");
            o.screenshotFile = args[++i];
            o.screenshotFrame = frame;
        }
    }
    const char* fromEnvironment = std::getenv(LogLevelVariable);
    // A variable set to nothing counts as unset. With --log-level given the variable isn't
    // checked, so a bad value there can't stop the run; otherwise it fails like a bad option, with
    // the variable's name in front.
    if (!levelGiven && fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        const std::optional<engine::LogLevel> level = ParseLogLevel(fromEnvironment);
        if (!level) {
            return fail(std::string(LogLevelVariable) + ": bad value '" + fromEnvironment +
                        "', expected info, warning or error");
        }
        o.logLevel = *level;
    }
    return result;
}

// Asks the engine for the default folders on each call, so the text shows this machine's paths.
// They are the defaults even when --data-dir or --cache-dir was given, as only the program's kind
// is passed in.
std::string RunnerUsage(RunnerKind kind) {
    const std::string dataFolder = engine::DefaultDataFolder().string();
    const std::string cacheFolder = engine::DefaultCacheFolder().string();
    std::string usage = std::string("usage: ") + ProgramName(kind) + " [options]\n";
    usage += kind == RunnerKind::Headless ? "Runs the game without a window or sound, at a fixed frame time.\n"
                                          : "Plays the game in a window.\n";
    usage += "Options take their value as the next argument or after '=' (--frames=600).\n";
    usage += "  --data-dir DIR        saved progress, analytics and log (default: " + dataFolder + ")\n" +
             "  --cache-dir DIR       baked navigation meshes, safe to delete (default: " + cacheFolder + ")\n" +
             "  --seed N              seed of the random source\n"
             "  --scene NAME          start scene instead of the normal start\n"
             "  --script FILE         JSON script of steps, or a replay to play\n"
             "  --export-replay FILE  copy the newest replay of the data folder to FILE and exit\n"
             "  --import-replay FILE  check FILE is a replay and keep it as the data folder's newest, then exit\n"
             "  --bot                 autoplay until the last level is won, then print a summary and exit\n"
             "  --bot-loop            autoplay without end (soak runs)\n"
             "  --frames N            stop after N frames\n"
             "  --seconds S           stop after S seconds of the run's clock\n"
             "  --trace FILE          JSON-lines trace ('-' for standard output)\n"
             "  --sim-config FILE     outcomes of the outside-service stand-ins\n"
             "  --screen WxH          screen size (default 1920x1080)\n"
             "  --safe-area L,T,R,B   insets of the screen the UI keeps clear, px (a notched phone)\n"
             "  --dpi N               the screen's density the UI scales to (desktop default: the display's)\n"
             "  --dump-world          print the physics world and navigation mesh when the run ends\n"
             "  --log-level LEVEL     info, warning or error (default: $" +
             LogLevelVariable + ", else info)\n";
    if (kind == RunnerKind::Headless)
        usage += "  --check-data          load every asset and scene and report problems\n";
    if (kind == RunnerKind::Desktop) {
        usage +=
            "  --fullscreen          start in full screen (Alt+Enter or F11 switches)\n"
            "  --dev-overlay         show the developer overlay (F1 shows and hides it)\n"
            "  --screenshot-after N FILE.png  save frame N, then go on\n";
        // The first literal is wrapped in a std::string because the conditional yields a plain
        // char pointer, and two of those can't be added. Exactly one of the two lines gets the
        // "(default)" mark.
        usage += std::string("  --gles                draw through OpenGL ES 3.0, as on a phone") +
                 (kGlesDefault ? " (default)" : "") + "\n  --gl-core             draw through OpenGL 3.3 core" +
                 (kGlesDefault ? "" : " (default)") + "\n";
    }
    usage +=
        "  --version             print the version and exit\n"
        "  --help                print this and exit\n"
        "Exit status: 0 as asked, 1 a failed expectation or wait, 2 bad options or script, 3 an internal or\n"
        "environment error.\n";
    return usage;
}

std::string VersionLine(RunnerKind kind) {
    return std::string(ProgramName(kind)) + " " + SNIPER_VERSION;
}

}  // namespace runner
