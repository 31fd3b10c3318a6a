#pragma once
// Mask and RectMask2D: clip everything below the element to its rectangle, for drawing and for hit
// tests (a point outside the mask never reaches the masked children). Clipping uses the rectangle's
// screen-aligned bounds; nested masks intersect. Mask draws its own graphic only when showMaskGraphic
// is on; RectMask2D draws nothing of its own.

#include "engine/ui/UiBehaviour.h"

namespace engine {

class Mask final : public UiBehaviour {
public:
    Mask() = default;
    bool showMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value);

private:
    bool _showMaskGraphic = true;
};

class RectMask2D final : public UiBehaviour {
public:
    RectMask2D() = default;
};

}  // namespace engine
