/*
 * Stores the window's placement as five integer preferences and reads it back. FitWindowPlacement
 * touches no preferences: it takes a loaded placement and the current displays and returns a size
 * and, where usable, a position. Loading and saving apply the same minimum size, so a placement
 * too small to load never replaces a stored size.
 */
#include "app/desktop/WindowPlacement.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace desktop {

namespace {

constexpr int kSmallest = 64;  // px: anything smaller is a damaged value, not a window anyone wanted

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
    using engine::PlayerPrefs;
    // Width and height decide whether a placement exists at all; the other keys are not checked.
    if (!PlayerPrefs::HasKey(WindowWidthKey) || !PlayerPrefs::HasKey(WindowHeightKey)) return std::nullopt;
    WindowPlacement placement;
    placement.width = PlayerPrefs::GetInt(WindowWidthKey);
    placement.height = PlayerPrefs::GetInt(WindowHeightKey);
    if (placement.width < kSmallest || placement.height < kSmallest) return std::nullopt;
    placement.x = PlayerPrefs::GetInt(WindowXKey);
    placement.y = PlayerPrefs::GetInt(WindowYKey);
    placement.fullscreen = PlayerPrefs::GetInt(WindowFullscreenKey) != 0;
    return placement;
}

void SaveWindowPlacement(const WindowPlacement& placement) {
    using engine::PlayerPrefs;
    PlayerPrefs::Batch batch;
    // Full screen keeps the windowed size and position for the way back.
    if (placement.width >= kSmallest && placement.height >= kSmallest) {
        PlayerPrefs::SetInt(WindowXKey, placement.x);
        PlayerPrefs::SetInt(WindowYKey, placement.y);
        PlayerPrefs::SetInt(WindowWidthKey, placement.width);
        PlayerPrefs::SetInt(WindowHeightKey, placement.height);
    }
    PlayerPrefs::SetInt(WindowFullscreenKey, placement.fullscreen ? 1 : 0);
}

FittedPlacement FitWindowPlacement(const WindowPlacement& saved, const std::vector<DisplayArea>& displays) {
    FittedPlacement fitted;
    fitted.width = saved.width;
    fitted.height = saved.height;
    fitted.fullscreen = saved.fullscreen;
    int widest = 0, tallest = 0;
    for (const DisplayArea& d : displays) {
        widest = std::max(widest, d.width);
        tallest = std::max(tallest, d.height);
    }
    // Without displays the saved size stands. The inner max keeps the upper bound from falling
    // below kSmallest, which std::clamp requires.
    if (widest > 0 && tallest > 0) {
        fitted.width = std::clamp(saved.width, kSmallest, std::max(kSmallest, widest));
        fitted.height = std::clamp(saved.height, kSmallest, std::max(kSmallest, tallest));
    }
    // The title bar must be reachable: the window's top edge, somewhere along its width, on a display.
    for (const DisplayArea& d : displays) {
        const bool topOnDisplay = saved.y >= d.y && saved.y < d.y + d.height;
        // Uses the fitted width, as the window will really be that wide. On a display from x = 0,
        // an 800 wide window at -700 reaches 100 and keeps its position; at -800 it reaches 0 and
        // loses it.
        const bool overlapsAcross = saved.x < d.x + d.width && saved.x + fitted.width > d.x;
        if (topOnDisplay && overlapsAcross) {
            fitted.x = saved.x;
            fitted.y = saved.y;
            break;
        }
    }
    return fitted;
}

}  // namespace desktop
