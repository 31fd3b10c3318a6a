/*
 * Connects co_await expressions to the scheduler that runs the awaiting routine: each
 * await_suspend reads the scheduler and slot from the coroutine's promise and files the wait
 * there. Handle operations go through the current Engine instead, so without one a handle reads as
 * not running and Stop does nothing.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The coroutine then goes on to its final suspend point, so RoutineScheduler::Resume sees
    // done() and finishes it like a normal end.
    Log::Error("A routine ended with an exception; it is stopped");
}

bool RoutineHandle::IsRunning() const {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr && engine->routines().IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().Stop(*this);
}

namespace {
RoutineScheduler& SchedulerOf(Routine::Handle routine) {
    // RoutineScheduler::Start sets the pointer before the first resume; no wait can come earlier
    // because the coroutine starts suspended.
    return *routine.promise().scheduler;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle routine) const {
    SchedulerOf(routine).WaitFrames(routine.promise().slot, 1);
}
void WaitFrames::await_suspend(Routine::Handle routine) const {
    SchedulerOf(routine).WaitFrames(routine.promise().slot, count);
}
void WaitGameSeconds::await_suspend(Routine::Handle routine) const {
    SchedulerOf(routine).WaitGame(routine.promise().slot, seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle routine) const {
    SchedulerOf(routine).WaitReal(routine.promise().slot, seconds);
}
void WaitEndOfFrame::await_suspend(Routine::Handle routine) const {
    SchedulerOf(routine).WaitEndOfFrame(routine.promise().slot);
}
void WaitUntil::await_suspend(Routine::Handle routine) const {
    // Only the address is passed, so the wait object must outlive the wait; a temporary in the
    // co_await expression does, as it lives in the coroutine frame.
    SchedulerOf(routine).WaitCondition(routine.promise().slot, &condition, true);
}
void WaitWhile::await_suspend(Routine::Handle routine) const {
    SchedulerOf(routine).WaitCondition(routine.promise().slot, &condition, false);
}
bool WaitRoutine::await_suspend(Routine::Handle waiter) const {
    return SchedulerOf(waiter).WaitRoutine(waiter.promise().slot, routine);
}
bool NestedRoutine::await_suspend(Routine::Handle parent) {
    return SchedulerOf(parent).StartNested(parent.promise().slot, std::move(child));
}

}  // namespace engine
