#include "content/ContentRegistry.h"

#include "content/EffectsDataCheck.h"
#include "content/ReferenceCheck.h"
#include "content/bullets/BulletContent.h"
#include "content/enemies/EnemyContent.h"
#include "content/level/LevelContent.h"
#include "content/menu/MenuDataCheck.h"
#include "content/menu/MenuScene.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/SplashScene.h"
#include "content/rifles/RifleContent.h"
#include "content/start/ProvingGround.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "game/enemy/TacEnemyConfigs.h"
#include "game/state/DataSaver.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    static_cast<void>(engine);  // every registry below reaches the current engine
    menu::UseGameFonts();
    RegisterProvingGround();
    RegisterLevelContent();
    RegisterSplashScene();
    RegisterMenuScene();
    RegisterRifleContent();
    RegisterBulletContent();
    RegisterEnemyContent();
}

void RegisterAssetChecks() {
    RegisterLevelAssetFiles();
    engine::Assets::RegisterChecker(kGameplayDataFile, CheckMissionMenuData);
    RegisterRifleAssetChecks();
    RegisterEnemyAssetChecks();
    game::RegisterEnemyConfigAssetChecks();
    RegisterReferenceChecks();
    RegisterEffectsDataChecks();
}

std::vector<std::string> CheckedScenes() {
    std::vector<std::string> scenes;
    for (std::string& name : engine::SceneManager::RegisteredSceneNames()) {
        // The gameplay scene is only ever loaded over a map, whose loader brings it in.
        if (name == game::DataSaver::Scenes::gameplaySceneName) continue;
        scenes.push_back(std::move(name));
    }
    return scenes;
}

// A normal start opens the splash, which goes on to the first level or the menu.
std::string NormalStartScene() {
    return std::string(kSplashSceneName);
}

}  // namespace content
