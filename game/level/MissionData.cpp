/*
 * Finds a mission's levels by their authored number, scanning in list order, so entries may be
 * unsorted or have gaps.
 */
#include "game/level/MissionData.h"

namespace game {

const LevelData* MissionDataSO::GetLevelData(int levelNumber) const {
    // The returned pointer aims into levels, so changing that vector can invalidate it.
    for (const LevelData& level : levels)
        if (level.levelNumber == levelNumber) return &level;
    return nullptr;
}

int MissionDataSO::GetReward(int levelNumber) const {
    const LevelData* level = GetLevelData(levelNumber);
    return level ? level->reward : 0;
}

}  // namespace game
