/*
 * Connects a behaviour's enabled flag, routines and default hooks to the current engine.
 * SetEnabled records the flag and lets the engine work out the lifecycle calls, while routines are
 * run by the scheduler and tracked in this behaviour's owner list. Without a current engine these
 * operations do little or nothing, and starting a routine returns an empty handle.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

Behaviour::Behaviour(FrameHooks hooks) : _hooks(hooks) {}

Behaviour::~Behaviour() {
    // The engine stops a behaviour's routines before deleting it; this only guards misuse.
    if (!_routines.empty())
        if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(_routines);
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so it causes no second sync.
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (Engine* engine = Engine::TryCurrent()) engine->Sync(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) {
        Log::Error("StartRoutine on '" + name() + "': the routine is empty (already started or moved from)");
        return {};
    }
    // The destroying flags matter as well as activity: a routine started from a teardown hook
    // would otherwise join an owner that is about to disappear.
    if (!gameObject().activeInHierarchy() || _destroying || gameObject()._destroying) {
        Log::Error("Cannot start a routine on '" + name() + "': the object is inactive or being destroyed");
        return {};
    }
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return {};
    return engine->routines().Start(std::move(routine), _routines);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Behaviour::StopAllRoutines() {
    // Stops only what is in this behaviour's own list; routines started through
    // Engine::StartRoutine belong to a different list.
    if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(_routines);
}

// The base versions run only for behaviours that do not override the hook: take them off its list.
void Behaviour::FixedUpdate() {
    if (Engine* engine = Engine::TryCurrent()) engine->DropHook(*this, kFixedList);
}
void Behaviour::Update() {
    if (Engine* engine = Engine::TryCurrent()) engine->DropHook(*this, kUpdateList);
}
void Behaviour::LateUpdate() {
    if (Engine* engine = Engine::TryCurrent()) engine->DropHook(*this, kLateList);
}

}  // namespace engine
