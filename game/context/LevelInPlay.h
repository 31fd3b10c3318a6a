#pragma once
// LevelInPlay: the level being played, as one value. The level handler reads the saved progress once when the
// level starts (or is handed the value by whoever loads the level), chooses the layout, and stores the result
// in the level's context, where every part of the level reads it; nothing below re-reads the store.

#include <memory>

namespace game {

struct SniperLevelConfig;

struct LevelInPlay {
    int mission = 0;                            // from 1; 0 before the level starts
    int missionLevel = 0;                       // 1..10 within the mission; 0 before the level starts
    int globalLevel = 0;                        // (mission - 1) * levels per mission + missionLevel
    int globalIndex = 0;                        // globalLevel - 1
    int loopedIndex = 0;                        // the layout played: globalIndex looped over the playable layouts
    bool defend = false;                        // the defend layout instead of the looped one
    std::shared_ptr<SniperLevelConfig> config;  // the chosen layout's settings (may be null)

    bool IsFirstLevel() const { return mission == 1 && missionLevel == 1; }
};

}  // namespace game
