#pragma once
// TimeScaleOwners: who writes the time scale and who stops game time, for one Engine (Engine::timeScaleOwners()
// or Time::owners()). The rule of who wins lives here and nowhere else:
//
//  - Claims (game flows: pause, result screens, the hint, the exits) write the scale last-writer-wins. A claim
//    lasts until it is released or its bound owner is destroyed; when the claim that wrote last goes, the scale
//    goes back to the writer before it that still holds a claim, or to the plain value (Time::SetTimeScale, a
//    writer that never goes away; 1 at start).
//  - A slow-motion run (the bullet camera, with its ramps) writes the scale only while it still holds it: each
//    of its writes happens only when the current scale equals the value it wrote last. Once another writer has
//    changed the scale, the run has yielded and leaves the scale alone for the rest of its run (its writes
//    return false). Beginning a run is a write like a claim's.
//  - Suspension holds (a full-screen ad, the offline panel, the consent form) never write the scale. While any
//    hold is held, game time stands still whatever the scale says: deltaTime is 0, time does not advance and
//    no fixed step runs; real time goes on. Holds are counted: each hold is released once, and game time goes
//    on when the last one is gone.
//
// Each claim, run and hold has an owner name (shown by View(), for a developer overlay) and may be bound to an
// owner object, with which it goes away. The handles below release what they hold when destroyed. Releasing
// what is not held (released already, never taken, or gone with its owner) is a logged error and changes
// nothing, so a hold released twice counts once. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct FrameClock;

enum class TimeOwnerKind : std::uint8_t { Claim, SlowMotion, Hold };

// One owner as the overlay lists it.
struct TimeOwnerView {
    std::string name;
    TimeOwnerKind kind = TimeOwnerKind::Claim;
    float scale = 1.0f;    // claims and runs: the value written last (holds: 1, unused)
    bool yielded = false;  // runs: another writer changed the scale since
    bool bound = false;    // bound to an owner object
};

// The read-only list of the clock's owners.
struct TimeOwnersView {
    float scale = 1.0f;
    std::string lastWriter;             // name of the writer whose value is in force; empty before any write
    bool suspended = false;             // at least one hold
    std::vector<TimeOwnerView> owners;  // claims and runs in write order (the last writer last), then the holds
};

// The base of the three handles: move-only, releases what it holds when destroyed (without an error when it is
// already gone). Handles reach the current Engine.
class TimeOwnerHandle {
public:
    TimeOwnerHandle() = default;
    TimeOwnerHandle(TimeOwnerHandle&& other) noexcept : _id(other._id) { other._id = 0; }
    TimeOwnerHandle& operator=(TimeOwnerHandle&& other) noexcept;
    TimeOwnerHandle(const TimeOwnerHandle&) = delete;
    TimeOwnerHandle& operator=(const TimeOwnerHandle&) = delete;
    ~TimeOwnerHandle();

    // True while the claim, run or hold is in the current Engine's list.
    bool held() const;
    // Gives it up. When nothing is held: a logged error, nothing changes.
    void Release();
    std::uint64_t id() const { return _id; }  // 0: never taken

protected:
    explicit TimeOwnerHandle(std::uint64_t id) : _id(id) {}

private:
    friend class TimeScaleOwners;
    std::uint64_t _id = 0;
};

class TimeScaleClaim : public TimeOwnerHandle {
public:
    TimeScaleClaim() = default;
    // Writes another value as the last writer. False (logged) when released or the value is refused.
    bool Write(float scale);

private:
    friend class TimeScaleOwners;
    using TimeOwnerHandle::TimeOwnerHandle;
};

class SlowMotionRun : public TimeOwnerHandle {
public:
    SlowMotionRun() = default;
    // Writes `scale` when the run still holds the scale; false (nothing written, nothing logged) once it has
    // yielded. Bad values are refused with a logged error.
    bool Write(float scale);
    // True while the run has not yielded.
    bool holdsScale() const;
    // Ends the run (Release()); ending a run that yielded is no error.
    void End();

private:
    friend class TimeScaleOwners;
    using TimeOwnerHandle::TimeOwnerHandle;
};

class SuspensionHold : public TimeOwnerHandle {
public:
    SuspensionHold() = default;

private:
    friend class TimeScaleOwners;
    using TimeOwnerHandle::TimeOwnerHandle;
};

class TimeScaleOwners {
public:
    // Writes the scale in force into clock.timeScale; the Engine reads suspended() when it advances the clock.
    explicit TimeScaleOwners(FrameClock& clock);
    TimeScaleOwners(const TimeScaleOwners&) = delete;
    TimeScaleOwners& operator=(const TimeScaleOwners&) = delete;

    // A game flow's claim: writes `scale` (>= 0, finite) now. A bad value is refused with a logged error (the
    // handle holds nothing).
    TimeScaleClaim Claim(std::string name, float scale, OwnerRef owner = {});
    // A slow-motion run: writes `scale` now, then only while it still holds the scale.
    SlowMotionRun BeginSlowMotion(std::string name, float scale, OwnerRef owner = {});
    // A suspension hold: game time stops until it is released.
    SuspensionHold Hold(std::string name, OwnerRef owner = {});
    // A plain write (Time::SetTimeScale): the last writer, under the name "Time.SetTimeScale", never released.
    // Bad values are refused with a logged error (false).
    bool SetPlain(float scale);

    // Owners whose object is gone are dropped first by each of these.
    float scale();
    bool suspended();
    std::size_t holdCount();
    TimeOwnersView View();

    // Called by the handles (ids are unique for the whole run).
    bool IsHeld(std::uint64_t id) const;
    bool Write(std::uint64_t id, float scale);
    bool IsYielded(std::uint64_t id) const;
    // False when `id` is not held; logged unless `quiet`.
    bool Release(std::uint64_t id, bool quiet);
    // Drops owners whose object is gone (the Engine calls it as each frame begins).
    void Refresh();

private:
    struct Entry {
        std::uint64_t id = 0;
        std::string name;
        TimeOwnerKind kind = TimeOwnerKind::Claim;
        float scale = 1.0f;
        std::uint64_t sequence = 0;  // of its last write
        OwnerRef owner;
        bool yielded = false;
    };

    std::uint64_t Add(std::string name, TimeOwnerKind kind, float scale, OwnerRef owner);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    // Puts the value of the last writer still holding into the clock; slow-motion runs that no longer match
    // it have yielded.
    void Apply();

    FrameClock& _clock;
    std::vector<Entry> _entries;  // in order of taking
    float _plainScale = 1.0f;
    std::uint64_t _plainSequence = 0;  // 0: never written
    std::uint64_t _sequence = 0;
    std::string _lastWriter;
};

}  // namespace engine
