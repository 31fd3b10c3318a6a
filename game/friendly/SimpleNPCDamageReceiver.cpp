/*
 * Takes damage from the hit zones, scales it by body part and, when health runs out, passes the
 * death to the ragdoll and then to the escape controller. The dead flag makes that happen once.
 */
#include "game/friendly/SimpleNPCDamageReceiver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/enemy/damage/TacEnemyRagdollController.h"
#include "game/friendly/SimpleNPCSequentialEscape.h"

namespace game {

void SimpleNPCDamageReceiver::Awake() {
    // An unset or negative value starts at the maximum, and a larger one is cut to it: with a
    // maximum of 100, 0 and 150 both give 100.
    if (currentHealth < 0.0f || currentHealth == 0.0f)
        currentHealth = maxHealth;
    else
        currentHealth = std::min(currentHealth, maxHealth);
    if (!npcController)
        npcController = engine::Ref<SimpleNPCSequentialEscape>(gameObject().GetComponent<SimpleNPCSequentialEscape>());
    if (!ragdollController)
        ragdollController =
            engine::Ref<TacEnemyRagdollController>(gameObject().GetComponent<TacEnemyRagdollController>());
}

float SimpleNPCDamageReceiver::MultiplierFor(EnemyBodyPart bodyPart) const {
    const int part = static_cast<int>(bodyPart);
    if (bodyPart == EnemyBodyPart::Head) return headMultiplier;
    if (bodyPart == EnemyBodyPart::Chest) return chestMultiplier;
    if (bodyPart == EnemyBodyPart::Hips) return hipsMultiplier;
    // The range test relies on the arm and leg values lying together in EnemyBodyPart, between
    // these two ends.
    if (part >= static_cast<int>(EnemyBodyPart::LeftUpperArm) && part <= static_cast<int>(EnemyBodyPart::RightLowerLeg))
        return limbMultiplier;
    return 1.0f;
}

void SimpleNPCDamageReceiver::ApplyDamage(float baseDamage, EnemyBodyPart bodyPart, engine::Vector3 hitPoint,
                                          engine::Vector3 bulletDirection, float distanceToShooter,
                                          engine::Ref<engine::Rigidbody> hitRigidbody) {
    if (_isDead) return;
    // A one-shot kill deals exactly the health left, whatever the base damage. Otherwise 30 to the
    // head at multiplier 2 takes 60: 100 falls to 40, and a second such hit gives -20, stored as
    // 0, and kills.
    const float damage = oneShotKill ? currentHealth : baseDamage * MultiplierFor(bodyPart);
    const float left = currentHealth - damage;
    currentHealth = left > 0.0f ? left : 0.0f;
    if (left > 0.0f) return;
    _isDead = true;
    if (TacEnemyRagdollController* ragdoll = ragdollController.Get())
        ragdoll->EnableRagdoll(bulletDirection, hitRigidbody, distanceToShooter, hitPoint, bodyPart);
    if (SimpleNPCSequentialEscape* npc = npcController.Get()) npc->OnKilledByPlayer();
}

}  // namespace game
