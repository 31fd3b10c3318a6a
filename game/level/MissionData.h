#pragma once
// MissionDataSO and LevelData: the authored list of the levels of one mission (chapter): each level's
// number, cash reward, the rifle part it requires before it may be played, and the map scene it is played
// on. One JSON file per mission, loaded through engine::Assets and shared by pointer between the level
// handler, the menus and the result screens.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "game/level/WeaponPartNames.h"
#include "game/state/WeaponPart.h"

namespace game {

struct LevelData {
    int levelNumber = 0;  // 1..10 within the mission
    int reward = 0;       // cash paid on completion, >= 0
    bool hasUpgradeRequirement = false;
    std::string requiredWeaponID;  // checked by the menu before play
    WeaponPart requiredPart = WeaponPart::Barrel;
    int requiredPartLevel = 1;
    std::string SceneName;  // the map scene to load
};

struct MissionDataSO {
    int missionNumber = 0;  // from 1
    std::string missionName;
    std::vector<LevelData> levels;

    // The first entry whose levelNumber equals the argument, or nullptr.
    const LevelData* GetLevelData(int levelNumber) const;
    // That entry's reward, or 0 when there is none.
    int GetReward(int levelNumber) const;
};

}  // namespace game

template <>
struct engine::AssetSchema<game::LevelData> {
    static void Describe(engine::AssetFields<game::LevelData>& f) {
        using L = game::LevelData;
        f.Field("levelNumber", &L::levelNumber).Min(1).Max(10).Required();
        f.Field("reward", &L::reward).Min(0);
        f.Field("hasUpgradeRequirement", &L::hasUpgradeRequirement);
        f.Field("requiredWeaponID", &L::requiredWeaponID);
        f.Field("requiredPart", &L::requiredPart);
        f.Field("requiredPartLevel", &L::requiredPartLevel).Min(0).Max(100);
        f.Field("SceneName", &L::SceneName).Required();
    }
};

template <>
struct engine::AssetSchema<game::MissionDataSO> {
    static void Describe(engine::AssetFields<game::MissionDataSO>& f) {
        using M = game::MissionDataSO;
        f.Field("missionNumber", &M::missionNumber).Min(1).Required();
        f.Field("missionName", &M::missionName);
        f.Field("levels", &M::levels);
    }
};
