#pragma once
// EnemyActionCamTarget: whether an enemy may be filmed by the bullet camera. On the enemy's root (the fire
// controller looks it up on the struck collider or above it). A yes starts a cooldown of game time; below a
// triggerChance of 1 some shots are refused at random (the Engine's random source).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rifle/IActionCamTarget.h"

namespace engine {
class Transform;
}

namespace game {

class TacEnemy;

class EnemyActionCamTarget final : public engine::Behaviour, public IActionCamTarget {
public:
    EnemyActionCamTarget() : Behaviour(engine::FrameHooks::None) {}

    bool allowActionCam = true;
    engine::Ref<TacEnemy> enemy;                // filled when created if unset: the enemy on this object or above
    engine::Ref<engine::Transform> focusPoint;  // the chest, say; none: the enemy's own transform
    float triggerChance = 1.0f;                 // 0..1
    float cooldown = 0.75f;                     // s of game time after a yes

    bool AllowActionCam() override;
    engine::Transform* FocusPoint() override;
    float currentHealth() const override;
    bool BossStatus() const override;

protected:
    void Awake() override;

private:
    float _last = -999.0f;  // game time of the last yes
};

}  // namespace game
