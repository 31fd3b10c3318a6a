/*
 * Moves the view on a sine wave around a rest pose captured in Awake. Each LateUpdate picks a
 * strength from the reduce-motion setting and the scope state, then writes a pose computed from
 * the rest pose, not from the previous frame, so the motion cannot drift.
 */
#include "game/rifle/WeaponIdleSway.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/context/LevelContext.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/state/AccessibilitySettings.h"
#include "game/state/GlobalConstant.h"

namespace game {

// The start level itself counts: startFrom 5 gives 0 on level 4 and 0.1 on level 5.
float WeaponIdleSway::ScopedMultiplierFor(bool useIdleSway, float startFrom, int globalLevel) {
    return useIdleSway && startFrom <= static_cast<float>(globalLevel) ? kEnabledScopedMultiplier : 0.0f;
}

void WeaponIdleSway::Awake() {
    if (engine::Transform* sway = SwayToObject.Get()) {
        _startLocalPos = sway->localPosition();
        _startLocalRot = sway->localRotation();
    }
    // Without a controller or context the level stays 0, so scoped sway then needs a startFrom of
    // 0 or less.
    int globalLevel = 0;
    if (const SniperController* controller = sniperController.Get()) {
        if (const LevelContext* context = controller->gameplayHandler.Get()) globalLevel = context->GlobalLevel();
    }
    const GlobalConstant& tunables = GlobalConstant::Current();
    scopedMultiplier = ScopedMultiplierFor(tunables.useIdleSway, tunables.idleSwayStartFrom, globalLevel);
}

void WeaponIdleSway::LateUpdate() {
    engine::Transform* sway = SwayToObject.Get();
    if (sway == nullptr) return;
    const ScopeZoomController* scope = scopeZoomController.Get();
    const bool scoped = scope != nullptr && scope->IsScoped();
    const float multiplier = AccessibilitySettings::ReduceMotion() ? 0.0f : scoped ? scopedMultiplier : 1.0f;
    // The rest pose is written even when still, otherwise the view would freeze at whatever point
    // of the breath it had reached.
    if (multiplier <= 0.0f) {
        sway->SetLocalPositionAndRotation(_startLocalPos, _startLocalRot);
        return;
    }
    // At 0.9 breaths per second the first peak comes after about 0.28 s: 3 mm up and 0.25 degrees
    // of tilt at full strength, a tenth of that at a scoped multiplier of 0.1.
    const float s = std::sin(2.0f * engine::Mathf::PI * breathFrequency * engine::Time::time());
    const engine::Vector3 position = _startLocalPos + engine::Vector3::Up() * (multiplier * s * breathPosAmplitude);
    const engine::Quaternion tilt =
        engine::Quaternion::AngleAxis(multiplier * s * breathRotAmplitude, engine::Vector3::Right());
    sway->SetLocalPositionAndRotation(position, _startLocalRot * tilt);
}

}  // namespace game
