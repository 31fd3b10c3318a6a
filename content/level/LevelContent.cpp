/*
 * Connects level play's scenes and data files to the engine and works out which map a saved game
 * starts in. RegisterLevelContent ties each scene name to a builder, which the engine holds until
 * the scene is needed. LevelStartScene depends on that step, because it accepts only a scene name
 * that is already registered.
 */
#include "content/level/LevelContent.h"
#include "content/level/WorldEffects.h"
#include "content/level/WorldEffectsData.h"

#include <memory>
#include <string>

#include "content/impacts/ImpactContent.h"
#include "content/level/LevelContentData.h"
#include "content/level/LevelScenes.h"
#include "content/props/PropTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/context/SniperLevelConfig.h"
#include "game/level/MissionData.h"
#include "game/state/DataSaver.h"

namespace content {

namespace {

struct MapScene {
    std::string_view scene;
    const char* file;
};

// kMapSceneNames in the header lists the same names separately, so a new map has to be added in
// both places.
constexpr MapScene kMaps[] = {{kLevel1MapName, "levels/maps/sniper_level_1.json"},
                              {kDesertMapName, "levels/maps/sniper_level_desert.json"},
                              {kDefendMapName, "levels/maps/sniper_level_defend.json"},
                              {kHarbourMapName, "levels/maps/sniper_level_harbour.json"}};

}  // namespace

void RegisterLevelContent() {
    // What every gameplay scene pools and what layouts place.
    RegisterImpactContent();
    RegisterPropTemplates();
    for (const MapScene& map : kMaps) {
        // An owned copy of the path, captured by value, so the builder does not depend on this
        // loop's variables when it runs later.
        const std::string file = map.file;
        engine::SceneManager::RegisterScene(std::string(map.scene), [file](engine::Scene&) { BuildMapScene(file); });
    }
    engine::SceneManager::RegisterScene(std::string(kGameplaySceneName), BuildGameplayScene);
}

void RegisterLevelAssetFiles() {
    engine::Assets::Register<GameplaySceneData>(kGameplayDataFile);
    engine::Assets::Register<LevelLayoutData>("levels/layouts/");
    engine::Assets::Register<game::SniperLevelConfig>("levels/configs/");
    engine::Assets::Register<game::MissionDataSO>("levels/missions/");
    engine::Assets::Register<MapData>("levels/maps/");
    engine::Assets::Register<WorldEffectsData>(kWorldEffectsFolder);
}

std::string LevelStartScene() {
    // Checked before any data is loaded, so the saved mission and level play no part in this case.
    if (game::DataSaver::PlayDefendMissionLevel()) return std::string(kDefendMapName);
    const int mission = game::DataSaver::CurrentMission();
    const int level = game::DataSaver::CurrentMissionLevel();
    std::string scene;
    std::shared_ptr<GameplaySceneData> data = engine::Assets::Load<GameplaySceneData>(kGameplayDataFile);
    for (const std::string& file : data->missions) {
        std::shared_ptr<game::MissionDataSO> missionData = engine::Assets::Load<game::MissionDataSO>(file);
        // The first file with the saved mission's number ends the search. If that mission has no
        // entry for the level, scene stays empty and later files are not tried.
        if (missionData->missionNumber != mission) continue;
        if (const game::LevelData* entry = missionData->GetLevelData(level)) scene = entry->SceneName;
        break;
    }
    // An empty name means the mission or its level was not found; the second test catches a name
    // in the data that no scene was registered under.
    if (scene.empty() || !engine::SceneManager::IsSceneRegistered(scene)) {
        engine::Log::Warning(engine::Format("content: no map scene for mission {0} level {1}; starting \"{2}\"",
                                            mission, level, kLevel1MapName));
        return std::string(kLevel1MapName);
    }
    return scene;
}

}  // namespace content
