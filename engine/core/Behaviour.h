#pragma once
// Behaviour: a component with `enabled` and the lifecycle hooks. The rules, which the engine keeps exactly:
//
//  - Awake: once, when the object is first active in the hierarchy (at creation if created active, else at
//    its first activation), even if the behaviour is disabled. Synchronous, inside the call that caused it.
//    Objects made by one builder (a template, a scene, a BuildScope) are awakened after the builder
//    returns, in hierarchy order: parent first, then children in sibling order; components in the order
//    they were added.
//  - OnEnable / OnDisable: each time the behaviour becomes enabled-and-active / stops being so.
//    Synchronous inside SetActive, SetEnabled, AddComponent, instantiation and destruction.
//  - Start: once, before the first Update, in step 2 of the next frame; postponed while the behaviour is not
//    enabled-and-active. Never in the call that created it.
//  - FixedUpdate (each fixed step), Update, LateUpdate: only after Start, while enabled-and-active.
//  - OnDestroy: when destroyed, only if Awake ran; OnDisable comes first when the behaviour was enabled.
//  - Update order, the order of pending Start calls and of FixedUpdate / LateUpdate is the awake order.
//
// Per-frame cost: a behaviour is put on the Update / LateUpdate / FixedUpdate lists it declares in its
// constructor (FrameHooks, all three by default). The base implementations of those three hooks take the
// behaviour off their list the first time they run, so a behaviour that does not override a hook costs at
// most one call. Components that never update (colliders, agents, UI elements, audio sources) pass
// FrameHooks::None and cost nothing per frame. An override must not call the base version.
//
// Routines started here are owned by this behaviour (see Routine.h): they stop when the object becomes
// inactive or the behaviour is destroyed, not when the behaviour is disabled.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

enum class FrameHooks : std::uint8_t {
    None = 0,
    Update = 1,
    LateUpdate = 2,
    FixedUpdate = 4,
    All = 7,
};
constexpr FrameHooks operator|(FrameHooks a, FrameHooks b) {
    return static_cast<FrameHooks>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasHook(FrameHooks set, FrameHooks hook) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(hook)) != 0;
}

namespace detail {
class RunningHook;
}

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    // OnEnable / OnDisable run inside this call when the enabled-and-active state changes.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awakened.
    bool isActiveAndEnabled() const { return _enabledActive; }
    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

    // Runs `routine` synchronously up to its first wait and returns its handle. Refused (logged error, empty
    // handle, the routine never runs) when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine of this behaviour (or any routine: the handle names it); no-op when not running.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    explicit Behaviour(FrameHooks hooks = FrameHooks::All);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class RoutineScheduler;
    friend class detail::RunningHook;

    static constexpr std::uint32_t kNotListed = 0xFFFFFFFFu;
    enum List { kUpdateList, kLateList, kFixedList, kStartList, kListCount };

    FrameHooks _hooks;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledActive = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _ready = false;  // started and enabled-and-active: what the update loops test
    std::uint32_t _listIndex[kListCount] = {kNotListed, kNotListed, kNotListed, kNotListed};
    RoutineOwnerList _routines;
#ifndef NDEBUG
    int _hooksRunning = 0;  // its hooks on the stack now (DestroyImmediate refuses to pull it away)
#endif
};

namespace detail {
// Counts one hook of a behaviour as running for its scope, in debug builds; nothing in release builds. The
// behaviour may be gone when the hook returns (an ancestor destroyed at once), hence the handle.
class RunningHook {
public:
#ifndef NDEBUG
    explicit RunningHook(Behaviour& behaviour) : _behaviour(behaviour) {
        ++behaviour._hooksRunning;
    }
    ~RunningHook() {
        if (Behaviour* behaviour = _behaviour.Get()) --behaviour->_hooksRunning;
    }
#else
    explicit RunningHook(Behaviour&) {}
#endif
    RunningHook(const RunningHook&) = delete;
    RunningHook& operator=(const RunningHook&) = delete;

private:
#ifndef NDEBUG
    Ref<Behaviour> _behaviour;
#endif
};
}  // namespace detail

}  // namespace engine
