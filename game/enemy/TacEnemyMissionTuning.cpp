/*
 * Picks the tier for a mission number and copies its values over the public fields of the enemy
 * and weapon on the same object. Start does this once with the level's mission; Apply can also be
 * called directly.
 */
#include "game/enemy/TacEnemyMissionTuning.h"

#include "engine/core/GameObject.h"
#include "game/context/LevelContext.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/weapon/TacEnemyWeapon.h"

namespace game {

// Scans every tier, so the result does not depend on their order; of equal fromMission values the
// later entry wins. With tiers from 1, 3 and 5, mission 4 gets the tier from 3.
const TacEnemyMissionTier* TacEnemyMissionTuning::TierFor(int mission) const {
    const TacEnemyMissionTier* found = nullptr;
    for (const TacEnemyMissionTier& tier : tiers)
        if (tier.fromMission <= mission && (found == nullptr || tier.fromMission >= found->fromMission)) found = &tier;
    return found;
}

bool TacEnemyMissionTuning::Apply(int mission) {
    const TacEnemyMissionTier* tier = TierFor(mission);
    if (tier == nullptr) return false;
    if (auto* enemy = gameObject().GetComponent<TacEnemy>()) {
        enemy->combatHideDuration = tier->combatHideDuration;
        enemy->combatExposeDuration = tier->combatExposeDuration;
    }
    if (auto* weapon = gameObject().GetComponent<TacEnemyWeapon>()) {
        weapon->fireRate = tier->fireRate;
        weapon->minBulletsPerBurst = tier->minBulletsPerBurst;
        weapon->maxBulletsPerBurst = tier->maxBulletsPerBurst;
        weapon->bulletDamage = tier->bulletDamage;
        weapon->inaccuracyAngle = tier->inaccuracyAngle;
    }
    return true;
}

void TacEnemyMissionTuning::Start() {
    const TacEnemy* enemy = gameObject().GetComponent<TacEnemy>();
    const LevelContext* context = enemy != nullptr ? enemy->Context() : LevelContext::Instance.Get();
    // A mission number of 0 or below leaves the fields untouched.
    if (context != nullptr && context->levelInPlay.mission > 0) Apply(context->levelInPlay.mission);
}

}  // namespace game
