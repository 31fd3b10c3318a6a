/*
 * Maps a real mission and level to the entry to display and writes its name, level and reward to
 * the labels. `RefreshUI` and the looped getters share one lookup, so they agree on which entry is
 * meant.
 */
#include "game/menu/MissionInfoUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/level/MissionData.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
LoopedEntry Lookup(const MissionList& missions, int mission, int level) {
    return FindLoopedEntry(missions, DataSaver::GetGlobalLevelNumber(mission, level, 10));
}
void Write(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}
}  // namespace

const MissionDataSO* MissionInfoUI::GetLoopedMissionData(int realMission, int realLevel,
                                                         int& playableLevelNumber) const {
    const LoopedEntry entry = Lookup(allMissionData, realMission, realLevel);
    // Written even when no mission is found, so the caller should test the returned pointer before
    // using the number.
    playableLevelNumber = entry.playableLevelNumber;
    return entry.mission;
}

const LevelData* MissionInfoUI::GetLoopedLevelData(int realMission, int realLevel) const {
    return Lookup(allMissionData, realMission, realLevel).level;
}

const MissionDataSO* MissionInfoUI::GetMissionData(int missionNumber) const {
    // Matches the mission's own number without looping, so a number that no listed mission carries
    // gives nullptr. Empty list entries are skipped.
    for (const auto& mission : allMissionData)
        if (mission && mission->missionNumber == missionNumber) return mission.get();
    return nullptr;
}

void MissionInfoUI::RefreshUI(int missionNumber, int levelNumber) {
    const LoopedEntry entry = Lookup(allMissionData, missionNumber, levelNumber);
    // Without an entry there is no playable number, so the label falls back to the real level
    // number.
    if (entry.mission == nullptr) {
        Write(missionNameText, "UNKNOWN");
        Write(levelNumberText, "LEVEL " + std::to_string(levelNumber));
        Write(rewardText, "0");
        return;
    }
    Write(missionNameText, entry.mission->missionName);
    Write(levelNumberText, "LEVEL " + std::to_string(entry.playableLevelNumber));
    // A mission may come without level data; its reward then reads 0.
    Write(rewardText, std::to_string(entry.level ? entry.level->reward : 0));
}

}  // namespace game
