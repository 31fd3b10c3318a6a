#pragma once
// TacEnemyHitbox: one hit zone of an enemy, on one body segment next to that segment's collider. It knows its
// EnemyBodyPart and hands every hit to the enemy's single TacEnemyHealth (bullets, blasts) or asks it for a kill
// prediction (the fire control). Without a health component it ignores hits and predicts no death.
//
// Ownership: references only; the health sits on the enemy's root, the rigid body on this segment.
// GetEssentials fills what a template builder left empty (health from the enemy's root, the segment's body,
// a flesh surface marker), standing in for the authoring tool's set-up action.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/EnemyBodyPart.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TacEnemyHealth;

class TacEnemyHitbox final : public engine::Behaviour, public IEnemyHitZone {
public:
    TacEnemyHitbox() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<TacEnemyHealth> health;
    engine::Ref<engine::Rigidbody> rigidbody;  // the segment's own body, reported with each hit (may be empty)
    EnemyBodyPart bodyPart = EnemyBodyPart::Head;

    // With a health component: its ApplyDamage for this zone's part and body; otherwise nothing.
    void ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                     float distanceToShooter, bool isExplosiveDamage) override;
    // False without a health component, else the health's prediction for this zone's part.
    bool WillDieFromDamage(float baseDamage, bool willBeCinematicShot) const override;

    // Fills an empty `health` from the nearest enemy root above (inactive objects included), an empty
    // `rigidbody` from this object, and adds an EnemyFlesh surface marker unless the object has one.
    void GetEssentials();
};

}  // namespace game
