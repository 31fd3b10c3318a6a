#pragma once
// The one looped lookup over the mission data: level numbers beyond the authored entries wrap round them.
// Entries are counted over the present missions in list order; global level g maps to entry (g - 1) mod A
// (a negative remainder becoming 0), A being the number of entries. The menu's info box, Play's
// requirement check, the arsenal's current level and level play all read the same entry through it.

#include <memory>
#include <vector>

namespace game {

struct LevelData;
struct MissionDataSO;

using MissionList = std::vector<std::shared_ptr<MissionDataSO>>;

struct LoopedEntry {
    const MissionDataSO* mission = nullptr;  // nullptr: nothing found
    const LevelData* level = nullptr;
    int playableLevelNumber = 1;  // the entry's own levelNumber (1 when nothing was found)
    int index = 0;                // position among all entries
};

// Entries over the present missions (missing missions count 0).
int CountLevelEntries(const MissionList& missions);
// The entry for the global level; empty when there are no entries.
LoopedEntry FindLoopedEntry(const MissionList& missions, int globalLevel);
// `value` modulo `count`, never negative; 0 for a count below 1.
int NonNegativeRemainder(int value, int count);

}  // namespace game
