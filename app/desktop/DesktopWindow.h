#pragma once
// DesktopWindow: the game's window over SDL2, with an OpenGL 3.3 core context or, as a phone has, an OpenGL
// ES 3.0 one (functions through libepoxy either way, GlHeaders.h), and the platform events of one frame: the mouse
// (left button) and the first finger of a touch screen as the one pointer, Escape and a phone's back button as the back
// key, F11 and Alt+Enter between windowed and full-screen desktop, resizes into the engine's screen size, focus,
// minimising and quitting as the app's focus and pause (the game is paused while the window is minimised or has lost
// the focus), and a phone's app lifecycle: sent to the background and back as focus and pause, low memory to the device
// services, termination as quitting. Screen points are drawable pixels with the origin at the bottom left, as the
// engine counts them (high-DPI windows scale the mouse's window points).
//
// SDL's invisible drivers (offscreen, dummy) are refused unless SDL_VIDEODRIVER names them: without a
// display the program says so instead of running unseen. Vsync is asked for as adaptive first, then plain;
// when the driver refuses both, frameCapHz() is the display's rate, for the caller to pace its frames.
//
// One window per process, made before the Engine and closed after it (the GL context outlives every GL
// object). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/WindowPlacement.h"

#include "engine/math/Vector2.h"

struct SDL_Window;

namespace engine {
class Engine;
}

namespace desktop {

struct WindowSettings {
    std::string title = "Sniper";
    int width = 1920;  // drawable px asked for; shrunk (aspect kept) to fit the display's usable area
    int height = 1080;
    bool vsync = true;    // wait for the display between frames
    bool hidden = false;  // tests and benchmarks: a window that is never shown
    // An OpenGL ES 3.0 context (a phone's) instead of 3.3 core.
    bool gles = false;
    // Made hidden, shown by Show() once placed (the program restores the saved placement first).
    bool showLater = false;
};

// How presentation waits for the display.
enum class SwapMode { Adaptive, Vsync, Refused, Off };

// What the window tells the app besides input.
struct WindowEvents {
    std::function<void(bool hasFocus)> focusChanged;
    std::function<void(bool paused)> pauseChanged;  // minimised or focus lost / back
    std::function<void()> placementChanged;         // moved, resized, into or out of full screen
    std::function<void()> lowMemory;                // the system asks the app to free memory
    // Every SDL event before the window handles it (the developer overlay); true keeps it from the game.
    std::function<bool(const void* sdlEvent)> rawEvent;
};

class DesktopWindow {
public:
    // Opens the window and its context; null, with a one-line reason in `error`, when there is no display
    // or no context of the kind asked for.
    static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Reads every pending event, hands input to the current Engine (engine::Input) and size changes to
    // `engine`. False once the window was closed (or the system asked to quit).
    bool PumpEvents(engine::Engine& engine);
    // Blocks up to `milliseconds` for the next event (while minimised nothing is drawn).
    void WaitForEvent(int milliseconds);
    void Swap();

    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    void ToggleConnectivity(engine::Engine& engine);
    bool fullscreen() const { return _fullscreen; }
    bool minimized() const { return _minimized; }
    bool focused() const { return _focused; }
    // Minimised or without the focus: the game does not run.
    bool backgrounded() const { return _minimized || !_focused; }

    // The windowed placement (kept while in full screen), and the displays' usable areas.
    WindowPlacement placement() const;
    std::vector<DisplayArea> Displays() const;
    void ApplyPlacement(const FittedPlacement& placement);
    // Shows a window made with showLater.
    void Show();

    SwapMode swapMode() const { return _swapMode; }
    // The display's refresh rate in Hz (60 when the driver does not say).
    int refreshRate() const;
    // The density of the display the window is on, dots per inch; none when the driver does not say.
    std::optional<float> displayDpi() const;
    // Frames per second the caller keeps to: the refresh rate when vsync was refused, else 0 (no cap).
    double frameCapHz() const;
    SDL_Window* sdlWindow() const { return _window; }
    void* glContext() const { return _context; }
    // Drawable size in px (what the engine's screen is).
    int width() const { return _width; }
    int height() const { return _height; }
    // The OpenGL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)"), for logs.
    const std::string& glRenderer() const { return _glRenderer; }
    // The context is OpenGL ES (3.0 or later), not desktop OpenGL.
    bool gles() const { return _gles; }

    WindowEvents events;

private:
    DesktopWindow() = default;
    void RefreshSize();
    void HandleWindowEvent(const void* sdlEvent, engine::Engine& engine);
    void SetFocus(bool focused);
    void ReleasePointer();
    void SetBackground(bool minimized, bool focused);
    void RememberWindowed();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    int _width = 0, _height = 0;
    float _pointScale = 1.0f;  // drawable px per window point
    bool _fullscreen = false;
    bool _minimized = false;
    bool _focused = true;
    bool _vsyncWanted = true;
    SwapMode _swapMode = SwapMode::Off;
    WindowPlacement _windowed;  // the last windowed placement
    bool _mouseDown = false;
    long long _finger = -1;    // the touch that drives the pointer, -1 when none
    engine::Vector2 _pointer;  // where the pointer was last sent, screen px
    std::string _glRenderer;
    bool _gles = false;
};

}  // namespace desktop
