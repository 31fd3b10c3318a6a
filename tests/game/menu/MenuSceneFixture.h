#pragma once
// The game's real splash and menu scenes in a fresh engine (UI, input, tweens) over a memory store. The map
// scenes they load are stand-ins that only record that they were loaded, so a test sees where the menu goes
// without building a level.

#include <string>
#include <vector>

#include "content/menu/MenuScene.h"
#include "content/menu/SplashScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/EventSystem.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/MissionManager.h"
#include "game/menu/SceneSearch.h"
#include "game/menu/UIManager.h"
#include "game/services/AudioTestKit.h"
#include "game/state/StateFixture.h"

namespace game::testing {

class MenuSceneFixture : public StateFixture {
public:
    MenuSceneFixture() {
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        engine.AddSubsystem<engine::TweenSystem>();
        engine.AddSubsystem<engine::UiSystem>();
        engine.AddSubsystem<engine::EventSystem>();
        engine.AddSubsystem<engine::RenderSubsystem>();
        engine.AddSubsystem<engine::DeviceServices>();
        InstallTestAudio(engine);
        content::RegisterSplashScene();
        content::RegisterMenuScene();
        for (const char* map : {"Sniper Level 1", "Sniper Level Desert", "Sniper Level Defend"})
            engine::SceneManager::RegisterScene(map, [](engine::Scene&) {});
        _loads = engine::SceneManager::sceneLoaded().SubscribeScoped(
            [this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });
    }
    void LoadMenu() {
        engine::SceneManager::LoadScene(content::kMenuSceneName);
        engine.Step();
    }
    MissionManager& Missions() const {
        std::vector<MissionManager*> all = FindAllInLoadedScenes<MissionManager>();
        return *all.at(0);
    }
    UIManager& Navigator() const { return *UIManager::Instance.Get(); }
    // Steps until `seconds` of game time passed (frames of 1/60 s).
    void StepSeconds(float seconds) { engine.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool Loaded(const std::string& scene) const {
        return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
    }
    // Sets the progress to mission m, level l with every earlier level completed.
    static void Progress(int mission, int level);

    std::vector<std::string> loaded;

private:
    engine::ScopedSubscription _loads;
};

}  // namespace game::testing
