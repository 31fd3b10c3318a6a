#pragma once
// TacEnemyMissionTuning: how hard one enemy type fights in each mission. The type's data lists tiers, each from
// a mission number on; on the enemy's first frame the tier of the level's mission (the last tier whose
// fromMission is at or below it) replaces the enemy's combat rhythm and its weapon's burst, aim and damage.
// Without a tier for the mission, or outside a level, the template's own values stay.
//
// Sits on the enemy's root beside TacEnemy and TacEnemyWeapon; both are looked up on the same object, and a
// missing one is skipped.

#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

struct TacEnemyMissionTier {
    int fromMission = 1;                // 1..: the tier holds from this mission on
    float combatHideDuration = 2.5f;    // s behind cover between attacks
    float combatExposeDuration = 2.2f;  // s, the shortest attacking phase
    float fireRate = 8.0f;              // shots per second
    int minBulletsPerBurst = 3;
    int maxBulletsPerBurst = 6;
    float bulletDamage = 8.0f;     // per bullet
    float inaccuracyAngle = 2.5f;  // degrees
};

class TacEnemyMissionTuning final : public engine::Behaviour {
public:
    TacEnemyMissionTuning() : Behaviour(engine::FrameHooks::None) {}

    std::vector<TacEnemyMissionTier> tiers;  // by fromMission, ascending

    // The tier that holds in `mission`, or nullptr when every tier starts later.
    const TacEnemyMissionTier* TierFor(int mission) const;
    // Applies the tier of `mission` to the enemy and its weapon on this object; false when no tier holds.
    bool Apply(int mission);

protected:
    void Start() override;
};

}  // namespace game
