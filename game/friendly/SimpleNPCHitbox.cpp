/*
 * Forwards a hit on one collider to the shared damage receiver, adding the zone's body part and
 * rigidbody so that the receiver can pick a multiplier and pass the struck body to the ragdoll.
 */
#include "game/friendly/SimpleNPCHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/friendly/SimpleNPCDamageReceiver.h"

namespace game {

void SimpleNPCHitbox::Awake() {
    if (!damageReceiver)
        damageReceiver =
            engine::Ref<SimpleNPCDamageReceiver>(gameObject().GetComponentInParent<SimpleNPCDamageReceiver>());
    // Looked up on this object only, unlike the receiver.
    if (!hitRigidbody) hitRigidbody = engine::Ref<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>());
}

void SimpleNPCHitbox::ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                                  float distanceToShooter) {
    if (SimpleNPCDamageReceiver* receiver = damageReceiver.Get())
        receiver->ApplyDamage(baseDamage, bodyPart, hitPoint, bulletDirection, distanceToShooter, hitRigidbody);
}

}  // namespace game
