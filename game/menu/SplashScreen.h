#pragma once
// SplashScreen: the first scene's controller. It switches the engine's log output off in a production build
// (the log capture of tests and the runner's trace keep working), starts the analytics stand-in, and waits
// for the monetization package's privacy policy to be accepted (at once when it was accepted before). Then it shows the
// loading screen towards "Sniper Level 1" for a player still at mission 1 level 1, otherwise "Main Menu Screen".

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadingScreen;

class SplashScreen final : public engine::Behaviour {
public:
    SplashScreen() : Behaviour(engine::FrameHooks::None) {}

    bool isProductionBuild = true;
    engine::Ref<engine::GameObject> SplashCutsceneObject;
    engine::Ref<LoadingScreen> loadingScreen;

    // The scene the saved progress starts in.
    static std::string StartScene();
    void ShowLoading();
    // Shows the intro cutscene for 9.95 s of game time, then loads as ShowLoading does. Nothing starts it.
    engine::Routine ActivateSplashCutscene();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    std::uint64_t _accepted = 0;  // the package's callback id; 0: none kept
};

}  // namespace game
