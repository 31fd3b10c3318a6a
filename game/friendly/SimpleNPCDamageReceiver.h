#pragma once
// SimpleNPCDamageReceiver: the captive's health. Her hit zones (SimpleNPCHitbox) hand it the player's bullet and
// blasts; with oneShotKill any hit kills, otherwise the body part's multiplier applies. At 0 she dies once: the
// ragdoll (when one is assigned) takes the body and her escape controller is told (OnKilledByPlayer); either
// may be missing and is then skipped.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/EnemyBodyPart.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SimpleNPCSequentialEscape;
class TacEnemyRagdollController;

class SimpleNPCDamageReceiver final : public engine::Behaviour {
public:
    SimpleNPCDamageReceiver() : Behaviour(engine::FrameHooks::None) {}

    float maxHealth = 100.0f;
    float currentHealth = 100.0f;
    bool oneShotKill = true;
    float headMultiplier = 2.0f;
    float chestMultiplier = 1.0f;
    float hipsMultiplier = 1.0f;
    float limbMultiplier = 0.5f;                               // arms and legs
    engine::Ref<SimpleNPCSequentialEscape> npcController;      // the same object's when unset
    engine::Ref<TacEnemyRagdollController> ragdollController;  // the same object's when unset

    bool IsDead() const { return _isDead; }
    float CurrentHealth() const { return currentHealth; }
    float MaxHealth() const { return maxHealth; }

    void ApplyDamage(float baseDamage, EnemyBodyPart bodyPart, engine::Vector3 hitPoint,
                     engine::Vector3 bulletDirection, float distanceToShooter,
                     engine::Ref<engine::Rigidbody> hitRigidbody);

protected:
    void Awake() override;

private:
    float MultiplierFor(EnemyBodyPart bodyPart) const;

    bool _isDead = false;
};

}  // namespace game
