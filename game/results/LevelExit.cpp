/*
 * Finds the map scene that replays a mission level and carries out the departure from a level.
 * SceneOnReplay falls back step by step until it has a scene name, so callers can hand its result
 * straight to Leave. Leave asks the context first and touches time, ads and screens only after a
 * yes.
 */
#include "game/results/LevelExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/context/LevelContext.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/MissionData.h"
#include "game/menu/LoadingScreen.h"
#include "game/services/Ads.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game {

namespace {
const std::string kMenuScene(DataSaver::Scenes::menuSceneName);
}

const MissionDataSO* LevelExit::GetMissionData(const MissionList& missions, int missionNumber) {
    // Null entries are skipped, and with duplicate numbers the earliest entry wins. The returned
    // pointer is borrowed: it stays valid only while something still owns the mission.
    for (const std::shared_ptr<MissionDataSO>& mission : missions)
        if (mission && mission->missionNumber == missionNumber) return mission.get();
    return nullptr;
}

std::string LevelExit::SceneOnReplay(const MissionList& missions, int missionNumber, int levelNumber) {
    const LevelData* level = nullptr;
    if (const MissionDataSO* mission = GetMissionData(missions, missionNumber))
        level = mission->GetLevelData(levelNumber);
    if (level == nullptr) {
        // Reached when either the mission or the level within it has no entry. The pair is turned
        // into one running number, because the looped lookup works on that and not on mission and
        // level.
        const int global =
            DataSaver::GetGlobalLevelNumber(missionNumber, levelNumber, GameplayLevelHandler::kLevelsPerMission);
        level = FindLoopedEntry(missions, global).level;
    }
    if (level == nullptr || level->SceneName.empty()) return kMenuScene;
    return level->SceneName;
}

bool LevelExit::Leave(LevelContext* context, LoadingScreen* loadingScreen, const std::string& scene) {
    // The claim comes before any other effect, so a refused call leaves time scale and screens as
    // they were. A null context counts as consent.
    if (context != nullptr && !context->Leave()) return false;
    engine::Time::SetTimeScale(1.0f);
    if (loadingScreen == nullptr) {
        engine::Log::Warning("LevelExit: no loading screen; loading \"" + scene + "\" at once");
        engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Single);
        return true;
    }
    loadingScreen->gameObject().SetActive(true);
    // The loading screen covers everything: the rectangle ad of the panel left behind goes with it, not only
    // when the scene unloads.
    if (GlobalConstant::Current().ShowRectBanner) Ads::HideMRec();
    loadingScreen->FillBarOverTime(scene);
    return true;
}

}  // namespace game
