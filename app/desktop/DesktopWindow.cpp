/*
 * Opens the window in steps that undo the earlier ones on failure, then turns SDL's events into
 * engine input, the engine's screen size and the WindowEvents callbacks. PumpEvents() is the
 * per-frame entry and passes window events to HandleWindowEvent(); focus and minimising meet in
 * SetBackground(), which reports a pause only when the combined state flips. Mouse and finger
 * share one pointer, held by whichever pressed first, and ReleasePointer() ends a press that is
 * cut short. RefreshSize() supplies the drawable size and point scale that the pointer conversions
 * rely on, while RememberWindowed() keeps the placement that full screen would otherwise hide.
 */
#include "app/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/desktop/GlHeaders.h"
#include "app/desktop/WindowIcon.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace desktop {

namespace {

// Fits w x h inside the usable display area, keeping the aspect ratio (the window's frame needs a margin).
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    // Only the first display is measured, and the size stays as asked when its bounds are unknown.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The tighter side decides and 1.0 forbids enlarging: 1920 x 1080 in a usable 1600 x 810 gives
    // min(1, 0.83, 0.75) = 0.75, so 1440 x 810.
    const double scale = std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    if (scale >= 1.0) return;
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}

// SDL falls back on drivers that show nothing when no display answers; those only run when asked for by name.
bool InvisibleDriverNotAskedFor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER may list several drivers separated by commas, so the running one is searched
    // for inside the value, ignoring case.
    return asked == nullptr || SDL_strcasestr(asked, driver) == nullptr;
}

// Zeros stand for a version that could not be read; Open() refuses them, as 0 is below both
// minimums.
struct ContextVersion {
    bool es = false;
    int major = 0, minor = 0;
};

// The current context's kind and version from its version string, which every OpenGL and OpenGL ES gives:
// "4.5 (Core Profile) Mesa 22.3.6" or "OpenGL ES 3.2 Mesa 22.3.6".
ContextVersion ReadContextVersion() {
    ContextVersion version;
    const GLubyte* text = glGetString(GL_VERSION);
    if (text == nullptr) return version;
    const char* at = reinterpret_cast<const char*>(text);
    constexpr const char kEs[] = "OpenGL ES ";
    // The array's size counts the terminating zero, hence the - 1: ten characters are compared and
    // then skipped, which leaves "3.2 Mesa 22.3.6" to be scanned as 3 and 2.
    version.es = std::strncmp(at, kEs, sizeof kEs - 1) == 0;
    if (version.es) at += sizeof kEs - 1;
    // Both numbers are needed; otherwise the kind found above is dropped too and the result is all
    // zeros.
    if (std::sscanf(at, "%d.%d", &version.major, &version.minor) != 2) return {};
    return version;
}

// Adaptive vsync (tears rather than stutters when a frame is late), then plain vsync, else none.
SwapMode ChooseSwapInterval(bool vsync) {
    // The interval belongs to the current GL context, so this has to run after the context is made
    // current. The mode returned is what frameCapHz() later decides by.
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        return SwapMode::Off;
    }
    if (SDL_GL_SetSwapInterval(-1) == 0) return SwapMode::Adaptive;
    if (SDL_GL_SetSwapInterval(1) == 0) return SwapMode::Vsync;
    engine::Log::Warning(std::string("window: the driver refuses vsync (") + SDL_GetError() +
                         "); frames are paced to the display's rate instead");
    SDL_GL_SetSwapInterval(0);
    return SwapMode::Refused;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
    // Without a display and without a driver asked for, SDL would probe its drivers (some print to standard
    // error) and end on one that shows nothing.
    const auto unset = [](const char* name) {
        // A variable set to nothing counts as unset.
        const char* value = SDL_getenv(name);
        return value == nullptr || value[0] == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Touches drive the pointer themselves: no mouse events made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hint above is set first so that it already holds when video and events start.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL is running from here on, so each failure below ends with SDL_Quit(), after destroying
    // whatever has been made by then.
    if (InvisibleDriverNotAskedFor()) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        SDL_Quit();
        return nullptr;
    }
    // A phone's context is ES 3.0; the desktop's 3.3 core. Mesa offers both, so the phone's path runs here too.
    const char* const contextName = settings.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    // The attributes must be set before SDL_CreateWindow(), because SDL picks the window's pixel
    // format from them, and the context is later created from the same values.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // only used when off-screen targets are refused
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // At least 1 on each side, since FitToDisplay() divides by both.
    int width = std::max(1, settings.width), height = std::max(1, settings.height);
    FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Either setting alone starts the window hidden; one made with showLater waits for Show().
    flags |= settings.hidden || settings.showLater ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        // The reason is copied before SDL_Quit(), while SDL still holds it.
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("no ") + contextName + " context (" + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // glGetString() answers only for a current context, hence the call above.
    const ContextVersion version = ReadContextVersion();
    // Major and minor are compared as one number: 3.2 becomes 32 and fails the desktop's 33, while
    // 4.5 becomes 45 and passes. The kind must match as well, so a desktop context does not serve
    // a request for ES however new it is.
    if (version.es != settings.gles || version.major * 10 + version.minor < (settings.gles ? 30 : 33)) {
        error = std::string(contextName) + " is needed, the driver offers " + (version.es ? "OpenGL ES " : "OpenGL ") +
                std::to_string(version.major) + "." + std::to_string(version.minor);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SetWindowIcon(window);

    // The constructor is private, so std::make_unique cannot be used. Once the two handles are
    // stored below, the destructor is what releases them.
    std::unique_ptr<DesktopWindow> result(new DesktopWindow());
    result->_window = window;
    result->_context = context;
    result->_gles = settings.gles;
    result->_vsyncWanted = settings.vsync;
    result->_swapMode = ChooseSwapInterval(settings.vsync);
    // Gives placement() a real size and position even if no saved placement is ever applied.
    result->RememberWindowed();
    const GLubyte* renderer = glGetString(GL_RENDERER);
    result->_glRenderer = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "unknown";
    result->RefreshSize();
    return result;
}

// The context goes before the window it was made for, and SDL itself last.
DesktopWindow::~DesktopWindow() {
    if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_Quit();
}

// The drawable size is in pixels and the window size in points; on a high-DPI display 3840 pixels
// across 1920 points give a scale of 2. The same ratio, taken from the widths, serves both axes of
// the mouse. Sizes are kept at 1 or more, and a window of zero points falls back to a scale of 1.
void DesktopWindow::RefreshSize() {
    int drawableWidth = 0, drawableHeight = 0, pointsWidth = 0, pointsHeight = 0;
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(_window, &pointsWidth, &pointsHeight);
    _width = std::max(1, drawableWidth);
    _height = std::max(1, drawableHeight);
    _pointScale = pointsWidth > 0 ? static_cast<float>(_width) / static_cast<float>(pointsWidth) : 1.0f;
}

void DesktopWindow::ToggleFullscreen() {
    SetFullscreen(!_fullscreen);
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen) return;
    // The windowed placement must be noted before the switch: afterwards SDL reports the
    // full-screen size.
    if (fullscreen) RememberWindowed();
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // On refusal the flag stays as it was and no placement change is reported, so the state
        // still matches the window.
        engine::Log::Warning(std::string("window: full screen refused (") + SDL_GetError() + ")");
        return;
    }
    _fullscreen = fullscreen;
    if (events.placementChanged) events.placementChanged();
}

// Does nothing while the window is full screen, minimised or maximised, so the size and position
// kept are those of the normal window, the ones worth returning to.
void DesktopWindow::RememberWindowed() {
    if (_fullscreen || (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
}

WindowPlacement DesktopWindow::placement() const {
    WindowPlacement placement = _windowed;
    placement.fullscreen = _fullscreen;
    return placement;
}

// A display whose bounds cannot be read is left out, so a position in this list need not be SDL's
// display index.
std::vector<DisplayArea> DesktopWindow::Displays() const {
    std::vector<DisplayArea> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0) displays.push_back({usable.x, usable.y, usable.w, usable.h});
    }
    return displays;
}

// Size and position come before full screen, so the windowed placement is in force and remembered
// by the time the switch hides it. A size of zero or less keeps the present one, and the position
// counts only when both x and y are given; otherwise the window is centred.
void DesktopWindow::ApplyPlacement(const FittedPlacement& placement) {
    if (placement.width > 0 && placement.height > 0) SDL_SetWindowSize(_window, placement.width, placement.height);
    if (placement.x && placement.y) {
        SDL_SetWindowPosition(_window, *placement.x, *placement.y);
    } else {
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    RememberWindowed();
    SetFullscreen(placement.fullscreen);
    RefreshSize();
}

void DesktopWindow::Show() {
    SDL_ShowWindow(_window);
}

// Asks about the display the window is on now, so the answer can change when the window is moved.
int DesktopWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

std::optional<float> DesktopWindow::displayDpi() const {
    const int display = SDL_GetWindowDisplayIndex(_window);
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return std::nullopt;
    // Densities outside 20 to 2000 are taken as no answer rather than clamped, so a caller does
    // not size things by a made-up figure.
    if (!std::isfinite(diagonal) || diagonal < 20.0f || diagonal > 2000.0f) return std::nullopt;
    return diagonal;
}

// Reads the rate anew on each call, so after a move to another display the cap follows that
// display.
double DesktopWindow::frameCapHz() const {
    return _swapMode == SwapMode::Refused ? static_cast<double>(refreshRate()) : 0.0;
}

// Both flags are stored before the callback runs, so a listener that asks backgrounded() sees the
// new state. Losing the focus reports a pause; minimising after that changes a flag but reports
// nothing, as the window was already in the background.
void DesktopWindow::SetBackground(bool minimized, bool focused) {
    const bool wasBackground = backgrounded();
    _minimized = minimized;
    _focused = focused;
    if (backgrounded() != wasBackground && events.pauseChanged) events.pauseChanged(backgrounded());
}

// A press the window will never see released ends here, so no gesture stays stuck.
void DesktopWindow::ReleasePointer() {
    if (!_mouseDown && _finger < 0) return;
    // There is no event to take a position from, so the release happens where the pointer was last
    // sent.
    engine::Input::InjectPointer(engine::PointerAction::Up, _pointer);
    _mouseDown = false;
    _finger = -1;
}

// The press is released before the pause and focus callbacks run, and even when the focus was
// already noted as lost. The pause callback comes before the focus one.
void DesktopWindow::SetFocus(bool focused) {
    if (!focused) ReleasePointer();
    if (focused == _focused) return;
    SetBackground(_minimized, focused);
    if (events.focusChanged) events.focusChanged(focused);
}

void DesktopWindow::HandleWindowEvent(const void* sdlEvent, engine::Engine& engine) {
    const SDL_WindowEvent& e = static_cast<const SDL_Event*>(sdlEvent)->window;
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            RefreshSize();
            // SDL can send both events for one resize; comparing first spares the engine a second,
            // identical size change.
            if (engine.screenWidth() != _width || engine.screenHeight() != _height)
                engine.SetScreenSize(_width, _height);
            RememberWindowed();
            // SIZE_CHANGED also comes for sizes set through SDL's own calls, so only RESIZED
            // reports a new placement, and a resize that brings both reports once.
            if (e.event == SDL_WINDOWEVENT_RESIZED && events.placementChanged) events.placementChanged();
            break;
        }
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowed();
            if (events.placementChanged) events.placementChanged();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(e.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!_minimized) SetBackground(true, _focused);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // These events do not by themselves prove that the window is visible, so SDL's flags
            // are asked before the pause is lifted.
            if (_minimized && !(SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) {
                SetBackground(false, _focused);
            }
            break;
        default:
            break;
    }
}

// A debug key: the game sees the device go offline (or back online) without touching the machine's network.
void DesktopWindow::ToggleConnectivity(engine::Engine& engine) {
    auto* device = engine.GetSubsystem<engine::DeviceServices>();
    if (!device) return;
    const bool online = device->internetReachability() != engine::NetworkReachability::NotReachable;
    // Both directions set an override: coming back online means a local network, not whatever the
    // machine really has.
    device->SetReachabilityOverride(online ? engine::NetworkReachability::NotReachable
                                           : engine::NetworkReachability::ViaLocalAreaNetwork);
    engine::Log::Info(online ? "Desktop: connectivity off (F9)" : "Desktop: connectivity on (F9)");
}

// A request to quit only marks the result; the queue is still emptied and the size refreshed
// before returning false.
bool DesktopWindow::PumpEvents(engine::Engine& engine) {
    bool open = true;
    SDL_Event event;
    // SDL counts y downwards from the top and the engine upwards from the bottom: at scale 1 and
    // height 1080, y = 80 becomes 1000. The point is also kept in _pointer, for ReleasePointer().
    auto mousePoint = [&](int x, int y) {
        _pointer = {static_cast<float>(x) * _pointScale,
                    static_cast<float>(_height) - static_cast<float>(y) * _pointScale};
        return _pointer;
    };
    // Touch positions are fractions of the window, so the point scale plays no part: (0.25, 0.25)
    // in 1920 x 1080 becomes (480, 810).
    auto fingerPoint = [&](float x, float y) {
        _pointer = {x * static_cast<float>(_width), (1.0f - y) * static_cast<float>(_height)};
        return _pointer;
    };
    while (SDL_PollEvent(&event) != 0) {
        // The overlay sees every event; it keeps input it uses from the game, never quitting or window changes.
        const bool taken = events.rawEvent && events.rawEvent(&event);
        if (taken && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) continue;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                open = false;
                break;
            // A phone's app lifecycle. Sent away, the app loses the focus and is paused at once (SDL then holds
            // the thread until the app comes back, so no frame runs meanwhile); back in front, the pause ends
            // and the focus returns. The first frame back measures the whole time away as real time.
            case SDL_APP_WILLENTERBACKGROUND:
                ReleasePointer();
                // This clears _focused directly, so a FOCUS_LOST arriving afterwards finds nothing
                // changed in SetFocus() and does not report the loss again.
                SetBackground(true, false);
                if (events.focusChanged) events.focusChanged(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false, true);
                if (events.focusChanged) events.focusChanged(true);
                break;
            case SDL_APP_LOWMEMORY:
                if (events.lowMemory) events.lowMemory();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(&event, engine);
                break;
            case SDL_KEYDOWN:
                // Key repeats are dropped, or holding F11 would keep switching in and out of full
                // screen.
                if (event.key.repeat != 0) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                    engine::Input::InjectBack();
                if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                    (event.key.keysym.mod & KMOD_ALT) != 0) {
                    ToggleFullscreen();
                }
                if (event.key.keysym.sym == SDLK_F9) ToggleConnectivity(engine);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // While a finger holds the pointer the mouse may not press, so the engine never
                // gets two presses for one pointer.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _finger >= 0)
                    break;
                _mouseDown = true;
                engine::Input::InjectPointer(engine::PointerAction::Down, mousePoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release without a known press is dropped, for instance when ReleasePointer()
                // has already ended that press on loss of focus.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown)
                    break;
                _mouseDown = false;
                engine::Input::InjectPointer(engine::PointerAction::Up, mousePoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Moves are passed on with no button held too; only a finger in charge of the
                // pointer blocks them.
                if (event.motion.which == SDL_TOUCH_MOUSEID || _finger >= 0) break;
                engine::Input::InjectPointer(engine::PointerAction::Move, mousePoint(event.motion.x, event.motion.y));
                break;
            case SDL_FINGERDOWN:
                // The first finger down is the pointer until it lifts; others are ignored, as on a phone.
                if (_finger >= 0 || _mouseDown) break;
                _finger = static_cast<long long>(event.tfinger.fingerId);
                engine::Input::InjectPointer(engine::PointerAction::Down,
                                             fingerPoint(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (static_cast<long long>(event.tfinger.fingerId) != _finger) break;
                engine::Input::InjectPointer(engine::PointerAction::Move,
                                             fingerPoint(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (static_cast<long long>(event.tfinger.fingerId) != _finger) break;
                _finger = -1;
                engine::Input::InjectPointer(engine::PointerAction::Up, fingerPoint(event.tfinger.x, event.tfinger.y));
                break;
            default:
                break;
        }
    }
    // Full-screen switches and display changes may resize without an event reaching us first.
    const int oldWidth = _width, oldHeight = _height;
    // The engine's own size is compared as well as the old one, so an engine that starts with a
    // different screen size is corrected by the first pump.
    RefreshSize();
    if ((oldWidth != _width || oldHeight != _height || engine.screenWidth() != _width ||
         engine.screenHeight() != _height)) {
        engine.SetScreenSize(_width, _height);
    }
    return open;
}

void DesktopWindow::WaitForEvent(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so the next PumpEvents() still
    // handles it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void DesktopWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace desktop
