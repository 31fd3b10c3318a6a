#pragma once
// EngineSubsystem: the base of the engine modules that live beside the core (physics world, navigation,
// animation, tweens, UI and input, audio, camera brain, preference store). The core does not know them; each
// is added to an Engine (Engine::AddSubsystem), owned by it, and called at the frame steps it occupies.
//
// Frame steps (see Engine.h for the whole frame):
//   1  OnPlatformEvents  pointer, keys, focus are read
//   3  OnFixedStep       once per fixed step, after every FixedUpdate of that step (physics step, pose
//                        write-back); Time::deltaTime() reads fixedDeltaTime here
//   4  OnInputDispatch   input dispatch to the UI and the touch surface
//   6  OnAfterRoutines   after the timed routines (tweens)
//   7  OnAdvance         navigation agents, animation
//   9  OnCameraBrain     after LateUpdate
//  10  OnDraw            drawing (desktop only)
//  11  OnEndOfFrame      after the end-of-frame routine waits, before the destruction queue
// Subsystems are called in ascending tickOrder(), ties in the order they were added. Scene hooks run inside
// loads: OnSceneLoaded after the scene is built and awakened (before the sceneLoaded event), OnSceneUnloading
// before its objects are destroyed.
//
// Subsystems are destroyed in reverse order of addition, after every scene's objects (so components may
// still reach their subsystem in OnDisable / OnDestroy).

namespace engine {

class Engine;
class Scene;
enum class LoadSceneMode;

class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;

    Engine& engine() const { return *_engine; }
    // Lower runs first within each step. Read once, when the subsystem is added.
    virtual int tickOrder() const { return 0; }

    virtual void OnPlatformEvents() {}
    virtual void OnFixedStep(float fixedDeltaTime) { static_cast<void>(fixedDeltaTime); }
    virtual void OnInputDispatch() {}
    virtual void OnAfterRoutines() {}
    virtual void OnAdvance() {}
    virtual void OnCameraBrain() {}
    virtual void OnDraw() {}
    virtual void OnEndOfFrame() {}
    virtual void OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
        static_cast<void>(scene);
        static_cast<void>(mode);
    }
    virtual void OnSceneUnloading(Scene& scene) { static_cast<void>(scene); }

protected:
    EngineSubsystem() = default;

private:
    friend class Engine;
    Engine* _engine = nullptr;
};

}  // namespace engine
