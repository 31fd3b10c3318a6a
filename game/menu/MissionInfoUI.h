#pragma once
// MissionInfoUI: the home panel's info box (mission name, "LEVEL n", cash reward) and the menu's access to
// the mission data, through the shared looped lookup. Labels are scene objects (not owned); the mission
// data is shared with the rest of the game.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/MissionLoop.h"

namespace engine {
class Text;
}

namespace game {

class MissionInfoUI final : public engine::Behaviour {
public:
    MissionInfoUI() : Behaviour(engine::FrameHooks::None) {}

    MissionList allMissionData;
    engine::Ref<engine::Text> missionNameText;
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Text> rewardText;

    void RefreshUI(int missionNumber, int levelNumber);
    const MissionDataSO* GetLoopedMissionData(int realMission, int realLevel, int& playableLevelNumber) const;
    const LevelData* GetLoopedLevelData(int realMission, int realLevel) const;
    // The first present mission with that number, or nullptr.
    const MissionDataSO* GetMissionData(int missionNumber) const;
    int GetTotalAvailableLevels() const { return CountLevelEntries(allMissionData); }
};

}  // namespace game
