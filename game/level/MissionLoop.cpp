/*
 * Treats the levels of several missions as one continuous list and turns a running level number
 * into an entry of it. Counting and searching skip the same null missions, so the wrapped position
 * falls within the list. The result holds raw pointers into the mission data and is valid only
 * while that data lives unchanged.
 */
#include "game/level/MissionLoop.h"

#include <cstdint>

#include "game/level/MissionData.h"

namespace game {

int CountLevelEntries(const MissionList& missions) {
    std::int64_t count = 0;
    for (const std::shared_ptr<MissionDataSO>& mission : missions)
        if (mission) count += static_cast<std::int64_t>(mission->levels.size());
    // Summed in 64 bits and capped, so the int result cannot turn negative.
    return count > INT32_MAX ? INT32_MAX : static_cast<int>(count);
}

int NonNegativeRemainder(int value, int count) {
    if (count < 1) return 0;
    const int remainder = value % count;
    return remainder < 0 ? 0 : remainder;
}

LoopedEntry FindLoopedEntry(const MissionList& missions, int globalLevel) {
    LoopedEntry entry;
    const int total = CountLevelEntries(missions);
    if (total <= 0) return entry;
    // Widened before subtracting because INT32_MIN - 1 would overflow an int.
    const int target = NonNegativeRemainder(static_cast<int>(static_cast<std::int64_t>(globalLevel) - 1 < INT32_MIN
                                                                 ? INT32_MIN
                                                                 : static_cast<std::int64_t>(globalLevel) - 1),
                                            total);
    int counted = 0;
    for (const std::shared_ptr<MissionDataSO>& mission : missions) {
        if (!mission) continue;
        const int size = static_cast<int>(mission->levels.size());
        // With missions of 10 and 5 entries, level 13 gives target 12: the first mission is
        // passed, then 12 - 10 picks levels[2] of the second.
        if (target < counted + size) {
            entry.mission = mission.get();
            entry.level = &mission->levels[static_cast<std::size_t>(target - counted)];
            entry.playableLevelNumber = entry.level->levelNumber;
            entry.index = target;
            return entry;
        }
        counted += size;
    }
    return entry;
}

}  // namespace game
