// The scene half of Engine: building, unloading, and the scene work at the end of each frame.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

Scene& Engine::CreateScene(std::string name, LoadSceneMode mode) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), mode, false)));
    return *_scenes.back();
}

void Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    const auto it = _sceneBuilders.find(name);
    if (it == _sceneBuilders.end()) {
        Log::Error("Scene '" + name + "' cannot be loaded: it is not registered");
        return;
    }
    const SceneBuilder builder = it->second;  // a builder may register scenes
    Scene& scene = CreateScene(name, mode);
    // Marked from the start: hooks of the old scenes and of the awakening cannot unload it under us.
    scene._building = true;
    if (mode == LoadSceneMode::Single) {
        // The new scene is active before the old ones go, so objects made by their hooks land in it.
        _activeScene = &scene;
        std::vector<std::uint64_t> old;  // by handle: unload hooks may unload other scenes meanwhile
        for (const auto& loaded : _scenes)
            if (loaded.get() != &scene) old.push_back(loaded->handle());
        for (const std::uint64_t handle : old)
            for (const auto& loaded : _scenes)
                if (loaded->handle() == handle) {
                    UnloadScene(*loaded, true);
                    break;
                }
    }
    _sceneBuilding.Invoke(scene, mode);
    {
        BuildScope scope;
        Scene* const outerBuild = _buildScene;
        _buildScene = &scene;
        if (builder) builder(scene);
        _buildScene = outerBuild;
    }
    scene._building = false;
    if (scene._loaded) {
        ForEachSubsystem([&scene, mode](EngineSubsystem& s) { s.OnSceneLoaded(scene, mode); });
        _sceneLoaded.Invoke(scene, mode);
    }
    // A single load asked for by the builder outside a frame runs now that no builder is running.
    if (CanChangeScenesNow() && _pendingSingleLoad) {
        const std::string next = std::move(*_pendingSingleLoad);
        _pendingSingleLoad.reset();
        BuildScene(next, LoadSceneMode::Single);
    }
}

void Engine::DestroyAllObjects(Scene& scene) {
    while (!scene._roots.empty()) {
        GameObject& root = *scene._roots.front();
        DestroyNow(root);
        // A root that survived (its destruction was deferred) must not stall the loop.
        if (!scene._roots.empty() && scene._roots.front() == &root) break;
    }
}

void Engine::UnloadScene(Scene& scene, bool fireEvent) {
    if (!scene._loaded) return;
    scene._loaded = false;
    ForEachSubsystem([&scene](EngineSubsystem& s) { s.OnSceneUnloading(scene); });
    DestroyAllObjects(scene);
    _routines->StopAll(scene._routines);
    const auto it = std::find_if(_scenes.begin(), _scenes.end(), [&scene](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == &scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    if (fireEvent && !scene._placeholder) _sceneUnloaded.Invoke(scene, scene._mode);
    // Objects created under it by unload hooks go with it.
    DestroyAllObjects(scene);
}

bool Engine::UnloadByName(std::string_view name) {
    Scene* scene = nullptr;
    bool unloading = false;  // a scene of that name is being unloaded (its unload hooks are running)
    for (const auto& loaded : _scenes) {
        if (loaded->name() != name) continue;
        if (!loaded->_loaded) {
            unloading = true;
            continue;
        }
        scene = loaded.get();
        break;
    }
    if (scene == nullptr) {
        Log::Error("Scene '" + std::string(name) +
                   "' cannot be unloaded: " + (unloading ? "it is already being unloaded" : "it is not loaded"));
        return false;
    }
    if (scene->_building) {
        Log::Error("Scene '" + std::string(name) + "' cannot be unloaded while it is being built");
        return false;
    }
    if (_scenes.size() == 1) {
        Log::Error("Scene '" + std::string(name) + "' cannot be unloaded: it is the only loaded scene");
        return false;
    }
    UnloadScene(*scene, true);
    return true;
}

void Engine::CompleteOperation(AsyncOperation& operation) {
    if (operation._isDone) return;
    operation._progress = 1.0f;
    operation._isDone = true;
    operation.completed.Invoke(operation);
}

void Engine::RunSceneWork() {
    // Unloads asked for this frame.
    for (std::size_t i = 0; i < _operations.size();) {
        const std::shared_ptr<AsyncOperation> operation = _operations[i];
        if (!operation->_unload) {
            ++i;
            continue;
        }
        _operations.erase(_operations.begin() + static_cast<std::ptrdiff_t>(i));
        operation->_failed = !UnloadByName(operation->_sceneName);
        CompleteOperation(*operation);
    }

    if (_pendingSingleLoad) {
        const std::string name = std::move(*_pendingSingleLoad);
        _pendingSingleLoad.reset();
        BuildScene(name, LoadSceneMode::Single);
    }

    // Background loads: all advance; they activate in order, and one held back holds those behind it.
    bool held = false;
    for (std::size_t i = 0; i < _operations.size();) {
        const std::shared_ptr<AsyncOperation> operation = _operations[i];
        if (operation->_unload) {  // asked for by a hook above; next frame
            ++i;
            continue;
        }
        if (operation->_progress < 0.9f) {
            ++operation->_framesLoaded;
            operation->_progress = std::min(0.9f, 0.9f * static_cast<float>(operation->_framesLoaded) /
                                                      static_cast<float>(_settings.asyncLoadFrames));
        }
        if (held || operation->_progress < 0.9f || !operation->allowSceneActivation) {
            held = true;
            ++i;
            continue;
        }
        _operations.erase(_operations.begin() + static_cast<std::ptrdiff_t>(i));
        BuildScene(operation->_sceneName, operation->_mode);
        CompleteOperation(*operation);
    }
}

}  // namespace engine
