#pragma once
// WeaponIdleSway: a slow breathing motion of the rifle's view. After every frame's updates it raises and
// tilts SwayToObject around its rest pose by sin(2π × breathFrequency × game time): fully while the scope is
// down, by scopedMultiplier while it is raised. The scoped multiplier is decided when the rifle is created
// from the remote switch (GlobalConstant useIdleSway) and the level it starts from; at 0 the scoped view
// holds still in its rest pose, as the whole view does with the reduce-motion setting on. SwayToObject, the scope and
// the controller are rifle objects (borrowed, checked).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class ScopeZoomController;
class SniperController;

class WeaponIdleSway final : public engine::Behaviour {
public:
    static constexpr float kEnabledScopedMultiplier = 0.1f;

    WeaponIdleSway() : Behaviour(engine::FrameHooks::LateUpdate) {}

    float breathPosAmplitude = 0.003f;  // metres
    float breathRotAmplitude = 0.25f;   // degrees
    float breathFrequency = 0.9f;       // per second
    float scopedMultiplier = 0.15f;     // 0..1, replaced when created
    engine::Ref<engine::Transform> SwayToObject;
    engine::Ref<ScopeZoomController> scopeZoomController;
    engine::Ref<SniperController> sniperController;

    // 0.1 when sway is on remotely and startFrom <= globalLevel, otherwise 0.
    static float ScopedMultiplierFor(bool useIdleSway, float startFrom, int globalLevel);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 _startLocalPos;
    engine::Quaternion _startLocalRot;
};

}  // namespace game
