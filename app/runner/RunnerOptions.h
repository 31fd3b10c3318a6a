#pragma once
// The command line shared by the desktop and the headless programs. Parsing never exits or throws: it
// returns the options or a one-line error naming the bad option, which the program prints (through
// UsageError) before exiting with status 2. Every option with a value takes it as the next argument or
// after '=' ("--frames 10" and "--frames=10").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace runner {

enum class RunnerKind { Headless, Desktop };

// Pixels the UI keeps clear at each edge of the screen.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

struct RunnerOptions {
    RunnerKind kind = RunnerKind::Headless;  // the program that parsed them (names it in errors)
    std::string dataDir;                     // preference store, analytics and log files; empty: the platform folder
    std::string cacheDir;                    // rebuildable files (navigation meshes); empty: the platform cache folder
    std::uint64_t seed = 1;                  // seed of the engine's random source
    std::string scene;                       // start scene instead of the normal start; empty: normal start
    std::string scriptFile;                  // JSON script of steps; empty: none
    bool bot = false;                        // autoplay, until the last level is won
    bool botLoop = false;                    // autoplay without end (soak runs); implies bot
    std::optional<std::int64_t> frames;      // stop after this many frames
    std::optional<double> seconds;           // stop after this much real time of the run's own clock
    std::string traceFile;                   // JSON-lines trace; "-" is standard output; empty: none
    std::string simConfigFile;               // outcomes of the outside-service stand-ins
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool screenGiven = false;  // --screen was on the command line (the desktop then ignores its saved size)
    std::optional<SafeAreaInsets> safeArea;  // --safe-area; none: the whole screen
    std::optional<float> dpi;                // --dpi; none: the display's (desktop) or the reference density
    bool checkData = false;                  // load every asset and scene, report problems, exit
    std::string exportReplay;                // copy the newest replay there, exit
    std::string importReplay;                // keep that replay as the newest, exit
    bool dumpWorld = false;                  // print the physics world and navigation mesh when the run ends
    engine::LogLevel logLevel = engine::LogLevel::Info;  // lowest level logged: --log-level, else $SNIPER_LOG_LEVEL
    bool help = false;
    bool version = false;
    // Desktop only: save frame N as a PNG, then go on (with --frames it then quits).
    std::optional<std::int64_t> screenshotFrame;
    std::string screenshotFile;
    bool fullscreen = false;  // start in full screen (desktop)
    bool devOverlay = false;  // show the developer overlay from the start (desktop)
    // An OpenGL ES 3.0 context, as a phone has (desktop): --gles, or --gl-core for OpenGL 3.3 core; without
    // either, the build's default (the CMake option SNIPER_GLES_DEFAULT).
    bool gles = false;
};

struct ParseResult {
    RunnerOptions options;
    std::string error;  // empty on success
};

// The environment variable read for the log level when --log-level is not given.
inline constexpr const char* LogLevelVariable = "SNIPER_LOG_LEVEL";

// Reads the arguments, then the log level's environment variable when --log-level is not given.
ParseResult ParseRunnerOptions(const std::vector<std::string>& args, RunnerKind kind);

// "info", "warning" or "error"; nothing for any other text.
std::optional<engine::LogLevel> ParseLogLevel(std::string_view text);

// "sniper" or "sniper-headless".
const char* ProgramName(RunnerKind kind);

// The line a usage error is printed as: "<program>: <message>; see --help".
std::string UsageError(RunnerKind kind, std::string_view message);

// The usage text printed by --help; names the real data and cache folders.
std::string RunnerUsage(RunnerKind kind);

// "<program> <version>", the version as `git describe` gave it when the build was configured.
std::string VersionLine(RunnerKind kind);

}  // namespace runner
