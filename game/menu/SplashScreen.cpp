/*
 * Holds the first scene until the privacy policy is accepted, then hands over to the loading
 * screen. Start hides the cutscene and loading objects and registers a callback; the callback
 * leads to ShowLoading, which asks StartScene where the saved progress belongs. The callback id
 * lives from Start to OnDisable, where the registration is given back.
 */
#include "game/menu/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/menu/LoadingScreen.h"
#include "game/state/DataSaver.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"

namespace game {

namespace {
constexpr float kCutsceneSeconds = 9.95f;  // game time
}  // namespace

void SplashScreen::Awake() {
    // Only the console output: captures and sinks (tests, the runner's trace) still see every line. A
    // development build leaves the console as the program set it (the data check, for one, keeps it quiet).
    if (isProductionBuild) engine::Log::SetStderrEnabled(false);
}

// Both numbers must be 1 to count as a fresh player: mission 1 level 2 already leads to the menu.
std::string SplashScreen::StartScene() {
    const bool fresh = DataSaver::CurrentMission() == 1 && DataSaver::CurrentMissionLevel() == 1;
    return std::string(fresh ? DataSaver::Scenes::Level01snowCityMapName : DataSaver::Scenes::menuSceneName);
}

void SplashScreen::Start() {
    engine::Log::Info("GameAnalytics (stand-in): initialised");
    if (engine::GameObject* cutscene = SplashCutsceneObject.Get()) cutscene->SetActive(false);
    // Hidden before the callback is registered, because an already accepted policy can call back
    // at once; hiding it afterwards would switch off the screen ShowLoading had just shown.
    if (LoadingScreen* loading = loadingScreen.Get()) loading->gameObject().SetActive(false);
    // The callback holds an engine reference instead of a bare this, and looks it up when called,
    // so it does nothing once the splash object is gone.
    const engine::Ref<SplashScreen> self(this);
    _accepted = monetization::PrivacyPolicyPanel::AddPolicyAccepted([self] {
        if (SplashScreen* splash = self.Get()) splash->ShowLoading();
    });
}

// Zero marks that no callback is held, so resetting the id keeps a second disable from removing
// the same registration again.
void SplashScreen::OnDisable() {
    if (_accepted != 0) monetization::PrivacyPolicyPanel::RemovePolicyAccepted(_accepted);
    _accepted = 0;
}

void SplashScreen::ShowLoading() {
    LoadingScreen* loading = loadingScreen.Get();
    if (loading == nullptr) {
        engine::Log::Error("SplashScreen: no loading screen");
        return;
    }
    loading->gameObject().SetActive(true);
    // Loading starts at normal game speed, whatever time scale was in force before.
    engine::Time::SetTimeScale(1.0f);
    loading->LoadScene(StartScene());
}

// The references are looked up again after the wait, since the objects may have been destroyed
// while the cutscene played. ShowLoading then activates the loading object again, which changes
// nothing, and starts the load.
engine::Routine SplashScreen::ActivateSplashCutscene() {
    if (engine::GameObject* cutscene = SplashCutsceneObject.Get()) cutscene->SetActive(true);
    co_await engine::WaitGameSeconds{kCutsceneSeconds};
    if (LoadingScreen* loading = loadingScreen.Get()) loading->gameObject().SetActive(true);
    if (engine::GameObject* cutscene = SplashCutsceneObject.Get()) cutscene->SetActive(false);
    ShowLoading();
}

}  // namespace game
