/*
 * Keeps the aim as a fixed base plus a limited offset per axis, and lets the two pivots chase the
 * resulting target. HandleInput changes only offsets and targets; Update turns the pivots, and
 * only while a touch is active. Releasing reverses the flow: the offsets are read back from the
 * pivots, so target and view agree when the next touch starts.
 */
#include "game/rifle/WeaponAimController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/context/SniperLevelConfig.h"
#include "game/state/AccessibilitySettings.h"

namespace game {

using engine::Quaternion;
using engine::Mathf::Clamp;

void WeaponAimController::ApplyLevelConfig(const SniperLevelConfig& config) {
    sensitivity = config.aimSensitivity;
    smoothSpeed = config.aimSmoothSpeed;
    // initialAim holds Euler angles, so y is the yaw and x the pitch. Zero offsets make this pose
    // the centre that the limits are measured from.
    baseYaw = targetYaw = config.initialAim.y;
    basePitch = targetPitch = config.initialAim.x;
    yawOffset = 0.0f;
    pitchOffset = 0.0f;
    minYawOffset = config.minYaw;
    maxYawOffset = config.maxYaw;
    minPitchOffset = config.minPitch;
    maxPitchOffset = config.maxPitch;
    if (engine::Transform* yaw = yawPivot.Get()) yaw->SetLocalRotation(Quaternion::Euler(0.0f, targetYaw, 0.0f));
    if (engine::Transform* pitch = pitchPivot.Get())
        pitch->SetLocalRotation(Quaternion::Euler(targetPitch, 0.0f, 0.0f));
}

void WeaponAimController::HandleInput(engine::Vector2 drag) {
    const engine::Vector2 delta = AccessibilitySettings::ShapeAimDrag(drag);
    // The offset is clamped, not the target, so dragging past a limit stores no excess and a drag
    // back responds at once. With sensitivity 0.1, a shaped delta of 50 pixels adds 5 degrees.
    yawOffset = Clamp(yawOffset + delta.x * sensitivity, minYawOffset, maxYawOffset);
    pitchOffset = Clamp(pitchOffset - delta.y * sensitivity, minPitchOffset, maxPitchOffset);
    targetYaw = baseYaw + yawOffset;
    targetPitch = basePitch + pitchOffset;
}

// Wrapping matters because a pivot slightly below zero can read as nearly 360. Base 0 and current
// 357 give -3, where plain subtraction would give 357 and clamp to the wrong limit.
float WeaponAimController::SettledOffset(float base, float current, float minOffset, float maxOffset) {
    return Clamp(engine::Mathf::DeltaAngle(base, current), minOffset, maxOffset);
}

void WeaponAimController::SetTouchActive(bool active) {
    isTouching = active;
    if (active) return;
    // Stop where the smoothing has brought the view: the targets catch up with the pivots, not the reverse.
    if (engine::Transform* yaw = yawPivot.Get()) {
        yawOffset = SettledOffset(baseYaw, yaw->localEulerAngles().y, minYawOffset, maxYawOffset);
        targetYaw = baseYaw + yawOffset;
        yaw->SetLocalRotation(Quaternion::Euler(0.0f, targetYaw, 0.0f));
    }
    if (engine::Transform* pitch = pitchPivot.Get()) {
        pitchOffset = SettledOffset(basePitch, pitch->localEulerAngles().x, minPitchOffset, maxPitchOffset);
        targetPitch = basePitch + pitchOffset;
        pitch->SetLocalRotation(Quaternion::Euler(targetPitch, 0.0f, 0.0f));
    }
}

void WeaponAimController::Update() {
    if (!isTouching) return;
    // The cap at 1 keeps a long frame from overshooting: at smoothSpeed 12, a 0.1 s frame gives
    // 1.2 and lands on the target, while a 1/60 s frame covers a fifth of the gap.
    const float t = std::min(engine::Time::deltaTime() * smoothSpeed, 1.0f);
    if (engine::Transform* yaw = yawPivot.Get())
        yaw->SetLocalRotation(Quaternion::Slerp(yaw->localRotation(), Quaternion::Euler(0.0f, targetYaw, 0.0f), t));
    if (engine::Transform* pitch = pitchPivot.Get())
        pitch->SetLocalRotation(
            Quaternion::Slerp(pitch->localRotation(), Quaternion::Euler(targetPitch, 0.0f, 0.0f), t));
}

}  // namespace game
