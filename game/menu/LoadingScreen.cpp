/*
 * Accepts one scene request at a time and drives the bar from a routine that ends in the scene
 * change. `_loading` is the guard: it is set on acceptance and cleared when the scene manager
 * refuses the scene or the object is disabled.
 */
#include "game/menu/LoadingScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

namespace game {

bool LoadingScreen::LoadScene(const std::string& sceneName) {
    if (_loading) {
        engine::Log::Warning("LoadingScreen: already loading \"" + _scene + "\"; \"" + sceneName + "\" ignored");
        return false;
    }
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Error("LoadingScreen: cannot load \"" + sceneName + "\" while the loading screen is hidden");
        return false;
    }
    _loading = true;
    _scene = sceneName;
    StartRoutine(Fill(sceneName));
    return true;
}

void LoadingScreen::SetFill(float amount) {
    if (engine::Image* bar = FillBar.Get()) bar->SetFillAmount(amount);
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine LoadingScreen::Fill(std::string sceneName) {
    SetFill(0.0f);
    float elapsed = 0.0f;
    while (elapsed < fillDuration) {
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots, so the ratio is clamped: 5.02 s of 5 s fills to 1.
        SetFill(std::clamp(fillDuration > 0.0f ? elapsed / fillDuration : 1.0f, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    SetFill(1.0f);
    co_await engine::WaitGameSeconds{addOnDuration};
    engine::Log::Info("LoadingScreen: loading \"" + sceneName + "\"");
    // An unknown scene is logged by the scene manager; the screen may then be asked again.
    if (!engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single)) _loading = false;
}

}  // namespace game
