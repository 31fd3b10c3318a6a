#pragma once
// The enemy's shared configuration data assets: alert, cover, injured, patrol and roll tuning. Each is a JSON
// file under assets/enemies/<kind>/, loaded once through engine::Assets and shared by pointer by every enemy
// that names it (an enemy template holds the pointers). Loading enforces the authored ranges: a value outside
// its range is reported with file and field and the default is used.
//
// The alert asset is corrected in memory when an enemy is created (see TacEnemy): a buffer size below 1 and a
// spread interval or move threshold below 0.05 are raised, so every enemy sharing the asset sees the
// corrected value.

#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"

namespace game {

struct TacEnemyAlertConfig {
    float alertDuration = 2.0f;              // s in the alert state before deciding the next state
    float alertRadius = 5.0f;                // m: a bullet impact this close alerts the enemy
    bool canSpreadAlert = true;              // an alerted enemy alerts its neighbours
    float alertSpreadRadius = 6.0f;          // m, radius of the neighbour search
    float alertSpreadCheckInterval = 0.25f;  // s between spreads while moving (raised to 0.05)
    float alertSpreadMoveThreshold = 0.75f;  // m moved since the last spread before spreading again (raised to 0.05)
    int alertBufferSize = 16;                // distinct neighbours one search reaches (raised to 1)
    std::vector<std::string> enemyMask{"Enemy"};  // layer names searched for neighbours
};

struct TacEnemyCoverConfig {
    float coverMoveSpeed = 3.5f;        // m/s running to a cover
    float coverRotationSpeed = 360.0f;  // degrees/s
    float coverReachedDistance = 0.2f;  // m, added to the agent's stopping distance
    bool canSwitchCover = false;        // move to another cover after each combat phase
    float coverSwitchInterval = 3.0f;   // s; authored, no behaviour
};

struct TacEnemyInjuredConfig {
    float knockDownDuration = 1.5f;             // s on the ground
    float standUpDuration = 1.0f;               // s getting up
    float injuredCoverSpeedMultiplier = 0.65f;  // limping speed = coverMoveSpeed x this
};

struct TacEnemyPatrolConfig {
    bool startWithPatrol = false;        // the resting start state is patrol instead of idle
    float patrolSpeed = 2.0f;            // m/s
    float patrolRotationSpeed = 180.0f;  // degrees/s
    float pointReachedDistance = 0.1f;   // m, added to the agent's stopping distance
    float patrolWaitTime = 1.0f;         // s at each point
};

struct TacEnemyRollConfig {
    bool canRollWhileSwitching = true;
    float rollChance = 0.5f;           // 0..1
    float rollDuration = 0.6f;         // s
    float rollTriggerProgress = 0.5f;  // 0.1..0.9, fraction of the run after which the roll is tried
};

// The files every enemy template starts from.
inline constexpr const char* kDefaultAlertConfigPath = "enemies/alert/default.json";
inline constexpr const char* kDefaultCoverConfigPath = "enemies/cover/default.json";
inline constexpr const char* kSwitchingCoverConfigPath = "enemies/cover/switching.json";
inline constexpr const char* kDefaultInjuredConfigPath = "enemies/injured/default.json";
inline constexpr const char* kDefaultPatrolConfigPath = "enemies/patrol/default.json";
inline constexpr const char* kPatrollingPatrolConfigPath = "enemies/patrol/patrolling.json";
inline constexpr const char* kDefaultRollConfigPath = "enemies/roll/default.json";

// Declares the five config folders to the data check (engine::Assets::Register).
void RegisterEnemyConfigAssetChecks();

}  // namespace game

template <>
struct engine::AssetSchema<game::TacEnemyAlertConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyAlertConfig>& f) {
        using C = game::TacEnemyAlertConfig;
        f.Field("alertDuration", &C::alertDuration).Min(0);
        f.Field("alertRadius", &C::alertRadius).Min(0);
        f.Field("canSpreadAlert", &C::canSpreadAlert);
        f.Field("alertSpreadRadius", &C::alertSpreadRadius).Min(0);
        f.Field("alertSpreadCheckInterval", &C::alertSpreadCheckInterval);
        f.Field("alertSpreadMoveThreshold", &C::alertSpreadMoveThreshold);
        f.Field("alertBufferSize", &C::alertBufferSize).Max(1024);
        f.Field("enemyMask", &C::enemyMask);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyCoverConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyCoverConfig>& f) {
        using C = game::TacEnemyCoverConfig;
        f.Field("coverMoveSpeed", &C::coverMoveSpeed).Min(0);
        f.Field("coverRotationSpeed", &C::coverRotationSpeed).Min(0);
        f.Field("coverReachedDistance", &C::coverReachedDistance).Min(0);
        f.Field("canSwitchCover", &C::canSwitchCover);
        f.Field("coverSwitchInterval", &C::coverSwitchInterval).Min(0);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyInjuredConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyInjuredConfig>& f) {
        using C = game::TacEnemyInjuredConfig;
        f.Field("knockDownDuration", &C::knockDownDuration).Min(0);
        f.Field("standUpDuration", &C::standUpDuration).Min(0);
        f.Field("injuredCoverSpeedMultiplier", &C::injuredCoverSpeedMultiplier).Min(0);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyPatrolConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyPatrolConfig>& f) {
        using C = game::TacEnemyPatrolConfig;
        f.Field("startWithPatrol", &C::startWithPatrol);
        f.Field("patrolSpeed", &C::patrolSpeed).Min(0);
        f.Field("patrolRotationSpeed", &C::patrolRotationSpeed).Min(0);
        f.Field("pointReachedDistance", &C::pointReachedDistance).Min(0);
        f.Field("patrolWaitTime", &C::patrolWaitTime).Min(0);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyRollConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyRollConfig>& f) {
        using C = game::TacEnemyRollConfig;
        f.Field("canRollWhileSwitching", &C::canRollWhileSwitching);
        f.Field("rollChance", &C::rollChance).Min(0).Max(1);
        f.Field("rollDuration", &C::rollDuration).Min(0);
        f.Field("rollTriggerProgress", &C::rollTriggerProgress).Min(0.1).Max(0.9);
    }
};
