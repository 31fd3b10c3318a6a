#pragma once
// Scenes and the SceneManager facade.
//
// A Scene owns its objects (all depths) and orders its roots. Scenes are registered by name with a builder
// that creates their objects; loading runs the builder inside a BuildScope, so the scene's objects are
// awakened in hierarchy order once it returns, before sceneLoaded fires. Scene pointers are borrowed: a
// scene goes away when unloaded (keep its name across frames).
//
// Where new objects go: into the scene whose builder is running, else into the active scene. A fresh
// Engine starts with an empty active scene named "Untitled" (not registered); single loads replace it
// without a sceneUnloaded event. A scene whose builder is running cannot be unloaded, and a single load
// asked for by a builder waits until the outermost builder returns.
// The persistent scene (DontDestroyOnLoad) is never unloaded by loads; it is not among the loaded scenes.
//
// Loading modes:
//  - Single: at the end of the frame (step 11) the new scene is made active, every other loaded scene is
//    unloaded (objects destroyed, hooks run, sceneUnloaded fires), then the new scene is built and
//    sceneLoaded fires. Called between frames and outside every hook and builder (before the first Step,
//    between Steps in tests) it happens at once; from a hook or builder outside a frame it happens when
//    the outermost scene builder returns, else at the end of the next frame.
//  - Additive: the scene is built at once, inside the call; the active scene does not change.
//  - LoadSceneAsync: the load proceeds over frames (progress rises to 0.9 in asyncLoadFrames frames, see
//    EngineSettings), then holds at 0.9 until allowSceneActivation is true; activation happens at the end of
//    a frame: progress becomes 1, isDone true, then `completed` fires. Operations activate in the order they
//    were started; one held back also holds back those behind it.
// Unloading (UnloadSceneAsync) happens at the end of the frame (at once under the same condition as a
// single load).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Engine;

enum class LoadSceneMode { Single, Additive };
// "single" / "additive", the words of the trace.
std::string_view LoadSceneModeName(LoadSceneMode mode);

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // Unique for the whole run (a scene loaded twice has two handles).
    std::uint64_t handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    bool isPersistent() const { return _persistent; }
    LoadSceneMode loadMode() const { return _mode; }

    std::size_t rootCount() const { return _roots.size(); }
    std::vector<GameObject*> GetRootGameObjects() const { return _roots; }
    const std::vector<GameObject*>& roots() const { return _roots; }
    // Every object of the scene, any depth, in no particular order.
    std::size_t objectCount() const { return _objects.size(); }

    // A routine owned by the scene: independent of any object's activation; stopped when the scene unloads.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    Scene(std::string name, LoadSceneMode mode, bool persistent);

    std::string _name;
    std::uint64_t _handle;
    LoadSceneMode _mode;
    bool _persistent;
    bool _loaded = true;
    bool _building = false;     // its builder is running: it cannot be unloaded
    bool _placeholder = false;  // the empty scene a fresh Engine starts with: its unloading is not announced
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    RoutineOwnerList _routines;
};

// Progress of a background load (or of an unload). Shared by the engine and the caller; reading it after
// the Engine is gone is safe.
class AsyncOperation {
public:
    // Set to false before the load reaches 0.9 to hold the activation back; true lets it finish.
    bool allowSceneActivation = true;

    float progress() const { return _progress; }  // 0 to 1
    bool isDone() const { return _isDone; }
    // True when the operation could not run (unknown scene); it is then done at once.
    bool failed() const { return _failed; }
    const std::string& sceneName() const { return _sceneName; }
    // Fires once, when isDone becomes true.
    Event<AsyncOperation&> completed;

private:
    friend class Engine;
    friend class SceneManager;
    std::string _sceneName;
    LoadSceneMode _mode = LoadSceneMode::Additive;
    bool _unload = false;
    float _progress = 0.0f;
    int _framesLoaded = 0;
    bool _isDone = false;
    bool _failed = false;
};

using SceneBuilder = std::function<void(Scene& scene)>;

// Static facade over the current Engine's scenes.
class SceneManager {
public:
    // Registers (or replaces) the builder of a scene name.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool IsSceneRegistered(std::string_view name);
    // Every registered scene name, sorted.
    static std::vector<std::string> RegisteredSceneNames();

    // false with a logged error when the name is not registered (nothing changes).
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Never null: an unknown name gives a failed, done operation and a logged error.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the first loaded scene of that name at the end of the frame. Unknown or not loaded: failed
    // operation, logged error.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static bool IsSceneLoaded(std::string_view name);
    static Scene* GetSceneByName(std::string_view name);  // first loaded one, or nullptr
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);  // false for an unloaded or the persistent scene
    static std::size_t sceneCount();           // loaded scenes, the persistent one not counted
    static Scene* GetSceneAt(std::size_t index);
    static Scene& persistentScene();

    // Fired just before a scene's builder runs (a single load's old scenes are gone by then).
    static Event<Scene&, LoadSceneMode>& sceneBuilding();
    // Fired after a scene is built and awakened, with the mode it was loaded in.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    // Fired after a scene's objects are destroyed, with the mode it had been loaded in.
    static Event<Scene&, LoadSceneMode>& sceneUnloaded();
    static Event<Scene&, Scene&>& activeSceneChanged();
};

}  // namespace engine
