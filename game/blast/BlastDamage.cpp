/*
 * Stateless vector and fall-off helpers, so the blast code can call them per collider in any
 * order.
 */
#include "game/blast/BlastDamage.h"

#include <algorithm>

namespace game::blast {

using engine::Vector3;

Vector3 PushDirection(Vector3 centre, Vector3 target, float upward) {
    const Vector3 offset = target - centre;
    const Vector3 away = offset.Magnitude() < kCentreEpsilon ? Vector3::Up() : offset.Normalized();
    const Vector3 push = away + Vector3::Up() * upward;
    // An `upward` of -1 can cancel a straight-up direction, leaving nothing to normalise.
    return push.Magnitude() > 0.0f ? push.Normalized() : Vector3::Up();
}

float FalloffMultiplier(float distance, float radius, float edgeMultiplier) {
    const float t = radius > 0.0f ? std::clamp(distance / radius, 0.0f, 1.0f) : 1.0f;
    // Radius 5, edge 0.25, distance 2: t is 0.4 and the result 1 - 0.4 × 0.75 = 0.7.
    return 1.0f + t * (edgeMultiplier - 1.0f);
}

}  // namespace game::blast
