#pragma once
// Engine: the one object that owns a running game: the clocks, the scenes and their objects, the lists of
// behaviours, the routine scheduler, the seeded random source, the registries of scenes and templates, and
// the subsystems of the other engine modules. Static facades (Time, SceneManager, Templates, Screen,
// GameObject::Create / Find) reach Engine::Current(): the most recently constructed Engine still alive.
// Tests construct a fresh Engine per test (headless: every frame advances real time by
// settings.frameDeltaTime); nothing survives it, and handles into it read empty afterwards.
//
// One frame (Step), in this order:
//   1  platform events                     (subsystems: OnPlatformEvents)
//   2  pending Start calls, in awake order
//   3  fixed steps on game time: for each, FixedUpdate, then subsystems' OnFixedStep (physics, write-back)
//   4  input dispatch                      (OnInputDispatch)
//   5  Update
//   6  routines waiting for a frame, game or real time, conditions; then OnAfterRoutines (tweens)
//   7  agents and animation                (OnAdvance)
//   8  LateUpdate
//   9  camera brain                        (OnCameraBrain)
//  10  drawing                             (OnDraw; desktop only)
//  11  end-of-frame routine waits, OnEndOfFrame, the destruction queue (also delayed destroys that are
//      due), then scene work: unloads, pending single loads, background loads (progress, activation)
//
// Destruction order of the Engine: every scene's objects (persistent last) with their hooks, every routine,
// then the subsystems in reverse order of addition. Scene loads and object creation are refused from its start.
//
// Threads: the Engine records the thread that constructs it; everything in it is for that thread alone
// (MainThread.h checks it in debug builds).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleOwners.h"
#include "engine/core/TransformMoves.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Random;
class RoutineScheduler;

struct EngineSettings {
    double frameDeltaTime = 1.0 / 60.0;    // s of real time per Step() (headless and tests), > 0
    float fixedDeltaTime = 0.02f;          // s of game time per fixed step, > 0
    float maximumDeltaTime = 1.0f / 3.0f;  // s, cap of one frame's delta
    std::uint64_t seed = 1;                // of the random source
    int screenWidth = 1920;                // px
    int screenHeight = 1080;               // px
    int asyncLoadFrames = 2;               // frames a background load takes to reach 0.9 (>= 1)
    // The UTC wall clock at construction; unset: the system clock at construction.
    std::optional<std::chrono::system_clock::time_point> utcStart{};
};

// Where the current frame is (Idle outside Step).
enum class FramePhase {
    Idle,
    PlatformEvents,
    Start,
    FixedStep,
    InputDispatch,
    Update,
    Routines,
    Advance,
    LateUpdate,
    CameraBrain,
    Draw,
    EndOfFrame,
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current Engine; asserts when there is none.
    static Engine& Current();
    // Read on any thread (the main-thread check does), written on the main thread.
    static Engine* TryCurrent() { return s_current.load(std::memory_order_relaxed); }
    // Makes this the Engine the facades reach (construction already does).
    void MakeCurrent() { s_current.store(this, std::memory_order_relaxed); }
    // The thread that constructed this Engine: the only one that may touch it (see MainThread.h).
    std::thread::id mainThread() const { return _mainThread; }
    // True from the start of the destructor: loads and object creation are refused from then on.
    bool shuttingDown() const { return _shuttingDown; }

    // One frame with real delta settings.frameDeltaTime.
    void Step();
    // `frames` frames (<= 0: none).
    void Step(int frames);
    // One frame with a measured real delta (desktop): capped at maximumDeltaTime for the frame clocks,
    // uncapped for realtimeSinceStartup and the wall clock. Negative or not finite deltas count as 0.
    void StepWithRealDelta(double realSeconds);

    const EngineSettings& settings() const { return _settings; }
    FrameClock& clock() { return _clock; }
    const FrameClock& clock() const { return _clock; }
    // Who writes the time scale and who holds game time still (the one place of that rule).
    TimeScaleOwners& timeScaleOwners() { return _timeScaleOwners; }
    // The transforms moved since its consumer (the physics sync) last drained it.
    TransformMoves& transformMoves() { return _transformMoves; }
    Random& random() { return *_random; }
    FramePhase phase() const { return _phase; }
    bool inFrame() const { return _phase != FramePhase::Idle; }

    // Adds and owns a subsystem; returns it. Adding a second one of the same type is refused with a logged
    // error and returns the first.
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args);
    // The subsystem of exactly type T, or nullptr.
    template <class T>
    T* GetSubsystem() const;
    // The subsystem of type T, added (default-constructed) first when there is none.
    template <class T>
    T& GetOrAddSubsystem() {
        if (T* existing = GetSubsystem<T>()) return *existing;
        return AddSubsystem<T>();
    }

    // A routine owned by the engine itself: it runs until it ends, is stopped, or the Engine goes away.
    RoutineHandle StartRoutine(Routine routine);
    RoutineScheduler& routines() { return *_routines; }

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    // Sizes below 1 px are refused with a logged error.
    void SetScreenSize(int width, int height);

    // The game asked to quit; runners stop after the current frame.
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // Behaviours on the per-frame lists (diagnostics and tests).
    std::size_t updateListCount() const;
    std::size_t lateUpdateListCount() const;
    std::size_t fixedUpdateListCount() const;
    std::size_t pendingStartCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Templates;
    friend class BuildScope;
    friend class Time;
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);

    // A per-frame list of behaviours in awake order; removal leaves a hole filled after the pass.
    struct BehaviourList {
        int slot = 0;  // which of Behaviour::_listIndex this list uses
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
        int iterating = 0;
        void Add(Behaviour& behaviour);
        void Remove(Behaviour& behaviour);
        void Compact();
        std::size_t count() const { return items.size() - holes; }
    };
    struct SubsystemEntry {
        const void* type = nullptr;
        std::unique_ptr<EngineSubsystem> subsystem;
        int order = 0;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double time = 0.0;  // game time
    };

    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    EngineSubsystem& InsertSubsystem(const void* type, std::unique_ptr<EngineSubsystem> subsystem);
    EngineSubsystem* FindSubsystem(const void* type) const;
    static void ReportDuplicateSubsystem();

    // ---- frame ----
    void RunFrame(double realDelta);
    void AdvanceClock(double realDelta);
    void RunStarts();
    void RunFixedSteps();
    template <int List>
    void RunHookList(BehaviourList& list);
    template <class F>
    void ForEachSubsystem(F&& f);
    void EndOfFrame();

    // ---- lifecycle (EngineLifecycle.cpp) ----
    Scene& CreationScene();
    void RegisterObject(std::unique_ptr<GameObject> object, Transform* parent);
    void ComponentAttached(Component& component);
    void Sync(Behaviour& behaviour);
    void SyncObject(GameObject& object);
    void RefreshActive(GameObject& object);
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    void Awaken(GameObject& root);
    void Awake(Behaviour& behaviour);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void SetReady(Behaviour& behaviour);
    void DropHook(Behaviour& behaviour, int list);
    void QueueDestroy(Object& object, float delaySeconds);
    void DestroyNow(Object& object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void FlushDestroyQueue();
    // A hook or routine of the object (or of the component itself) is on the stack now (debug builds).
    bool RunningOnStack(Object& object) const;
    void StopRoutinesOf(GameObject& object);
    void MoveToScene(GameObject& root, Scene& scene);
    std::unique_ptr<GameObject> DetachFromScene(GameObject& object);
    void MakePersistent(GameObject& root);

    // ---- scenes (EngineScenes.cpp) ----
    Scene& CreateScene(std::string name, LoadSceneMode mode);
    void BuildScene(const std::string& name, LoadSceneMode mode);
    bool UnloadByName(std::string_view name);
    void UnloadScene(Scene& scene, bool fireEvent);
    void DestroyAllObjects(Scene& scene);
    void RunSceneWork();
    void CompleteOperation(AsyncOperation& operation);

    // Scene changes (single loads, unloads) happen at once only between frames and outside every hook and
    // builder; otherwise they wait for the end of the frame, so nothing is destroyed under a running hook.
    bool CanChangeScenesNow() const { return !inFrame() && _hookDepth == 0 && _buildDepth == 0; }

    static inline std::atomic<Engine*> s_current{nullptr};

    EngineSettings _settings;
    std::thread::id _mainThread;
    FrameClock _clock;
    TimeScaleOwners _timeScaleOwners{_clock};
    TransformMoves _transformMoves;  // before the scenes: transforms leave it as they die
    std::unique_ptr<Random> _random;
    std::unique_ptr<RoutineScheduler> _routines;
    RoutineOwnerList _engineRoutines;
    std::vector<SubsystemEntry> _subsystems;  // in order of addition (owning)
    std::vector<EngineSubsystem*> _ticking;   // by tickOrder(), ties in order of addition

    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded, in load order
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    Scene* _buildScene = nullptr;  // target of the running scene builder
    std::map<std::string, SceneBuilder, std::less<>> _sceneBuilders;
    std::map<std::string, Template, std::less<>> _templates;
    std::optional<std::string> _pendingSingleLoad;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
    Event<Scene&, LoadSceneMode> _sceneBuilding;
    Event<Scene&, LoadSceneMode> _sceneLoaded;
    Event<Scene&, LoadSceneMode> _sceneUnloaded;
    Event<Scene&, Scene&> _activeSceneChanged;

    BehaviourList _lists[4];
    int _buildDepth = 0;
    int _hookDepth = 0;  // lifecycle hooks running (outside frames too)
    std::vector<Ref<GameObject>> _built;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Object>> _immediateQueue;  // destructions asked for during a destruction, in order
    std::size_t _immediateNext = 0;            // the first of them not yet done
    int _destroyDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _refused;  // created during shutdown: never awakened, deleted soon
    // RefreshActive's lists of changed objects, one per nesting level (a hook may activate something), reused so
    // that activating a pooled copy allocates nothing.
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> _activeScratch;
    std::size_t _activeDepth = 0;
    std::vector<DelayedDestroy> _delayedDestroys;

    FramePhase _phase = FramePhase::Idle;
    int _screenWidth = 1920;
    int _screenHeight = 1080;
    bool _quitRequested = false;
    bool _shuttingDown = false;
};

// Static facade of the screen size of the current Engine (pixels; origin bottom left for positions).
class Screen {
public:
    static int width();
    static int height();
};

// ---- template members ------------------------------------------------------------------------------------

template <class T, class... Args>
T& Engine::AddSubsystem(Args&&... args) {
    static_assert(std::is_base_of_v<EngineSubsystem, T>, "AddSubsystem needs an EngineSubsystem type");
    if (EngineSubsystem* existing = FindSubsystem(TypeKey<T>())) {
        ReportDuplicateSubsystem();
        return static_cast<T&>(*existing);
    }
    auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(InsertSubsystem(TypeKey<T>(), std::move(subsystem)));
}

template <class F>
void Engine::ForEachSubsystem(F&& f) {
    for (std::size_t i = 0; i < _ticking.size(); ++i) f(*_ticking[i]);
}

template <class T>
T* Engine::GetSubsystem() const {
    return static_cast<T*>(FindSubsystem(TypeKey<T>()));
}

}  // namespace engine
