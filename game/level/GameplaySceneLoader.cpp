/*
 * Brings in the gameplay scene through one guarded path: Start decides whether and when,
 * LoadGameplayScene picks the blocking or the background variant, and LoadInBackground controls
 * the activation. The _isLoading flag is set on the first request and never cleared here, so each
 * instance makes at most one load attempt.
 */
#include "game/level/GameplaySceneLoader.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace game {

namespace {
// Background loads report this progress once everything but the activation is done.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void GameplaySceneLoader::Awake() {
    if (engine::GameObject* environment = EnvironmentToEnable.Get()) environment->SetActive(true);
}

void GameplaySceneLoader::Start() {
    // Only Start makes this check; a direct call to LoadGameplayScene is held back by _isLoading
    // alone.
    if (engine::SceneManager::IsSceneLoaded(gameplaySceneName)) {
        engine::Log::Info("[GameplaySceneLoader] '" + gameplaySceneName + "' is already loaded. Skipping.");
        return;
    }
    if (loadDelaySeconds > 0.0f) {
        StartRoutine(LoadAfterDelay());
    } else {
        LoadGameplayScene();
    }
}

engine::Routine GameplaySceneLoader::LoadAfterDelay() {
    co_await engine::WaitGameSeconds{loadDelaySeconds};
    LoadGameplayScene();
}

void GameplaySceneLoader::LoadGameplayScene() {
    if (_isLoading) return;
    _isLoading = true;
    if (!useAsyncLoading) {
        engine::SceneManager::LoadScene(gameplaySceneName, engine::LoadSceneMode::Additive);
        return;
    }
    if (gameObject().activeInHierarchy()) StartRoutine(LoadInBackground());
}

engine::Routine GameplaySceneLoader::LoadInBackground() {
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::SceneManager::LoadSceneAsync(gameplaySceneName, engine::LoadSceneMode::Additive);
    // Set before the first wait, so the scene can't activate by itself while the loop below polls.
    operation->allowSceneActivation = false;
    while (!operation->isDone() && operation->progress() < kReadyProgress) co_await engine::NextFrame{};
    // Tested before activation, so after a failed load the loading panel keeps its state.
    if (operation->failed()) co_return;  // the scene manager has logged why
    operation->allowSceneActivation = true;
    engine::Log::Info("[GameplaySceneLoader] '" + gameplaySceneName + "' loaded additively.");
    if (engine::GameObject* panel = loadingPanel.Get()) panel->SetActive(false);
}

}  // namespace game
