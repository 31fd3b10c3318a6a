#pragma once
// The ways out of a level that the result and pause screens share: which map scene replays a mission level,
// and leaving through the loading screen. Leaving is the level's third outcome ("left"), claimed once from the
// level's context: the first way out acts, every later one (and any completion or failure after it) does
// nothing. Game time is set going again before the loading bar fills, since the bar runs on game time.

#include <string>

#include "game/level/MissionLoop.h"

namespace game {

class LevelContext;
class LoadingScreen;

class LevelExit {
public:
    LevelExit() = delete;

    // The first present mission whose number matches, or nullptr.
    static const MissionDataSO* GetMissionData(const MissionList& missions, int missionNumber);
    // The map scene of (mission, level): the exact entry, else the looped entry Play used for that level, else
    // "Main Menu Screen"; an empty scene name also gives "Main Menu Screen".
    static std::string SceneOnReplay(const MissionList& missions, int missionNumber, int levelNumber);
    // Claims "left" from the context (when there is one), sets game time going, shows the loading screen and
    // starts its fill towards `scene` (without a loading screen the scene loads at once). False, with nothing
    // done, when the level is already being left.
    static bool Leave(LevelContext* context, LoadingScreen* loadingScreen, const std::string& scene);
};

}  // namespace game
