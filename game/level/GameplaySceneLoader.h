#pragma once
// GameplaySceneLoader: sits in every map scene and adds the shared gameplay scene on top of it. When created
// it shows the map's environment; on its first frame it waits loadDelaySeconds of game time and loads the
// gameplay scene additively, by default in the background with activation held back until the load is
// ready, then hides the map's loading panel. A gameplay scene already loaded is left alone.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class GameplaySceneLoader final : public engine::Behaviour {
public:
    GameplaySceneLoader() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> EnvironmentToEnable;
    std::string gameplaySceneName = "Gameplay Scene";
    engine::Ref<engine::GameObject> loadingPanel;
    float loadDelaySeconds = 0.5f;  // s of game time; <= 0 loads at once
    bool useAsyncLoading = true;

    // Starts the load; ignored while one is running.
    void LoadGameplayScene();
    bool isLoading() const { return _isLoading; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadAfterDelay();
    engine::Routine LoadInBackground();

    bool _isLoading = false;
};

}  // namespace game
