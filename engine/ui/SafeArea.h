#pragma once
// SafeArea: fits its element to the device safe area (the part of the screen without notches and
// rounded corners), so what is placed inside it stays visible. It drives its own anchors: the element
// should be a direct child of a full-screen rectangle (the canvas or a stretched panel). The safe area
// itself is UiSystem::SetSafeArea (the desktop and tests set it; by default the whole screen).

#include "engine/ui/UiBehaviour.h"

namespace engine {

class SafeArea final : public UiBehaviour {
public:
    SafeArea() = default;

    // Which edges follow the safe area (the others stay at the parent's edge).
    bool conformX() const { return _conformX; }
    void SetConformX(bool value);
    bool conformY() const { return _conformY; }
    void SetConformY(bool value);
    // Turns it inside out: the element, a direct child of a safe-area element, reaches back out to the whole
    // screen (a panel's shade, a full-screen flash, a layer that places its own markers).
    bool coverScreen() const { return _coverScreen; }
    void SetCoverScreen(bool value);

private:
    bool _conformX = true;
    bool _conformY = true;
    bool _coverScreen = false;
};

}  // namespace engine
