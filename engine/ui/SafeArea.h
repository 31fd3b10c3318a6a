#pragma once
// SafeArea: fits its element to the device safe area (the part of the screen without notches and
// rounded corners), so what is placed inside it stays visible (or, with placeInside, places the element by
// its own anchors within the safe area). It drives its own anchors: the element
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
    // Keeps the element's own anchors, size and position, measured from the safe part of its parent (a
    // full-screen rectangle) rather than from all of it: a bar docked at an edge stays a bar, inside the notch.
    bool placeInside() const { return _placeInside; }
    void SetPlaceInside(bool value);

private:
    bool _conformX = true;
    bool _conformY = true;
    bool _coverScreen = false;
    bool _placeInside = false;
};

}  // namespace engine
