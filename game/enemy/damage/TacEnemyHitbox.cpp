/*
 * Passes a hit or a kill question on one body segment to the enemy's shared health, adding the
 * segment's own part and, for a hit, its rigid body.
 */
#include "game/enemy/damage/TacEnemyHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/ballistics/SurfaceTypeProvider.h"
#include "game/enemy/damage/TacEnemyHealth.h"

namespace game {

void TacEnemyHitbox::ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                                 float distanceToShooter, bool isExplosiveDamage) {
    if (TacEnemyHealth* target = health.Get())
        target->ApplyDamage(baseDamage, bodyPart, hitPoint, bulletDirection, distanceToShooter, rigidbody,
                            isExplosiveDamage);
}

bool TacEnemyHitbox::WillDieFromDamage(float baseDamage, bool willBeCinematicShot) const {
    const TacEnemyHealth* target = health.Get();
    return target != nullptr && target->WillDieFromDamage(baseDamage, bodyPart, willBeCinematicShot);
}

// Can run again without harm: references already set are kept, and a surface marker already on the
// object, whatever its type, is neither replaced nor doubled.
void TacEnemyHitbox::GetEssentials() {
    if (!health) health = GetComponentInParent<TacEnemyHealth>(true);
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
    if (GetComponent<SurfaceTypeProvider>() == nullptr)
        gameObject().AddComponent<SurfaceTypeProvider>(SurfaceType::EnemyFlesh);
}

}  // namespace game
