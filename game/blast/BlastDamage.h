#pragma once
// The shared arithmetic of blast damage: the push direction from a blast centre to a struck collider and the
// fall-off of damage with distance. Used by explosives and destructible props alike.

#include "engine/math/Vector3.h"

namespace game::blast {

// Closer than this (m), a collider counts as at the centre: the direction is straight up.
inline constexpr float kCentreEpsilon = 0.03f;

// Unit direction from `centre` to `target` (straight up when they nearly meet), plus world up × `upward`,
// normalised again.
engine::Vector3 PushDirection(engine::Vector3 centre, engine::Vector3 target, float upward);

// Damage multiplier at `distance` (m) in a blast of `radius` (m): 1 at the centre, `edgeMultiplier` at the
// edge and beyond, linear between. A radius of 0 or less counts everything as at the edge.
float FalloffMultiplier(float distance, float radius, float edgeMultiplier);

}  // namespace game::blast
