#pragma once
// Tween shortcuts for a Transform: world and local position, rotation (shortest arc, or local Euler angles
// for turns of more than half a circle) and local scale. Each reads its start value when the tween starts,
// targets the transform (so the tween ends quietly when the object is destroyed) and runs in the current
// Engine's TweenSystem. Settings as in Tween.h; link the tween to another object through settings.link.

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenSystem.h"

namespace engine::Tweens {

// World position in metres.
Tween Position(Transform& transform, Vector3 to, float duration, const TweenSettings& settings = {});
Tween LocalPosition(Transform& transform, Vector3 to, float duration, const TweenSettings& settings = {});
// World / local rotation along the shorter arc.
Tween Rotation(Transform& transform, Quaternion to, float duration, const TweenSettings& settings = {});
Tween LocalRotation(Transform& transform, Quaternion to, float duration, const TweenSettings& settings = {});
// Local Euler angles in degrees, interpolated per axis: (0, 0, 0) to (0, 720, 0) turns twice.
Tween LocalEulerAngles(Transform& transform, Vector3 toDegrees, float duration, const TweenSettings& settings = {});
Tween LocalScale(Transform& transform, Vector3 to, float duration, const TweenSettings& settings = {});
Tween LocalScale(Transform& transform, float uniform, float duration, const TweenSettings& settings = {});

}  // namespace engine::Tweens
