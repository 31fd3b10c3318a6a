/*
 * Scales each axis's speed by the unscaled frame time, and leaves the transform untouched when all
 * three speeds are zero.
 */
#include "game/world/RotateAroundLoop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void rotateAroundLoop::Update() {
    const float r = engine::Time::unscaledDeltaTime();
    if (SpeedX != 0.0f || SpeedY != 0.0f || SpeedZ != 0.0f) transform().Rotate({SpeedX * r, SpeedY * r, SpeedZ * r});
}

}  // namespace game
