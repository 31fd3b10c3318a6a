#pragma once
// One run of the game, shared by both programs: assembles the game over the data folder (host::GameHost),
// loads the start scene, then steps frames while it plays the script, records the trace and watches the
// stop conditions (frames, seconds, end of script, quit). The desktop program supplies its own frame pacing
// and front end through RunHooks; the headless program uses the defaults: a fixed frame time, as fast as it
// can.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/RunnerOptions.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/DevicePlatform.h"

namespace engine {
class Engine;
}

namespace runner {

// Exit statuses of both programs.
enum ExitStatus : int {
    ExitOk = 0,           // the run ended as asked
    ExitExpectation = 1,  // a script expectation or wait failed
    ExitUsage = 2,        // bad options or a bad script
    ExitInternal = 3,     // an internal error (logged)
};

struct RunHooks {
    // After the engine exists and the content is registered, before the first scene loads (the desktop adds
    // its window, renderer and sound here).
    std::function<void(engine::Engine&)> onEngineReady;
    // Steps one frame; the default steps at the engine's fixed frame time. A replay gives the real time its
    // recorded frame had, which the step must give the engine (its pace on screen is the hook's own).
    // Returning false ends the run as "quit" (the window was closed).
    std::function<bool(engine::Engine&, std::optional<double> replayedDelta)> stepFrame;
    // After each frame (screenshots).
    std::function<void(engine::Engine&)> afterFrame;
    // A script's "screenshot" step: save the next frame drawn as a PNG file. Unset (headless): the step is
    // skipped with a note in the log.
    std::function<void(const std::string& file)> screenshot;
    // The run's sound output and device platform, asked for once as the engine's modules are installed
    // (unset or null: the silent backend on a virtual clock and the headless platform). The desktop
    // supplies OpenAL Soft and the desktop platform.
    std::function<std::unique_ptr<engine::AudioBackend>()> makeAudioBackend;
    std::function<std::unique_ptr<engine::DevicePlatform>()> makeDevicePlatform;
};

// Runs the game with these options; returns the exit status. Never throws.
int RunGame(const RunnerOptions& options, const RunHooks& hooks = {});

// --export-replay / --import-replay: copies a replay out of or into the data folder; the exit status.
int RunReplayTransfer(const RunnerOptions& options);

// Parses the command line, prints usage or a one-line error, then runs. For the programs' main().
int RunMain(int argc, char** argv, RunnerKind kind, const RunHooks& hooks = {});

}  // namespace runner
