/*
 * Implements scene-owned routines and a static front for scene loading, whose state lives in the
 * current Engine. Requests are checked here first, then either carried out at once or left with
 * the engine for later, depending on the mode and on whether scenes may change at that moment.
 * Synchronous loads report through a bool, while background loads and unloads return an operation
 * shared with the engine. Lookups go by name or index over the engine's scene list, and the
 * pointers they give are borrowed.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
std::uint64_t NextSceneHandle() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

std::string_view LoadSceneModeName(LoadSceneMode mode) {
    return mode == LoadSceneMode::Single ? "single" : "additive";
}

Scene::Scene(std::string name, LoadSceneMode mode, bool persistent)
    : _name(std::move(name)), _handle(NextSceneHandle()), _mode(mode), _persistent(persistent) {}

// Defined here because the header only forward-declares GameObject, and destroying the owned
// objects needs the complete type.
Scene::~Scene() = default;

RoutineHandle Scene::StartRoutine(Routine routine) {
    // A refused routine is destroyed without running its body, and the caller gets an empty
    // handle.
    if (!_loaded) {
        Log::Error("Cannot start a routine on scene '" + _name + "': it is not loaded");
        return {};
    }
    return Engine::Current().routines().Start(std::move(routine), _routines);
}

void Scene::StopAllRoutines() {
    // Unlike StartRoutine, this tolerates having no current Engine and then does nothing.
    if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(_routines);
}

// ---- SceneManager facade ----

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    if (name.empty()) {
        Log::Error("A scene needs a name to be registered");
        return;
    }
    // Replaces an earlier builder of the same name; scenes already built from it are not touched
    // here.
    Engine::Current()._sceneBuilders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsSceneRegistered(std::string_view name) {
    const Engine& engine = Engine::Current();
    return engine._sceneBuilders.find(name) != engine._sceneBuilders.end();
}

std::vector<std::string> SceneManager::RegisteredSceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Engine::Current()._sceneBuilders) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    if (engine._shuttingDown) return false;
    const auto it = engine._sceneBuilders.find(name);
    if (it == engine._sceneBuilders.end()) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return false;
    }
    if (mode == LoadSceneMode::Single && !engine.CanChangeScenesNow()) {
        // There is one pending name, not a queue: asking for A and then B before the change
        // happens leaves only B. True means the request was accepted, not that the scene exists
        // yet.
        engine._pendingSingleLoad = it->first;
    } else {
        engine.BuildScene(it->first, mode);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    auto operation = std::make_shared<AsyncOperation>();
    operation->_sceneName = std::string(name);
    operation->_mode = mode;
    if (engine._shuttingDown) {
        // An operation that fails here is done before the caller can subscribe to `completed`, so
        // callers must test isDone as well as listening.
        operation->_failed = true;
        operation->_isDone = true;
        return operation;
    }
    if (engine._sceneBuilders.find(name) == engine._sceneBuilders.end()) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        operation->_failed = true;
        operation->_isDone = true;
        return operation;
    }
    // Always queued, even when scenes could change now. The order in this list is the order of
    // activation, and shared ownership lets the caller drop its pointer without cancelling the
    // load.
    engine._operations.push_back(operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Engine& engine = Engine::Current();
    auto operation = std::make_shared<AsyncOperation>();
    operation->_sceneName = std::string(name);
    operation->_unload = true;
    if (!IsSceneLoaded(name)) {
        Log::Error("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
        operation->_failed = true;
        operation->_isDone = true;
        return operation;
    }
    // A scene is already found by name while its builder runs, so the loaded check above doesn't
    // cover this case. Unloading it now would destroy it under its own builder.
    if (Scene* scene = GetSceneByName(name); scene != nullptr && scene->_building) {
        Log::Error("Scene '" + std::string(name) + "' cannot be unloaded while it is being built");
        operation->_failed = true;
        operation->_isDone = true;
        return operation;
    }
    if (engine.CanChangeScenesNow()) {
        // The result is stored before completion, so listeners can read failed(). On this path the
        // operation is completed before the caller receives it.
        operation->_failed = !engine.UnloadByName(name);
        engine.CompleteOperation(*operation);
    } else {
        // The operation carries the scene's name and no pointer, so the scene is looked up again
        // when the unload is carried out.
        engine._operations.push_back(operation);
    }
    return operation;
}

bool SceneManager::IsSceneLoaded(std::string_view name) {
    return GetSceneByName(name) != nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Names need not be unique, as a scene can be loaded additively twice; the first in the list
    // wins, and UnloadSceneAsync checks that same one.
    for (const auto& scene : Engine::Current()._scenes)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return *Engine::Current()._activeScene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    Engine& engine = Engine::Current();
    if (!scene.isLoaded() || scene.isPersistent()) {
        Log::Error("Scene '" + scene.name() + "' cannot be made active: it is not a loaded scene");
        return false;
    }
    // Choosing the scene that is already active succeeds without firing the event.
    if (engine._activeScene == &scene) return true;
    Scene* previous = engine._activeScene;
    // Switched before the event fires, so listeners that call GetActiveScene already see the new
    // scene.
    engine._activeScene = &scene;
    engine._activeSceneChanged.Invoke(*previous, scene);
    return true;
}

std::size_t SceneManager::sceneCount() {
    return Engine::Current()._scenes.size();
}

Scene* SceneManager::GetSceneAt(std::size_t index) {
    const auto& scenes = Engine::Current()._scenes;
    // An index past the end gives nullptr. Indices follow the engine's list, so don't keep one
    // across a load or unload.
    return index < scenes.size() ? scenes[index].get() : nullptr;
}

Scene& SceneManager::persistentScene() {
    return *Engine::Current()._persistent;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneBuilding() {
    // The events belong to the current Engine, so a subscription made here doesn't carry over to a
    // later Engine.
    return Engine::Current()._sceneBuilding;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Engine::Current()._sceneLoaded;
}
Event<Scene&, LoadSceneMode>& SceneManager::sceneUnloaded() {
    return Engine::Current()._sceneUnloaded;
}
Event<Scene&, Scene&>& SceneManager::activeSceneChanged() {
    return Engine::Current()._activeSceneChanged;
}

}  // namespace engine
