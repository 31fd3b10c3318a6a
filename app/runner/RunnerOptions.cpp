/*
 * Turns the argument list into options, or into an error for the first bad argument, and builds
 * the matching help text. Number helpers accept a text only if all of it is a number in range. The
 * parser and the usage text each spell out the options and the two that depend on the program
 * kind, so a new option must be added to both.
 */
#include "app/runner/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace runner {

namespace {

// from_chars stops at the first character it cannot use, so the end test is what refuses "12abc";
// out already holds 12 by then and must be ignored on false. Empty text, a leading space or plus,
// and overflow fail too, as does "-1" for the unsigned seed.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", hence the finite test. "1e3" is accepted as 1000, and 0
// is allowed.
bool ParseSeconds(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. Each side must lie between 1 and 16384.
bool ParseScreen(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

// Arguments are read left to right and a repeated option overwrites the earlier value, so "--seed
// 1 --seed 2" gives 2. After an error the options hold only what was read so far, so callers must
// test error first.
ParseResult ParseRunnerOptions(const std::vector<std::string>& args, RunnerKind kind) {
    ParseResult result;
    RunnerOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the next argument whatever it looks like, so "--scene --bot" names a scene
        // "--bot". Advancing i keeps the loop from reading the value as an option; at the end of
        // the list it returns false and leaves out untouched.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (option == "--help" || option == "-h") {
            o.help = true;
        } else if (option == "--bot") {
            o.bot = true;
        } else if (option == "--dump-world") {
            o.dumpWorld = true;
        } else if (option == "--check-data" && kind == RunnerKind::Headless) {
            o.checkData = true;
        } else if (option == "--data-dir" || option == "--scene" || option == "--script" || option == "--trace" ||
                   option == "--sim-config") {
            // Empty text is refused because an empty field means the option was not given.
            if (!value(v) || v.empty()) return fail(option + ": needs a value");
            if (option == "--data-dir") o.dataDir = v;
            if (option == "--scene") o.scene = v;
            if (option == "--script") o.scriptFile = v;
            if (option == "--trace") o.traceFile = v;
            if (option == "--sim-config") o.simConfigFile = v;
        } else if (option == "--seed") {
            if (!value(v) || !ParseWhole(std::string_view(v), o.seed)) return fail("--seed: bad value '" + v + "'");
        } else if (option == "--frames") {
            // Parsed into a local so that the optional is set only by a valid number; 0 is valid
            // and differs from no limit.
            std::int64_t frames = 0;
            if (!value(v) || !ParseWhole(std::string_view(v), frames) || frames < 0)
                return fail("--frames: bad value '" + v + "'");
            o.frames = frames;
        } else if (option == "--seconds") {
            double seconds = 0;
            if (!value(v) || !ParseSeconds(v, seconds)) return fail("--seconds: bad value '" + v + "'");
            o.seconds = seconds;
        } else if (option == "--screen") {
            if (!value(v) || !ParseScreen(v, o.screenWidth, o.screenHeight))
                return fail("--screen: bad value '" + v + "', expected WxH");
        } else if (option == "--screenshot-after" && kind == RunnerKind::Desktop) {
            std::int64_t frame = 0;
            if (!value(v) || !ParseWhole(std::string_view(v), frame) || frame < 0)
                return fail("--screenshot-after: bad frame '" + v + "'");
            // Takes a second value after the frame: "--screenshot-after 60 a.png" gives frame 60
            // and file "a.png".
            if (!value(o.screenshotFile) || o.screenshotFile.empty())
                return fail("--screenshot-after: needs a frame and a FILE.png");
            o.screenshotFrame = frame;
        } else {
            // Options belonging to the other program kind also end here, since their branches test
            // the kind.
            return fail("unknown option '" + option + "'");
        }
    }
    return result;
}

std::string RunnerUsage(RunnerKind kind) {
    std::string usage = kind == RunnerKind::Headless ? "usage: sniper-headless [options]\n" : "usage: sniper [options]\n";
    usage +=
        "  --data-dir DIR        preference store and analytics files (default: the platform data folder)\n"
        "  --seed N              seed of the random source\n"
        "  --scene NAME          start scene instead of the normal start\n"
        "  --script FILE         JSON script of steps\n"
        "  --bot                 autoplay\n"
        "  --frames N            stop after N frames\n"
        "  --seconds S           stop after S seconds of the run's clock\n"
        "  --trace FILE          JSON-lines trace ('-' for standard output)\n"
        "  --sim-config FILE     outcomes of the outside-service stand-ins\n"
        "  --screen WxH          screen size (default 1920x1080)\n"
        "  --dump-world          print the physics world and navigation mesh when the run ends\n";
    if (kind == RunnerKind::Headless) usage += "  --check-data          load every asset and scene and report problems\n";
    if (kind == RunnerKind::Desktop) usage += "  --screenshot-after N FILE.png  save frame N, then go on\n";
    return usage;
}

}  // namespace runner
