#pragma once
// Scene-wide searches for components, inactive objects included, over every loaded scene (the persistent
// one too), in scene order and then hierarchy order. The menu's buttons and dialogs find panels this way.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

template <class T>
std::vector<T*> FindAllInLoadedScenes() {
    std::vector<T*> found;
    auto collect = [&found](const engine::Scene& scene) {
        for (engine::GameObject* root : scene.roots()) {
            std::vector<T*> inRoot = root->GetComponentsInChildren<T>(true);
            found.insert(found.end(), inRoot.begin(), inRoot.end());
        }
    };
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i)) collect(*scene);
    collect(engine::SceneManager::persistentScene());
    return found;
}

}  // namespace game
