#pragma once
// The authored data behind the enemies and the encounters, all JSON data assets read through engine::Assets:
//
//  - EnemyTypeData (assets/enemies/types/<type>.json): what one enemy template is made of: the paths of its
//    shared configuration assets (alert, cover, injured, patrol, roll, health, ragdoll), its animation graph,
//    its colours and dresses, its agent and its weapon. The template itself (the 11-segment body) is code.
//  - LayoutEncounterData (assets/encounters/<layout>.json, <layout> being the layout file's name without
//    ".json"): a layout's named spawn points, its shared cover points and patrol route, and its encounter.

#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/encounter/TacEnemyEncounterConfig.h"
#include "game/enemy/TacEnemyMissionTuning.h"

namespace content {

// One material an enemy can wear on its body (TacEnemyReference's dresses, picked by index).
struct EnemyDressData {
    std::string Name = "Dress";
    engine::Color color{0.29f, 0.33f, 0.13f, 1.0f};
};

// The values handed to the template's TacEnemyWeapon.
struct EnemyWeaponData {
    float fireRate = 8.0f;  // shots per second
    int minBulletsPerBurst = 3;
    int maxBulletsPerBurst = 7;
    float bulletSpeed = 55.0f;     // m/s
    float bulletDamage = 10.0f;    // per bullet
    float bulletLifeTime = 4.0f;   // s
    float inaccuracyAngle = 2.5f;  // degrees
};

struct EnemyTypeData {
    std::string alert = "enemies/alert/default.json";
    std::string cover = "enemies/cover/default.json";
    std::string injured = "enemies/injured/default.json";
    std::string patrol = "enemies/patrol/default.json";
    std::string roll = "enemies/roll/default.json";
    std::string health = "enemies/health/rifleman.json";
    std::string ragdoll = "enemies/ragdoll/default.json";
    std::string animation = "animation/enemy.json";

    float combatHideDuration = 2.5f;    // s
    float combatExposeDuration = 2.2f;  // s
    float hitEffectDelay = 0.3f;        // s

    float agentSpeed = 3.5f;         // m/s (the states set their own speeds when they move)
    float agentAcceleration = 8.0f;  // m/s^2
    float agentAngularSpeed = 360.0f;
    float stoppingDistance = 0.1f;  // m

    float bodyMassScale = 1.0f;  // the segment masses (about 70 kg in all) times this

    engine::Color uniform{0.29f, 0.33f, 0.13f, 1.0f};  // trousers and sleeves
    engine::Color armband{0.72f, 0.1f, 0.1f, 1.0f};
    engine::Color skin{0.78f, 0.6f, 0.47f, 1.0f};
    engine::Color boots{0.16f, 0.15f, 0.13f, 1.0f};
    engine::Color helmet{0.23f, 0.26f, 0.11f, 1.0f};
    std::vector<EnemyDressData> dresses;  // the chest's materials by dress index; empty: the uniform colour

    EnemyWeaponData weapon;
    // How the type fights from each mission on (game::TacEnemyMissionTuning); empty: as above in every mission.
    std::vector<game::TacEnemyMissionTier> missions;
};

// A named spot of a layout (spawn point), or a cover or patrol point (id optional, for messages).
struct EncounterPointData {
    std::string id;
    engine::Vector3 position = engine::Vector3::Zero();            // metres, world (layouts sit at the origin)
    engine::Quaternion rotation = engine::Quaternion::Identity();  // Euler degrees in JSON
};

// The captive of an escape level: where she stands and the route she runs once the double-kill enemies are hit.
struct CaptiveData {
    engine::Vector3 position = engine::Vector3::Zero();
    engine::Quaternion rotation = engine::Quaternion::Identity();
    std::vector<engine::Vector3> escapePoints;  // in order, on the navigation mesh
    bool failLevelWhenKilled = true;
};

struct LayoutEncounterData {
    std::vector<EncounterPointData> spawnPoints;
    std::vector<EncounterPointData> coverPoints;
    std::vector<EncounterPointData> patrolPoints;  // one route, walked in order and back to the first
    // The defend level's friendly characters: each one draws the enemies' fire and fails the level by dying.
    std::vector<EncounterPointData> friendlies;
    std::vector<CaptiveData> captives;  // an escape level has one
    game::TacEnemyEncounterConfig encounter;
};

}  // namespace content

template <>
struct engine::AssetSchema<content::EnemyDressData> {
    static void Describe(engine::AssetFields<content::EnemyDressData>& f) {
        f.Field("Name", &content::EnemyDressData::Name);
        f.Field("color", &content::EnemyDressData::color);
    }
};

template <>
struct engine::AssetSchema<content::EnemyWeaponData> {
    static void Describe(engine::AssetFields<content::EnemyWeaponData>& f) {
        using W = content::EnemyWeaponData;
        f.Field("fireRate", &W::fireRate).Min(0).Max(100);
        f.Field("minBulletsPerBurst", &W::minBulletsPerBurst).Min(0).Max(100);
        f.Field("maxBulletsPerBurst", &W::maxBulletsPerBurst).Min(0).Max(100);
        f.Field("bulletSpeed", &W::bulletSpeed).Min(0).Max(2000);
        f.Field("bulletDamage", &W::bulletDamage).Min(0);
        f.Field("bulletLifeTime", &W::bulletLifeTime).Min(0).Max(60);
        f.Field("inaccuracyAngle", &W::inaccuracyAngle).Min(0).Max(45);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyMissionTier> {
    static void Describe(engine::AssetFields<game::TacEnemyMissionTier>& f) {
        using M = game::TacEnemyMissionTier;
        f.Field("fromMission", &M::fromMission).Required().Min(1).Max(100);
        f.Field("combatHideDuration", &M::combatHideDuration).Min(0).Max(60);
        f.Field("combatExposeDuration", &M::combatExposeDuration).Min(0).Max(60);
        f.Field("fireRate", &M::fireRate).Min(0).Max(100);
        f.Field("minBulletsPerBurst", &M::minBulletsPerBurst).Min(0).Max(100);
        f.Field("maxBulletsPerBurst", &M::maxBulletsPerBurst).Min(0).Max(100);
        f.Field("bulletDamage", &M::bulletDamage).Min(0);
        f.Field("inaccuracyAngle", &M::inaccuracyAngle).Min(0).Max(45);
    }
};

template <>
struct engine::AssetSchema<content::EnemyTypeData> {
    static void Describe(engine::AssetFields<content::EnemyTypeData>& f) {
        using T = content::EnemyTypeData;
        f.Field("alert", &T::alert).File();
        f.Field("cover", &T::cover).File();
        f.Field("injured", &T::injured).File();
        f.Field("patrol", &T::patrol).File();
        f.Field("roll", &T::roll).File();
        f.Field("health", &T::health).File();
        f.Field("ragdoll", &T::ragdoll).File();
        f.Field("animation", &T::animation).File();
        f.Field("combatHideDuration", &T::combatHideDuration).Min(0).Max(60);
        f.Field("combatExposeDuration", &T::combatExposeDuration).Min(0).Max(60);
        f.Field("hitEffectDelay", &T::hitEffectDelay).Min(0).Max(10);
        f.Field("agentSpeed", &T::agentSpeed).Min(0).Max(20);
        f.Field("agentAcceleration", &T::agentAcceleration).Min(0.01).Max(200);
        f.Field("agentAngularSpeed", &T::agentAngularSpeed).Min(0).Max(3600);
        f.Field("stoppingDistance", &T::stoppingDistance).Min(0).Max(10);
        f.Field("bodyMassScale", &T::bodyMassScale).Min(0.1).Max(10);
        f.Field("uniform", &T::uniform);
        f.Field("armband", &T::armband);
        f.Field("skin", &T::skin);
        f.Field("boots", &T::boots);
        f.Field("helmet", &T::helmet);
        f.Field("dresses", &T::dresses);
        f.Field("weapon", &T::weapon);
        f.Field("missions", &T::missions);
    }
};

template <>
struct engine::AssetSchema<content::EncounterPointData> {
    static void Describe(engine::AssetFields<content::EncounterPointData>& f) {
        using P = content::EncounterPointData;
        f.Field("id", &P::id);
        f.Field("position", &P::position);
        f.Field("rotation", &P::rotation);
    }
};

template <>
struct engine::AssetSchema<content::CaptiveData> {
    static void Describe(engine::AssetFields<content::CaptiveData>& f) {
        using C = content::CaptiveData;
        f.Field("position", &C::position).Required();
        f.Field("rotation", &C::rotation);
        f.Field("escapePoints", &C::escapePoints);
        f.Field("failLevelWhenKilled", &C::failLevelWhenKilled);
    }
};

template <>
struct engine::AssetSchema<content::LayoutEncounterData> {
    static void Describe(engine::AssetFields<content::LayoutEncounterData>& f) {
        using L = content::LayoutEncounterData;
        f.Field("spawnPoints", &L::spawnPoints);
        f.Field("coverPoints", &L::coverPoints);
        f.Field("patrolPoints", &L::patrolPoints);
        f.Field("friendlies", &L::friendlies);
        f.Field("captives", &L::captives);
        f.Field("encounter", &L::encounter);
    }
};
