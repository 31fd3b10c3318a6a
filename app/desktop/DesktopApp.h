#pragma once
// DesktopApp: the desktop program around one run of the game: it opens the window before the Engine exists
// (so a missing display is reported before anything starts), then supplies the run's hooks: the OpenAL
// sound output when the program has it, the renderer and the desktop device services once the Engine is
// ready, and each frame the window's events, a step at the measured real time, drawing, the screenshot
// asked for on the command line and the presentation, paced to the display when vsync does not wait. While
// the window is minimised or has lost the focus the game is paused and not stepped: real time still
// passes, and the next frame's delta is capped as the engine caps it. The window's placement (size,
// position, full screen) is restored from the preference store once it is open and saved as it changes.
//
// Owned by main(); outlives the run's Engine.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/DevOverlay.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/FrameTimes.h"
#include "app/runner/FocusSuspension.h"
#include "app/runner/Run.h"
#include "app/runner/RunnerOptions.h"

namespace desktop {

class DesktopApp {
public:
    // Opens the window for these options; null with a one-line reason when there is no display.
    static std::unique_ptr<DesktopApp> Create(const runner::RunnerOptions& options, std::string& error);

    // The hooks of the run; they refer to this object.
    runner::RunHooks Hooks();

    const FrameTimes& frameTimes() const { return _times; }
    DesktopWindow& window() { return *_window; }

private:
    DesktopApp() = default;

    void OnEngineReady(engine::Engine& engine);
    bool StepFrame(engine::Engine& engine, std::optional<double> replayed);
    void TakeScreenshotIfDue(engine::Engine& engine);
    void RestorePlacement(engine::Engine& engine);

    runner::RunnerOptions _options;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<DevOverlay> _overlay;  // after the window: goes before its GL context
    FrameTimes _times;
    FramePacer _pacer;
    runner::FocusSuspension _focus;
    std::chrono::steady_clock::time_point _lastFrame{};
    bool _firstFrameReported = false;
    bool _screenshotTaken = false;
    std::vector<std::string> _scriptScreenshots;  // asked for by the script, written after the next frame
};

}  // namespace desktop
