/*
 * Runs the engine inside a desktop window through the hooks it hands to the runner. Create opens
 * the window, still hidden; OnEngineReady then places and shows it, adds the renderer and connects
 * window events to the engine. From there StepFrame carries each frame: events, engine step,
 * overlay, screenshots, swap and the wait for the next frame. Screenshot requests are queued
 * between the hook and the end of a frame, and the window's size is passed to the engine before
 * the renderer is added.
 */
#include "app/desktop/DesktopApp.h"

#include <cmath>
#include <thread>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#if defined(SNIPER_HAVE_OPENAL)
#include "engine/audio_openal/OpenAlAudioBackend.h"
#endif

namespace desktop {

// Returns null when the window cannot be opened; error is handed to DesktopWindow::Open for the
// reason.
std::unique_ptr<DesktopApp> DesktopApp::Create(const runner::RunnerOptions& options, std::string& error) {
    WindowSettings settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    settings.showLater = true;
    settings.gles = options.gles;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(settings, error);
    if (!window) return nullptr;
    std::unique_ptr<DesktopApp> app(new DesktopApp());
    app->_options = options;
    app->_window = std::move(window);
    return app;
}

// The hooks capture this, so the app must outlive every use of them.
runner::RunHooks DesktopApp::Hooks() {
    runner::RunHooks hooks;
    hooks.onEngineReady = [this](engine::Engine& engine) { OnEngineReady(engine); };
    hooks.stepFrame = [this](engine::Engine& engine, std::optional<double> replayed) {
        return StepFrame(engine, replayed);
    };
    // Only queues the name: the picture is taken in TakeScreenshotIfDue, once the frame has been
    // drawn.
    hooks.screenshot = [this](const std::string& file) { _scriptScreenshots.push_back(file); };
#if defined(SNIPER_HAVE_OPENAL)
    hooks.makeAudioBackend = [] { return std::make_unique<engine::OpenAlAudioBackend>(); };
#endif
    hooks.makeDevicePlatform = [] { return std::make_unique<engine::DesktopDevicePlatform>(); };
    return hooks;
}

void DesktopApp::OnEngineReady(engine::Engine& engine) {
    engine.SetScreenSize(_window->width(), _window->height());
    RestorePlacement(engine);
    // The shaders' profile follows the context the window made.
    const RendererOptions rendererOptions{.glsl = _window->gles() ? GlslProfile::Es300 : GlslProfile::Core330};
    engine.AddSubsystem<DesktopRenderer>(rendererOptions);
    // The UI scales to the display's density unless --dpi set one.
    if (!_options.dpi) {
        if (const std::optional<float> dpi = _window->displayDpi())
            engine.GetOrAddSubsystem<engine::UiSystem>().SetDisplayDpi(*dpi);
    }
    engine::Log::Info(engine::Format("desktop: {0}x{1} window, {2} renderer {3}, {4} dpi", _window->width(),
                                     _window->height(), _window->gles() ? "OpenGL ES" : "OpenGL", _window->glRenderer(),
                                     static_cast<int>(engine.GetOrAddSubsystem<engine::UiSystem>().displayDpi())));
    // Focus and minimising reach the game as the device's focus and pause (FocusSuspension says what each does).
    _window->events.focusChanged = [this, &engine](bool) {
        // The event's own flag is ignored. Both handlers pass the window's focused and minimised
        // state together, so either event leads to the same result whichever comes first.
        _focus.Update(engine, _window->focused(), _window->minimized());
    };
    _window->events.pauseChanged = [this, &engine](bool) {
        _focus.Update(engine, _window->focused(), _window->minimized());
    };
    _window->events.lowMemory = [&engine] {
        engine.MakeCurrent();
        // Looked up when the event arrives, so a warning without device services is simply
        // dropped.
        if (auto* device = engine.GetSubsystem<engine::DeviceServices>()) device->NotifyLowMemory();
    };
    // Connected after RestorePlacement has run, which is why that method saves the placement
    // itself.
    _window->events.placementChanged = [this, &engine] {
        engine.MakeCurrent();
        SaveWindowPlacement(_window->placement());
    };
    _overlay = DevOverlay::Create(*_window, _options.devOverlay, GlslVersionLine(rendererOptions.glsl));
    if (_overlay) {
        // Connected only when an overlay exists, since the handler dereferences it unchecked.
        _window->events.rawEvent = [this](const void* event) { return _overlay->HandleEvent(event); };
    }
    // The last argument tells the pacer whether the swap itself already waits for the display.
    _pacer.Configure(_window->frameCapHz(), _window->refreshRate(),
                     _window->swapMode() == SwapMode::Adaptive || _window->swapMode() == SwapMode::Vsync);
}

void DesktopApp::RestorePlacement(engine::Engine& engine) {
    // The saved placement, unless the command line sizes the window (tests, screenshots).
    std::optional<WindowPlacement> saved = LoadWindowPlacement();
    FittedPlacement placement;
    if (saved) placement = FitWindowPlacement(*saved, _window->Displays());
    // A size given on the command line replaces only width and height. With 1600x900 saved and
    // 1280x720 asked for, the window opens at 1280x720 and the rest of the fitted placement still
    // applies.
    if (!saved || _options.screenGiven) {
        const WindowPlacement now = _window->placement();
        placement.width = now.width;
        placement.height = now.height;
    }
    // The option can only turn fullscreen on; without it the value from above stands.
    if (_options.fullscreen) placement.fullscreen = true;
    _window->ApplyPlacement(placement);
    // Saves what the window reports after the change, which may differ from what was asked for.
    SaveWindowPlacement(_window->placement());
    // Applying the placement can resize the window, so the size set before this call may be stale.
    engine.SetScreenSize(_window->width(), _window->height());
    // The window was opened with showLater, so it first appears in its final place instead of
    // jumping there.
    _window->Show();
}

void DesktopApp::TakeScreenshotIfDue(engine::Engine& engine) {
    // Takes the whole queue, then clears it, because a moved-from vector has no guaranteed
    // content.
    std::vector<std::string> files = std::move(_scriptScreenshots);
    _scriptScreenshots.clear();
    // Uses >= so a frame number that was stepped past still gets its picture; the flag keeps it to
    // one.
    if (!_screenshotTaken && _options.screenshotFrame && engine.clock().frameCount >= *_options.screenshotFrame) {
        _screenshotTaken = true;
        files.push_back(_options.screenshotFile);
    }
    if (files.empty()) return;
    // One read serves all the files queued for this frame.
    const std::vector<unsigned char> pixels = ReadWindowPixels(_window->width(), _window->height());
    for (const std::string& file : files) WritePng(file, _window->width(), _window->height(), pixels);
}

bool DesktopApp::StepFrame(engine::Engine& engine, std::optional<double> replayed) {
    // Taken before the event pump and the waits below, so time spent in them counts towards the
    // next frame's delta.
    const auto start = std::chrono::steady_clock::now();
    if (!_window->PumpEvents(engine)) return false;
    if (_window->minimized()) {
        // Paused in the background: the game does not run, so wait for the window to come back.
        _window->WaitForEvent(100);
        return true;
    }
    // Behind another window game time stands still: a few frames a second keep the picture current.
    if (!_window->focused()) _window->WaitForEvent(100);
    // The first frame has no predecessor: it counts as one frame at the display's usual rate.
    const double delta = _lastFrame == std::chrono::steady_clock::time_point{}
                             ? 1.0 / 60.0
                             : std::chrono::duration<double>(start - _lastFrame).count();
    // The assumed 1/60 s of the first frame is kept out of the measured times.
    if (_lastFrame != std::chrono::steady_clock::time_point{}) _times.Add(delta);
    _lastFrame = start;
    // Whole tenths of a millisecond: a replay's record of the frame times stays small, and nobody sees it.
    engine.StepWithRealDelta(replayed ? *replayed : std::round(delta * 1e4) / 1e4);
    // The overlay gets the measured delta even when the engine was stepped with a replayed one.
    if (_overlay) _overlay->Draw(engine, delta);
    // Must come before Swap, since the back buffer's content is undefined afterwards.
    TakeScreenshotIfDue(engine);
    _window->Swap();
    // The target rate is read anew each frame, so a change made by the game takes effect at once.
    // The clock is read after Swap, so time spent waiting for the display is already included.
    std::this_thread::sleep_until(_pacer.NextFrameAt(std::chrono::steady_clock::now(), engine.clock().targetFrameRate));
    if (!_firstFrameReported) {
        _firstFrameReported = true;
        if (std::optional<double> since = SecondsSinceProcessStart()) {
            engine::Log::Info(engine::Format("desktop: first frame presented {0:0} ms after start", *since * 1000.0));
        }
    }
    return true;
}

}  // namespace desktop
