#pragma once
// TacEnemyEncounterConfig: the authored encounter of one level layout, a data asset listing its parts in the
// order they are played. A part brings its enemies in three ways: single enemies at named spawn points, waves
// scattered around a named centre point, and vans that drive along named points and drop passengers. Enemy and
// van templates are named by their registered template names; points by the ids of the layout's
// TacSpawnPointRegistry.
//
// Read from JSON through engine::Assets and shared by pointer (the spawner only reads it); the game's layouts
// keep theirs as the "encounter" object of their encounter file, assets/encounters/<layout>.json, beside the
// layout's named points. A `null` entry in any list stands for a missing entry: the spawner logs it and skips
// it, so a half-authored encounter still plays.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"

namespace game {

// One enemy at one named point.
struct SingleSpawnData {
    std::string enemyPrefab;            // enemy template name; empty: no template
    int EnemyDressIndex = 0;            // material variant of the template's body (TacEnemyReference)
    std::string spawnPointId;           // id in the layout's registry
    bool isDoubleKillOriented = false;  // part of a set-up for a two-in-line shot
};

// `count` enemies scattered over a horizontal disc around a named point.
struct WaveSpawnData {
    std::string enemyPrefab;
    int EnemyDressIndex = 0;
    std::string centerPointId;
    int count = 3;
    float radius = 6.0f;                      // m
    float minDistanceBetweenEnemies = 1.75f;  // m, 3D distance between any two of the wave
    int maxPositionTriesPerEnemy = 20;
};

// One rider of a van.
struct EnemyVanPassengerData {
    std::string enemyPrefab;
    int EnemyDressIndex = 0;
    int preferredSlotIndex = -1;  // -1: the first free slot
};

// A van that drives from its start point along the path points to its stop point and drops its passengers.
struct VanDropSpawnData {
    std::string vanPrefab;  // van template name (its root carries a TacVanReference)
    std::string startPointId;
    std::string stopPointId;
    std::vector<std::string> pathPointIds;  // driven in order before the stop point
    bool overridePartAlertedOnSpawn = false;
    bool alertedOnSpawn = true;  // used only with the override
    std::vector<std::optional<EnemyVanPassengerData>> passengers;
};

struct EncounterPart {
    std::string partName = "Part";    // used in logs
    bool alertedOnSpawn = false;      // the part's enemies start alerted
    bool moveToPointOnSpawn = false;  // the part's enemies start by running to a free cover (the prisoner)
    std::vector<std::optional<SingleSpawnData>> singleSpawns;
    std::vector<std::optional<WaveSpawnData>> waveSpawns;
    std::vector<std::optional<VanDropSpawnData>> vanDrops;
};

struct TacEnemyEncounterConfig {
    std::vector<std::optional<EncounterPart>> parts;
};

// The folder of the encounter files, and the file of a layout ("encounters/<layout>.json", the layout's file
// name without ".json").
inline constexpr const char* kEncounterFolder = "encounters/";
std::string EncounterPathForLayout(const std::string& layoutName);

}  // namespace game

template <>
struct engine::AssetSchema<game::SingleSpawnData> {
    static void Describe(engine::AssetFields<game::SingleSpawnData>& f) {
        using C = game::SingleSpawnData;
        f.Field("enemyPrefab", &C::enemyPrefab);
        f.Field("EnemyDressIndex", &C::EnemyDressIndex);
        f.Field("spawnPointId", &C::spawnPointId);
        f.Field("isDoubleKillOriented", &C::isDoubleKillOriented);
    }
};

template <>
struct engine::AssetSchema<game::WaveSpawnData> {
    static void Describe(engine::AssetFields<game::WaveSpawnData>& f) {
        using C = game::WaveSpawnData;
        f.Field("enemyPrefab", &C::enemyPrefab);
        f.Field("EnemyDressIndex", &C::EnemyDressIndex);
        f.Field("centerPointId", &C::centerPointId);
        f.Field("count", &C::count);
        f.Field("radius", &C::radius).Min(0);
        f.Field("minDistanceBetweenEnemies", &C::minDistanceBetweenEnemies).Min(0);
        f.Field("maxPositionTriesPerEnemy", &C::maxPositionTriesPerEnemy).Min(0).Max(10000);
    }
};

template <>
struct engine::AssetSchema<game::EnemyVanPassengerData> {
    static void Describe(engine::AssetFields<game::EnemyVanPassengerData>& f) {
        using C = game::EnemyVanPassengerData;
        f.Field("enemyPrefab", &C::enemyPrefab);
        f.Field("EnemyDressIndex", &C::EnemyDressIndex);
        f.Field("preferredSlotIndex", &C::preferredSlotIndex).Min(-1);
    }
};

template <>
struct engine::AssetSchema<game::VanDropSpawnData> {
    static void Describe(engine::AssetFields<game::VanDropSpawnData>& f) {
        using C = game::VanDropSpawnData;
        f.Field("vanPrefab", &C::vanPrefab);
        f.Field("startPointId", &C::startPointId);
        f.Field("stopPointId", &C::stopPointId);
        f.Field("pathPointIds", &C::pathPointIds);
        f.Field("overridePartAlertedOnSpawn", &C::overridePartAlertedOnSpawn);
        f.Field("alertedOnSpawn", &C::alertedOnSpawn);
        f.Field("passengers", &C::passengers);
    }
};

template <>
struct engine::AssetSchema<game::EncounterPart> {
    static void Describe(engine::AssetFields<game::EncounterPart>& f) {
        using C = game::EncounterPart;
        f.Field("partName", &C::partName);
        f.Field("alertedOnSpawn", &C::alertedOnSpawn);
        f.Field("moveToPointOnSpawn", &C::moveToPointOnSpawn);
        f.Field("singleSpawns", &C::singleSpawns);
        f.Field("waveSpawns", &C::waveSpawns);
        f.Field("vanDrops", &C::vanDrops);
    }
};

template <>
struct engine::AssetSchema<game::TacEnemyEncounterConfig> {
    static void Describe(engine::AssetFields<game::TacEnemyEncounterConfig>& f) {
        f.Field("parts", &game::TacEnemyEncounterConfig::parts);
    }
};
