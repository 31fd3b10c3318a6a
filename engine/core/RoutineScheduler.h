#pragma once
// RoutineScheduler: the routines of one Engine. Owned by the Engine; game code uses Behaviour::StartRoutine,
// Scene::StartRoutine, Engine::StartRoutine and RoutineHandle instead. The waits of Routine.h call in here.
//
// Storage: a slot table indexed by RoutineHandle::slot and checked by a run-wide unique id, so a handle of
// a finished routine (or of an earlier Engine) never names another one. Waiting routines sit in one queue
// per kind of wait; entries carry the slot id, so stopping a routine only clears its slot and stale
// entries are dropped when met. Resuming allocates nothing.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct FrameClock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();  // stops everything still running
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine owned by `owner` and runs it up to its first wait. The handle reads as not running when
    // the routine ended before waiting; it is empty (id 0) when the routine was not valid.
    RoutineHandle Start(Routine routine, RoutineOwnerList& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    void Stop(const RoutineHandle& handle);
    void StopAll(RoutineOwnerList& owner);
    void StopEverything();
    // True when one of the owner's routines is running (on the stack) now.
    bool AnyRunning(const RoutineOwnerList& owner) const;

    // Step 6: frame waits, game time, real time, conditions, and routines woken by others that ended.
    void ResumeFrameWaits();
    // Step 11: end-of-frame waits.
    void ResumeEndOfFrame();

    std::size_t runningCount() const { return _running; }

    // ---- called by the waits ----
    void WaitFrames(std::uint32_t slot, int frames);
    void WaitGame(std::uint32_t slot, double seconds);
    void WaitReal(std::uint32_t slot, double seconds);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitCondition(std::uint32_t slot, const std::function<bool()>* condition, bool until);
    // false: `other` is not running, the waiter goes on at once.
    bool WaitRoutine(std::uint32_t slot, const RoutineHandle& other);
    // Starts `child` for the routine in `slot` and waits for it; false when the child ended at once.
    bool StartNested(std::uint32_t slot, Routine child);

private:
    static constexpr std::uint32_t kNone = RoutineOwnerList::kNone;
    enum class WaitKind : std::uint8_t { None, Frames, Game, Real, EndOfFrame, Condition, Routine };

    struct Entry {
        std::uint32_t slot;
        std::uint64_t id;
        std::int64_t frame;  // frame in which the wait began
    };
    struct Slot {
        Routine::Handle handle;
        std::uint64_t id = 0;  // 0: free
        RoutineOwnerList* owner = nullptr;
        std::uint32_t ownerPrev = kNone;
        std::uint32_t ownerNext = kNone;
        std::uint32_t nextFree = kNone;
        std::uint32_t nestedChild = kNone;  // the nested routine this one awaits
        std::uint64_t nestedChildId = 0;
        std::vector<Entry> waiters;  // routines waiting for this one to end
        WaitKind wait = WaitKind::None;
        int framesLeft = 0;
        const std::function<bool()>* condition = nullptr;
        bool until = true;
        bool running = false;
        bool stopRequested = false;
    };
    struct TimedEntry {
        double wake;
        std::uint64_t sequence;
        std::uint32_t slot;
        std::uint64_t id;
        std::int64_t frame;
    };

    std::uint32_t Allocate();
    void Link(std::uint32_t slot, RoutineOwnerList& owner);
    void Unlink(std::uint32_t slot);
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void RequestStop(std::uint32_t slot);
    void WakeWaiters(std::uint32_t slot);
    void DrainReady();
    bool Valid(const Entry& entry, WaitKind kind) const;
    Entry MakeEntry(std::uint32_t slot) const;
    void PushTimed(std::vector<TimedEntry>& heap, std::uint32_t slot, double wake);
    void ResumeTimed(std::vector<TimedEntry>& heap, double now, WaitKind kind);

    const FrameClock& _clock;
    std::vector<Slot> _slots;
    std::uint32_t _freeHead = kNone;
    std::size_t _running = 0;
    std::uint64_t _sequence = 0;

    std::vector<Entry> _frameWaits;
    std::vector<Entry> _frameWork;       // reused buffer for the pass in progress
    std::vector<TimedEntry> _gameWaits;  // min-heaps by (wake, sequence)
    std::vector<TimedEntry> _realWaits;
    std::vector<TimedEntry> _timedLater;
    std::vector<Entry> _endOfFrameWaits;
    std::vector<Entry> _endOfFrameWork;
    std::vector<Entry> _conditionWaits;
    std::vector<Entry> _conditionWork;
    std::vector<Entry> _ready;  // woken because what they waited for ended
    std::vector<Entry> _readyWork;
};

}  // namespace engine
