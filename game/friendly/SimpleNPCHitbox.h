#pragma once
// SimpleNPCHitbox: one hit zone of the captive, on a collider of the character layer so the player's bullet
// records it and blasts find it. It hands the damage to the receiver above it (searched on its own object and
// its ancestors when unassigned); without one it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/EnemyBodyPart.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SimpleNPCDamageReceiver;

class SimpleNPCHitbox final : public engine::Behaviour, public INpcHitZone {
public:
    SimpleNPCHitbox() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<SimpleNPCDamageReceiver> damageReceiver;
    engine::Ref<engine::Rigidbody> hitRigidbody;  // the zone's own when unset
    EnemyBodyPart bodyPart = EnemyBodyPart::Chest;
    EnemyBodyPart BodyPart() const { return bodyPart; }

    void ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                     float distanceToShooter) override;

protected:
    void Awake() override;
};

}  // namespace game
