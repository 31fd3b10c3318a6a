#pragma once
// WindowPlacement: where the window was and how big, remembered in the preference store between runs, and
// the rule that turns a remembered placement into one that fits the displays there are now (a monitor may
// have gone, or become smaller). The keys are the desktop's own; the game never reads them.

#include <optional>
#include <vector>

namespace desktop {

struct WindowPlacement {
    int x = 0, y = 0;           // window points, top left of the client area
    int width = 0, height = 0;  // window points
    bool fullscreen = false;
};

struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;  // usable bounds, window points
};

// Preference keys.
inline constexpr const char* WindowXKey = "DESKTOP_WINDOW_X";
inline constexpr const char* WindowYKey = "DESKTOP_WINDOW_Y";
inline constexpr const char* WindowWidthKey = "DESKTOP_WINDOW_WIDTH";
inline constexpr const char* WindowHeightKey = "DESKTOP_WINDOW_HEIGHT";
inline constexpr const char* WindowFullscreenKey = "DESKTOP_WINDOW_FULLSCREEN";

// The placement in the current preference store; nothing when none was saved or it is unusable (sizes < 64).
std::optional<WindowPlacement> LoadWindowPlacement();
void SaveWindowPlacement(const WindowPlacement& placement);

// The saved placement made to fit `displays`: its size shrunk to the largest display, and its position kept
// only when the window's top edge lies on one of them (otherwise nothing: the caller centres the window).
struct FittedPlacement {
    int width = 0, height = 0;
    std::optional<int> x, y;
    bool fullscreen = false;
};
FittedPlacement FitWindowPlacement(const WindowPlacement& saved, const std::vector<DisplayArea>& displays);

}  // namespace desktop
