#pragma once
// The command line shared by the desktop and the headless programs. Parsing never exits or throws: it
// returns the options or a one-line error naming the bad option, which the program prints before exiting
// with status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct RunnerOptions {
    std::string dataDir;                // preference store and analytics files; empty: the platform folder
    std::uint64_t seed = 1;             // seed of the engine's random source
    std::string scene;                  // start scene instead of the normal start; empty: normal start
    std::string scriptFile;             // JSON script of steps; empty: none
    bool bot = false;                   // autoplay
    std::optional<std::int64_t> frames; // stop after this many frames
    std::optional<double> seconds;      // stop after this much real time of the run's own clock
    std::string traceFile;              // JSON-lines trace; "-" is standard output; empty: none
    std::string simConfigFile;          // outcomes of the outside-service stand-ins
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool checkData = false;             // load every asset and scene, report problems, exit
    bool dumpWorld = false;             // print the physics world and navigation mesh when the run ends
    bool help = false;
    // Desktop only: save frame N as a PNG, then go on (with --frames it then quits).
    std::optional<std::int64_t> screenshotFrame;
    std::string screenshotFile;
};

struct ParseResult {
    RunnerOptions options;
    std::string error;  // empty on success
};

enum class RunnerKind { Headless, Desktop };

ParseResult ParseRunnerOptions(const std::vector<std::string>& args, RunnerKind kind);

// The usage text printed by --help.
std::string RunnerUsage(RunnerKind kind);

}  // namespace runner
