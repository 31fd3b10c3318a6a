#include "content/ContentRegistry.h"

#include "content/ReferenceCheck.h"
#include "content/bullets/BulletContent.h"
#include "content/enemies/EnemyContent.h"
#include "content/level/LevelContent.h"
#include "content/rifles/RifleContent.h"
#include "content/start/ProvingGround.h"
#include "engine/core/Scene.h"
#include "game/enemy/TacEnemyConfigs.h"
#include "game/state/DataSaver.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    static_cast<void>(engine);  // every registry below reaches the current engine
    RegisterProvingGround();
    RegisterLevelContent();
    RegisterRifleContent();
    RegisterBulletContent();
    RegisterEnemyContent();
}

void RegisterAssetChecks() {
    RegisterLevelAssetFiles();
    RegisterRifleAssetChecks();
    RegisterEnemyAssetChecks();
    game::RegisterEnemyConfigAssetChecks();
    RegisterReferenceChecks();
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

// Until the splash screen exists, a normal start goes straight into the level the saved progress points at.
std::string NormalStartScene() { return LevelStartScene(); }

}  // namespace content
