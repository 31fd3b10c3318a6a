// sniper: the desktop game. Opens a window (SDL2, OpenGL 3.3 core) and runs the game in it; options as
// sniper-headless's, plus the desktop's own (sniper --help). Without a display it says so in one line, names
// sniper-headless, and exits with status 3 (an environment problem, not a bad option: those exit with 2).
// Everything logged also goes to sniper.log in the data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/LogFile.h"
#include "app/desktop/StartupError.h"
#include "app/runner/Run.h"
#include "app/runner/RunnerOptions.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const runner::ParseResult parsed = runner::ParseRunnerOptions(args, runner::RunnerKind::Desktop);
    // Bad options, --help and --version need no window: the shared runner answers them.
    if (!parsed.error.empty() || parsed.options.help || parsed.options.version) {
        return runner::RunMain(argc, argv, runner::RunnerKind::Desktop);
    }

    const std::filesystem::path dataDir =
        parsed.options.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(parsed.options.dataDir);
    desktop::LogFile log({.folder = dataDir, .level = parsed.options.logLevel});

    std::string error;
    std::unique_ptr<desktop::DesktopApp> app = desktop::DesktopApp::Create(parsed.options, error);
    if (!app) {
        engine::Log::SetStderrEnabled(false);  // the line below is the one the player reads
        engine::Log::Error("sniper: " + error);
        desktop::ReportStartupError("sniper: " + error + "; for a run without a window use sniper-headless");
        return runner::ExitInternal;
    }
    const int status = runner::RunMain(argc, argv, runner::RunnerKind::Desktop, app->Hooks());
    engine::Log::Info(engine::Format("desktop: {0}, peak memory {1:0} MB", app->frameTimes().Summary(),
                                     desktop::PeakMemoryMegabytes()));
    return status;
}
