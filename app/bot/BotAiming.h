#pragma once
// BotAiming: the arithmetic of the autoplay bot's finger. It turns "where the view looks" and "where the
// target is" into the angles still to turn, and those angles into one frame's drag on the touch surface, with
// the length of each drag bounded the way a thumb is. The rifle turns on a yaw-then-pitch gimbal without roll,
// so heading (about +Y) and elevation (above the horizontal) are the two angles that matter. Pure functions:
// no engine state, no ownership.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game::bot {

// Two aim angles in degrees: yaw positive to the right (clockwise seen from above, 0 along +Z), pitchUp
// positive above the horizontal.
struct AimAngles {
    float yaw = 0.0f;
    float pitchUp = 0.0f;
};

// Heading and elevation of a direction (need not be unit length); zero for a zero vector.
AimAngles DirectionAngles(engine::Vector3 direction);

// The turn from `viewForward` to `toTarget`: yaw wrapped to -180..180, pitchUp difference of elevations.
AimAngles AngularError(engine::Vector3 viewForward, engine::Vector3 toTarget);

// One frame's drag for `remaining` degrees at `sensitivity` degrees per pixel (> 0): x right turns right,
// y up raises the view. `gain` (0..1] takes that share of the remaining turn; the result is at most
// `maxPixels` (> 0) long, direction kept. Zero for a non-positive sensitivity or maxPixels.
engine::Vector2 DragStep(AimAngles remaining, float sensitivity, float gain, float maxPixels);

// A point moved by `delta` and kept `margin` pixels inside a width x height screen.
engine::Vector2 KeepOnScreen(engine::Vector2 point, engine::Vector2 delta, int width, int height, float margin);

}  // namespace game::bot
