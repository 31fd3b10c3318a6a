#pragma once
// TacEnemyHealthConfig: the authored health of one enemy type (a data asset, shared by pointer by every enemy of
// that type and never written back): the upper bound of its health, whether it is a boss, and the damage factor
// of each body part. TacEnemyRagdollConfig: the authored impulse tuning of a ragdoll; it must be assigned for the
// ragdoll to switch on, but the switch applies no impulse, so its values change nothing.

#include <map>
#include <string>

#include "engine/assets/AssetSchema.h"

namespace game {

struct TacEnemyHealthConfig {
    bool isBossHealth = false;  // never killed outright by the one-shot rules, never injured, reacts to every hit
    float maxHealth = 100.0f;   // upper bound of the health, >= 0
    float headMultiplier = 2.0f;
    float chestMultiplier = 1.0f;
    float hipsMultiplier = 1.0f;
    float upperArmMultiplier = 0.7f;  // both upper arms
    float forearmMultiplier = 0.6f;   // both forearms
    float upperLegMultiplier = 0.8f;  // both upper legs
    float lowerLegMultiplier = 0.7f;  // both lower legs
};

struct TacEnemyRagdollConfig {
    float impulseForce = 0.0f;                     // newton-seconds; authored, not applied
    std::map<std::string, float> partMultipliers;  // by EnemyBodyPart name; authored, not applied
};

}  // namespace game

template <>
struct engine::AssetSchema<game::TacEnemyHealthConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyHealthConfig>& f) {
        using C = game::TacEnemyHealthConfig;
        f.Field("isBossHealth", &C::isBossHealth);
        f.Field("maxHealth", &C::maxHealth).Min(0);
        f.Field("headMultiplier", &C::headMultiplier).Min(0);
        f.Field("chestMultiplier", &C::chestMultiplier).Min(0);
        f.Field("hipsMultiplier", &C::hipsMultiplier).Min(0);
        f.Field("upperArmMultiplier", &C::upperArmMultiplier).Min(0);
        f.Field("forearmMultiplier", &C::forearmMultiplier).Min(0);
        f.Field("upperLegMultiplier", &C::upperLegMultiplier).Min(0);
        f.Field("lowerLegMultiplier", &C::lowerLegMultiplier).Min(0);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyRagdollConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyRagdollConfig>& f) {
        using C = game::TacEnemyRagdollConfig;
        f.Field("impulseForce", &C::impulseForce).Min(0);
        f.Field("partMultipliers", &C::partMultipliers).Min(0);
    }
};
