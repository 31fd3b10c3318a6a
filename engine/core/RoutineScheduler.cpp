/*
 * Keeps suspended coroutines in a table of slots and resumes each one when its wait is over.
 * Starting a routine gives it a slot, links it into its owner's list and runs it at once; the wait
 * it reaches files an entry in a queue. The per-frame passes take entries out, drop those that no
 * longer match their slot, and resume the rest. Ending or stopping frees the slot and moves the
 * routines that waited for it to a ready list, which is drained between passes. Code resumed here
 * can start or stop other routines, so slots are looked up again after such calls.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Frame times are sums of doubles; a wait due "now" must not slip a frame on the last bit.
constexpr double kWakeTolerance = 1e-7;

// Counts from 1 because id 0 marks a free slot and an empty handle. The counter is shared by all
// schedulers, so a handle from an earlier one can't match a slot here.
std::uint64_t NextRoutineId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

// The clock is held by reference and must outlive the scheduler. Reserving only postpones growth:
// past 256 slots the table moves, so no Slot reference may be kept across code that can start a
// routine.
RoutineScheduler::RoutineScheduler(const FrameClock& clock) : _clock(clock) {
    _slots.reserve(256);
    _frameWaits.reserve(256);
    _frameWork.reserve(256);
}

// Runs while the tables still exist, because destructors of routine locals may call back in. Owner
// lists that still have routines linked must be alive too, since unlinking writes to their heads.
RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

std::uint32_t RoutineScheduler::Allocate() {
    std::uint32_t index;
    if (_freeHead != kNone) {
        index = _freeHead;
        _freeHead = _slots[index].nextFree;
        _slots[index] = Slot{};
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    return index;
}

// Inserts at the head, so an owner's list runs from newest to oldest, and StopAll stops routines
// in that order. The list is remembered by address and must not move while routines are linked.
void RoutineScheduler::Link(std::uint32_t slot, RoutineOwnerList& owner) {
    Slot& s = _slots[slot];
    s.owner = &owner;
    s.ownerPrev = kNone;
    s.ownerNext = owner.head;
    if (owner.head != kNone) _slots[owner.head].ownerPrev = slot;
    owner.head = slot;
}

void RoutineScheduler::Unlink(std::uint32_t slot) {
    Slot& s = _slots[slot];
    // Makes a second call harmless: a routine stopped while running is unlinked at once and comes
    // through here again in Finish.
    if (s.owner == nullptr) return;
    if (s.ownerPrev != kNone) {
        _slots[s.ownerPrev].ownerNext = s.ownerNext;
    } else {
        s.owner->head = s.ownerNext;
    }
    if (s.ownerNext != kNone) _slots[s.ownerNext].ownerPrev = s.ownerPrev;
    s.owner = nullptr;
    s.ownerPrev = s.ownerNext = kNone;
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwnerList& owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const std::uint32_t slot = Allocate();
    Slot& s = _slots[slot];
    s.handle = handle;
    s.id = NextRoutineId();
    // Copied before Resume, which may finish the routine and wipe the slot, or grow the table and
    // leave `s` dangling.
    const std::uint64_t id = s.id;
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    // Linked before the first run, so that the routine can already be stopped through its owner
    // and can pass that owner on to nested routines.
    Link(slot, owner);
    ++_running;
    Resume(slot);
    return RoutineHandle(slot, id);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    return handle.id() != 0 && handle.slot() < _slots.size() && _slots[handle.slot()].id == handle.id();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (IsRunning(handle)) RequestStop(handle.slot());
}

void RoutineScheduler::StopAll(RoutineOwnerList& owner) {
    if (owner.empty()) return;
    // Collected first: stopping runs destructors of the routines' locals, which may change the list.
    std::vector<Entry> owned;
    for (std::uint32_t slot = owner.head; slot != kNone; slot = _slots[slot].ownerNext)
        owned.push_back({slot, _slots[slot].id, 0});
    // The id is compared again because stopping one routine may end another in the list, and its
    // slot may already hold a new routine.
    for (const Entry& entry : owned)
        if (entry.slot < _slots.size() && _slots[entry.slot].id == entry.id) RequestStop(entry.slot);
}

// A running routine that has been asked to stop is no longer in the list, so it doesn't count
// here.
bool RoutineScheduler::AnyRunning(const RoutineOwnerList& owner) const {
    for (std::uint32_t slot = owner.head; slot != kNone; slot = _slots[slot].ownerNext)
        if (_slots[slot].running) return true;
    return false;
}

void RoutineScheduler::StopEverything() {
    // The size is read again on each turn, as destructors run by a stop may start routines that
    // lengthen the table.
    for (std::uint32_t slot = 0; slot < _slots.size(); ++slot)
        if (_slots[slot].id != 0) RequestStop(slot);
}

void RoutineScheduler::RequestStop(std::uint32_t slot) {
    Slot& s = _slots[slot];
    if (s.id == 0) return;
    if (s.running) {
        // Finished when its resume returns; it never runs past its next wait. Unlinked now: the owner may be
        // destroyed before that (a routine that destroys its own object), and must never be written to again.
        s.stopRequested = true;
        Unlink(slot);
    } else {
        Finish(slot);
    }
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    const Routine::Handle handle = _slots[slot].handle;
    _slots[slot].running = true;
    _slots[slot].wait = WaitKind::None;
    handle.resume();
    Slot& s = _slots[slot];  // the table may have grown meanwhile
    s.running = false;
    // The slot can't have been freed during the resume, since a stop request on a running routine
    // only sets the flag. This is where that request takes effect.
    if (handle.done() || s.stopRequested) Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Slot& s = _slots[slot];
    if (s.id == 0) return;
    const Routine::Handle handle = s.handle;
    const std::uint32_t child = s.nestedChild;
    const std::uint64_t childId = s.nestedChildId;
    // Moved out before the slot is wiped. The waiters are only queued in _ready below, not
    // resumed, so they don't run on top of whatever is ending this routine.
    std::vector<Entry> waiters = std::move(s.waiters);
    Unlink(slot);
    s = Slot{};
    s.nextFree = _freeHead;
    _freeHead = slot;
    --_running;
    // From here the slot reads as not running; destroying the frame may start or stop other routines.
    if (handle) handle.destroy();
    // Reached with a live child when the parent is stopped during the nested wait. The id check
    // skips a child that has already ended.
    if (child != kNone && IsRunning(RoutineHandle(child, childId))) RequestStop(child);
    for (const Entry& waiter : waiters)
        if (Valid(waiter, WaitKind::Routine)) _ready.push_back(waiter);
}

bool RoutineScheduler::Valid(const Entry& entry, WaitKind kind) const {
    if (entry.slot >= _slots.size()) return false;
    const Slot& s = _slots[entry.slot];
    // The id rejects entries of finished routines, the kind rejects entries of another sort of
    // wait, and the running flag prevents resuming a coroutine that is already on the stack.
    return s.id == entry.id && s.wait == kind && !s.running;
}

RoutineScheduler::Entry RoutineScheduler::MakeEntry(std::uint32_t slot) const {
    return Entry{slot, _slots[slot].id, _clock.frameCount};
}

void RoutineScheduler::WaitFrames(std::uint32_t slot, int frames) {
    Slot& s = _slots[slot];
    s.wait = WaitKind::Frames;
    s.framesLeft = std::max(1, frames);
    _frameWaits.push_back(MakeEntry(slot));
}

void RoutineScheduler::PushTimed(std::vector<TimedEntry>& heap, std::uint32_t slot, double wake) {
    heap.push_back(TimedEntry{wake, ++_sequence, slot, _slots[slot].id, _clock.frameCount});
    std::push_heap(heap.begin(), heap.end(), [](const TimedEntry& a, const TimedEntry& b) {
        // The comparison is reversed because the standard heap keeps its largest element in front.
        // With wakes 2.0, 1.5 (sequence 7) and 1.5 (sequence 6), the front is 1.5 with sequence 6:
        // earliest first, ties in waiting order.
        return a.wake != b.wake ? a.wake > b.wake : a.sequence > b.sequence;
    });
}

void RoutineScheduler::WaitGame(std::uint32_t slot, double seconds) {
    // Negative, NaN and infinite durations all become 0, which means a resume in the next frame's
    // pass. An infinite wait therefore doesn't wait forever.
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    _slots[slot].wait = WaitKind::Game;
    const double now = _clock.inFixedStep ? _clock.fixedTime : _clock.time;
    PushTimed(_gameWaits, slot, now + seconds);
}

void RoutineScheduler::WaitReal(std::uint32_t slot, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    _slots[slot].wait = WaitKind::Real;
    PushTimed(_realWaits, slot, _clock.realtimeSinceStartup + seconds);
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t slot) {
    _slots[slot].wait = WaitKind::EndOfFrame;
    _endOfFrameWaits.push_back(MakeEntry(slot));
}

void RoutineScheduler::WaitCondition(std::uint32_t slot, const std::function<bool()>* condition, bool until) {
    Slot& s = _slots[slot];
    s.wait = WaitKind::Condition;
    // Only the pointer is stored, so the function object must stay alive until the wait ends.
    s.condition = condition;
    s.until = until;
    _conditionWaits.push_back(MakeEntry(slot));
}

bool RoutineScheduler::WaitRoutine(std::uint32_t slot, const RoutineHandle& other) {
    if (!IsRunning(other)) return false;
    if (other.slot() == slot) {
        Log::Error("A routine cannot wait for itself; it goes on at once");
        return false;
    }
    _slots[slot].wait = WaitKind::Routine;
    _slots[other.slot()].waiters.push_back(MakeEntry(slot));
    return true;
}

bool RoutineScheduler::StartNested(std::uint32_t slot, Routine child) {
    // Returning true leaves the parent suspended without a queue entry; Resume then sees the stop
    // request and finishes it. The child is destroyed without having run.
    if (_slots[slot].stopRequested || _slots[slot].owner == nullptr) return true;  // halts at this wait
    const RoutineHandle started = Start(std::move(child), *_slots[slot].owner);
    if (_slots[slot].stopRequested) return true;
    // The child ended during its first run, before the parent was among its waiters, so nothing
    // would wake the parent later.
    if (!IsRunning(started)) return false;
    Slot& s = _slots[slot];
    s.wait = WaitKind::Routine;
    s.nestedChild = started.slot();
    s.nestedChildId = started.id();
    _slots[started.slot()].waiters.push_back(MakeEntry(slot));
    return true;
}

void RoutineScheduler::ResumeTimed(std::vector<TimedEntry>& heap, double now, WaitKind kind) {
    const auto later = [](const TimedEntry& a, const TimedEntry& b) {
        return a.wake != b.wake ? a.wake > b.wake : a.sequence > b.sequence;
    };
    _timedLater.clear();
    // The tolerance absorbs rounding: a wake at 1.5 is due when now is 1.49999995, but not at
    // 1.4999998.
    while (!heap.empty() && heap.front().wake <= now + kWakeTolerance) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const TimedEntry entry = heap.back();
        heap.pop_back();
        const Entry plain{entry.slot, entry.id, entry.frame};
        if (!Valid(plain, kind)) continue;
        if (entry.frame >= _clock.frameCount) {  // began this frame: never resumes in the same frame
            // Set aside until the loop ends. Pushed straight back, a zero-second wait begun in
            // this pass would return to the front and the loop would never finish.
            _timedLater.push_back(entry);
            continue;
        }
        Resume(entry.slot);
    }
    for (const TimedEntry& entry : _timedLater) {
        heap.push_back(entry);
        std::push_heap(heap.begin(), heap.end(), later);
    }
}

void RoutineScheduler::DrainReady() {
    // Resumed routines may end and make others ready, so this repeats until a chain of waiting
    // routines has unwound within the same step.
    while (!_ready.empty()) {
        _readyWork.clear();
        std::swap(_readyWork, _ready);
        for (const Entry& entry : _readyWork) {
            if (!Valid(entry, WaitKind::Routine)) continue;
            _slots[entry.slot].nestedChild = kNone;
            _slots[entry.slot].nestedChildId = 0;
            Resume(entry.slot);
        }
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::int64_t frame = _clock.frameCount;

    DrainReady();  // routines whose awaited routine was stopped since the last pass

    _frameWork.clear();
    // Swapping lets resumed routines queue new waits without disturbing the iteration.
    std::swap(_frameWork, _frameWaits);
    for (const Entry& entry : _frameWork) {
        if (!Valid(entry, WaitKind::Frames)) continue;
        // The frame test comes first, so the frame in which the wait began uses up no count. A
        // wait of 3 begun in frame 10 counts down to 2 in frame 11, 1 in frame 12, and resumes in
        // frame 13.
        if (entry.frame >= frame || --_slots[entry.slot].framesLeft > 0) {
            _frameWaits.push_back(entry);
            continue;
        }
        Resume(entry.slot);
    }
    DrainReady();

    ResumeTimed(_gameWaits, _clock.time, WaitKind::Game);
    DrainReady();
    ResumeTimed(_realWaits, _clock.realtimeSinceStartup, WaitKind::Real);
    DrainReady();

    _conditionWork.clear();
    std::swap(_conditionWork, _conditionWaits);
    for (const Entry& entry : _conditionWork) {
        if (!Valid(entry, WaitKind::Condition)) continue;
        if (entry.frame >= frame) {
            _conditionWaits.push_back(entry);
            continue;
        }
        const Slot& s = _slots[entry.slot];
        // Both fields are copied out because the condition may start a routine and move the table.
        // An empty condition yields `until` itself, so both WaitUntil and WaitWhile go on.
        const bool until = s.until;
        const std::function<bool()>* condition = s.condition;
        const bool value = (condition != nullptr && *condition) ? (*condition)() : until;
        if (!Valid(entry, WaitKind::Condition)) continue;  // the condition itself may stop routines
        if (value == until) {
            Resume(entry.slot);
        } else {
            _conditionWaits.push_back(entry);
        }
    }
    DrainReady();
}

void RoutineScheduler::ResumeEndOfFrame() {
    _endOfFrameWork.clear();
    std::swap(_endOfFrameWork, _endOfFrameWaits);
    // There is no frame test, so waits begun earlier in this frame resume now. Those begun during
    // this pass land in the swapped-out list and stay for the next call.
    for (const Entry& entry : _endOfFrameWork)
        if (Valid(entry, WaitKind::EndOfFrame)) Resume(entry.slot);
    DrainReady();
}

}  // namespace engine
