#pragma once
// Timed routines: C++20 coroutines owned by a behaviour, a scene or the engine.
//
//     Routine Blink(float period) {                 // a member function of a Behaviour
//         while (true) {
//             co_await WaitGameSeconds{period};     // every wait names its clock
//             ToggleLight();
//         }
//     }
//     RoutineHandle handle = StartRoutine(Blink(0.5f));   // runs synchronously up to the first wait
//
// Waits: NextFrame (or WaitFrames{n}), WaitGameSeconds (game time: stops while timeScale is 0),
// WaitRealSeconds (realtimeSinceStartup: goes on at any time scale), WaitEndOfFrame, WaitUntil / WaitWhile
// (a condition checked once a frame), another routine (`co_await handle`: until it ends or is stopped), or a
// nested routine (`co_await Child()`: started with the same owner, stopped with its parent). Wait objects
// hold no state of their own, so a prepared wait can be awaited again and again.
//
// Frame timing: waits resume in step 6 of the frame (see Engine.h), never in the frame in which they began,
// except WaitEndOfFrame, which resumes in step 11 of the current frame. Within step 6 the order is: frame
// waits, then game-time waits (by wake time), then real-time waits, then conditions, each in the order the
// routines began waiting. A routine waiting for another one resumes in the step in which that one ends
// (in step 6 of the frame when it was stopped from elsewhere).
//
// Ownership: a routine stops when stopped through its handle, when its owner behaviour's object becomes
// inactive, or when the owner is destroyed (disabling the behaviour alone does not stop it). A routine
// owned by a scene stops when the scene unloads; one owned by the engine lives as long as the engine. A
// stopped routine never resumes: its frame is destroyed at once (at its next wait if it was running), so
// destructors of its locals run as cleanup. A routine that calls Stop on itself, or whose owner goes away while
// it runs, runs on until its next wait, no longer attached to that owner.
// Resuming costs no allocation; starting one allocates its coroutine frame.
//
// Write routines as member functions or free functions taking parameters by value: a coroutine lambda's
// captures live in the lambda object, not in the routine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace engine {

class RoutineScheduler;

// The return type of every routine coroutine. Move-only; a routine that is never started is destroyed
// without running.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logged; the routine ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default-constructed or already started routine.
    bool valid() const { return static_cast<bool>(_handle); }

    // Gives up ownership of the coroutine frame (for the scheduler).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// A handle to a started routine. Copyable; it never keeps the routine alive and never dangles (ids are
// unique for the whole run). Operations reach the current Engine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t slot, std::uint64_t id) : _slot(slot), _id(id) {}

    // True until the routine ends or is stopped.
    bool IsRunning() const;
    // Stops the routine; nothing happens when it is no longer running.
    void Stop() const;

    std::uint64_t id() const { return _id; }  // 0 for a handle that names no routine
    std::uint32_t slot() const { return _slot; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._id == b._id; }

    // `co_await handle`: waits until that routine ends or is stopped (no wait when it is not running).
    auto operator co_await() const;

private:
    std::uint32_t _slot = 0;
    std::uint64_t _id = 0;
};

// The routines one owner holds (an intrusive list through the scheduler's slots). Internal.
struct RoutineOwnerList {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t head = kNone;
    bool empty() const { return head == kNone; }
};

// ---- waits -------------------------------------------------------------------------------------------

// Resumes at the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes after `count` frames (count <= 0 behaves as 1).
struct WaitFrames {
    int count = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once game time (Time::time) has advanced by `seconds` (>= 0). Frozen while timeScale is 0.
struct WaitGameSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes once real time (Time::realtimeSinceStartup) has advanced by `seconds` (>= 0), at any time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (step 11), after LateUpdate and the camera.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes at the first routine step, from the next frame on, at which `condition` returns true. An empty
// condition counts as true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Resumes at the first routine step, from the next frame on, at which `condition` returns false.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Waits for another routine to end or be stopped.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    bool await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}
};

inline auto RoutineHandle::operator co_await() const {
    return WaitRoutine{*this};
}

// `co_await Child()`: starts the child with the parent's owner and waits for it; the child runs
// synchronously up to its first wait and is stopped when the parent is stopped.
struct NestedRoutine {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};
inline NestedRoutine operator co_await(Routine&& child) {
    return NestedRoutine{std::move(child)};
}

}  // namespace engine
