#pragma once
// Where an indicator widget goes on the screen: the visible area (the device's safe area less paddings, in
// screen pixels, origin bottom left), and for one projected point (screen x, y and signed depth) whether it is on
// screen, the widget's screen point and the direction the widget shows. A point behind the camera is mirrored
// through the centre (its projection comes out mirrored), so its arrow points the way the player must turn, and
// it is always an edge arrow. Pure functions, shared by the enemy and the friendly indicators.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

struct IndicatorPadding {
    float horizontalPaddingPercent = 0.05f;  // of the smaller screen side
    float topPaddingPercent = 0.1f;
    float bottomPaddingPercent = 0.06f;
    float minimumPadding = 24.0f;  // px, the least of each padding
};

struct IndicatorBounds {
    float leftLimit = 0.0f, rightLimit = 0.0f, bottomLimit = 0.0f, topLimit = 0.0f;  // px
    engine::Vector2 Center() const { return {(leftLimit + rightLimit) / 2.0f, (bottomLimit + topLimit) / 2.0f}; }
    // Inclusive.
    bool Contains(engine::Vector2 p) const {
        return p.x >= leftLimit && p.x <= rightLimit && p.y >= bottomLimit && p.y <= topLimit;
    }
};

struct IndicatorPlacement {
    bool onScreen = false;
    engine::Vector2 screenPoint;  // where the widget goes, px
    engine::Vector2 direction;    // on screen: from the centre, not normalised; off screen: unit
};

// `area` is the safe area (or the whole screen), `screen` the screen size in px.
IndicatorBounds ComputeIndicatorBounds(engine::Rect area, engine::Vector2 screen, const IndicatorPadding& padding);
// The point on the rectangle's edge along `direction` from `center`, clamped into the limits.
engine::Vector2 ClampedScreenPosition(const IndicatorBounds& bounds, engine::Vector2 center, engine::Vector2 direction);
// `projected`: screen x, y (px) and depth (negative behind the camera).
IndicatorPlacement PlaceIndicator(engine::Vector3 projected, const IndicatorBounds& bounds);

}  // namespace game
