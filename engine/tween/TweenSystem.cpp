/*
 * Owns the pooled tween records, advances them once per frame and recycles them. Tick walks the
 * records in creation order, and Advance uses up the delay and then seeks the tween or sequence to
 * its new position; a sequence seeks its children in turn through RenderTimeline. Callbacks may
 * create, kill or complete tweens at nearly every step, so the code checks slot and generation
 * again after each one. Killing only marks a record and makes its handles stale; Compact resets
 * and frees it after the tick, when no callback stored in it can still be running. Chunks keep
 * records at fixed addresses while the pool grows.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenRecord.h"

// Index
//   1. Records and the handle registry
//   2. Creation
//   3. Ticking and playback (single tweens, sequences)
//   4. Completion, killing, recycling
//   5. Sequence building
// Handles (Tween, Sequence) and the Tweens facade are in Tween.cpp; the record layout in TweenRecord.h.

namespace engine {

using tween_detail::kNoParent;
using tween_detail::ObjectLink;

// ---- 1. Records and the handle registry ------------------------------------------------------------------

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Cycles a sequence plays out one by one within one tick; beyond that the middle ones are skipped.
constexpr std::int64_t kMaxCyclesPerTick = 64;

// The live systems by serial. Serials start at 1 because an empty handle holds 0, which Find
// rejects.
struct Registry {
    std::vector<std::pair<std::uint32_t, TweenSystem*>> live;
    std::uint32_t nextSerial = 1;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

TweenSystem::TweenSystem() {
    Registry& registry = GetRegistry();
    // Each system gets a new number, so a handle from a destroyed system does not match one made
    // later.
    _serial = registry.nextSerial++;
    registry.live.emplace_back(_serial, this);
}

TweenSystem::~TweenSystem() {
    auto& live = GetRegistry().live;
    std::erase_if(live, [this](const auto& entry) { return entry.second == this; });
}

TweenSystem* TweenSystem::Find(std::uint32_t serial) {
    if (serial == 0) return nullptr;
    for (const auto& [liveSerial, system] : GetRegistry().live) {
        if (liveSerial == serial) return system;
    }
    return nullptr;
}

// Logs on each failure, including calls from KillAll and KillLinked; callers only need to return
// an empty result.
TweenSystem* TweenSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    TweenSystem* system = engine != nullptr ? engine->GetSubsystem<TweenSystem>() : nullptr;
    if (system == nullptr) Log::Error("Tweens: no TweenSystem in the current Engine; the tween is not made.");
    return system;
}

bool TweenSystem::IsAlive(std::uint32_t slot, std::uint32_t generation) const {
    // The range test must come first, as At indexes the chunks without a check.
    if (slot >= _slotCount) return false;
    const Record& record = At(slot);
    return record.state == Record::State::Alive && record.generation == generation;
}

TweenSystem::Record* TweenSystem::Resolve(std::uint32_t slot, std::uint32_t generation) {
    return IsAlive(slot, generation) ? &At(slot) : nullptr;
}

const TweenSystem::Record* TweenSystem::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    return IsAlive(slot, generation) ? &At(slot) : nullptr;
}

std::uint32_t TweenSystem::Allocate() {
    std::uint32_t slot;
    // Freed slots are used before the pool grows.
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        // The count is a multiple of the chunk size here, so the existing chunks are full (or
        // there are none). Adding a chunk leaves old records in place, which is why Record
        // references survive callbacks that create tweens.
        if ((_slotCount & kChunkMask) == 0) _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
        slot = _slotCount++;
    }
    Record& record = At(slot);
    // The generation outlives the reset, otherwise old handles to this slot could match the new
    // tween.
    const std::uint32_t generation = record.generation;
    record = Record{};
    record.generation = generation;
    record.state = Record::State::Alive;
    Engine* engine = Engine::TryCurrent();
    // Tick compares this with its frame number, so the tween first moves in a later frame.
    record.createdFrame = engine != nullptr ? engine->clock().frameCount : 0;
    _order.push_back(slot);
    ++_activeCount;
    return slot;
}

// ---- 2. Creation -------------------------------------------------------------------------------------------

Tween TweenSystem::Create(TweenTarget target, std::optional<TweenValue> start, TweenValue end, bool endFromGetter,
                          float duration, const TweenSettings& settings) {
    if (!target.setter) {
        Log::Error("Tweens: a tween needs a setter; nothing is animated.");
        return Tween();
    }
    // The getter supplies whichever end is missing: the start when none is given, or the end when
    // endFromGetter is set. These checks come before Allocate, so a refused tween takes no slot.
    if ((!start || endFromGetter) && !target.getter) {
        Log::Error("Tweens: a tween without a start value needs a getter; nothing is animated.");
        return Tween();
    }
    if (!tween_detail::ValidDuration(duration)) {
        Log::Error("Tweens: duration " + std::to_string(duration) + " s is invalid; using 0.");
        duration = 0.0f;
    }
    const std::uint32_t slot = Allocate();
    Record& r = At(slot);
    r.kind = target.kind;
    r.getter = std::move(target.getter);
    r.setter = std::move(target.setter);
    r.target = ObjectLink(target.object);
    // Must be set before SetLoops below, which reads it to refuse endless loops of length 0.
    r.duration = duration;
    r.hasStart = start.has_value();
    r.endFromGetter = endFromGetter;
    if (start) r.from = *start;
    r.to = end;
    const Tween handle(_serial, slot, r.generation);
    // The public setters are reused so that settings get the same validation and logging as
    // chained calls.
    Tween(handle).SetEase(settings.ease, settings.overshoot);
    Tween(handle).SetDelay(settings.delay);
    Tween(handle).SetLoops(settings.loops, settings.loopType);
    Tween(handle).SetClock(settings.clock);
    Tween(handle).SetTimeScale(settings.timeScale);
    // Written before the first seek, because StartTween reads it to resolve the end values.
    r.relative = settings.relative;
    r.link = ObjectLink(settings.link);
    // A given start value shows at once, so the frame that made the tween does not flash the old value.
    if (r.hasStart && r.delay <= 0.0) SeekTween(slot, 0.0);
    return handle;
}

Sequence TweenSystem::CreateSequence(const SequenceSettings& settings) {
    const std::uint32_t slot = Allocate();
    Record& r = At(slot);
    // Must precede SetLoops: the length is still 0, and without this flag endless loops would be
    // cut to one.
    r.isSequence = true;
    const Sequence handle(_serial, slot, r.generation);
    Sequence(handle).SetEase(settings.ease, settings.overshoot);
    Sequence(handle).SetDelay(settings.delay);
    Sequence(handle).SetLoops(settings.loops, settings.loopType);
    Sequence(handle).SetClock(settings.clock);
    Sequence(handle).SetTimeScale(settings.timeScale);
    r.link = ObjectLink(settings.link);
    return handle;
}

// Builds a sequence of length 0 with one callback at time 0. Once the delay is over, the first
// render includes time 0, the callback fires and the sequence finishes. Even with a delay of 0 it
// waits for a later frame's tick.
Tween TweenSystem::DelayedCall(float delaySeconds, std::function<void()> callback, TweenClock clock, Ref<Object> link) {
    Sequence sequence = CreateSequence(SequenceSettings{.delay = 0.0f, .clock = clock, .link = std::move(link)});
    sequence.SetDelay(delaySeconds);
    sequence.AppendCallback(std::move(callback));
    return sequence;
}

// ---- 3. Ticking and playback -------------------------------------------------------------------------------

void TweenSystem::OnAfterRoutines() {
    const FrameClock& clock = engine().clock();
    Tick(clock.deltaTime, clock.unscaledDeltaTime, clock.frameCount);
}

void TweenSystem::Tick(float gameDelta, float realDelta, std::int64_t frame) {
    // A nested Tick would run Compact and reset records whose functions are still on the call
    // stack.
    if (_ticking) {
        Log::Error("Tweens: Tick called from inside a tween callback; ignored.");
        return;
    }
    _ticking = true;
    const std::size_t count = _order.size();  // tweens made by callbacks wait for the next tick
    // Walks by index because callbacks may append to _order and move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _order[i];
        Record& r = At(slot);
        // Nested tweens are moved by their sequence only. A tween made in frame 10 is first
        // advanced in frame 11.
        if (r.state != Record::State::Alive || r.nested || r.createdFrame >= frame) continue;
        // The links are checked before the pause flag, so a paused tween does not outlive its
        // object. Combining the generations spares unlinked tweens the call.
        if (((r.link.generation | r.target.generation) != 0 && !CheckLinks(slot)) || r.paused) continue;
        const double delta = static_cast<double>(r.clock == TweenClock::GameTime ? gameDelta : realDelta) * r.timeScale;
        if (!(delta > 0.0)) continue;
        Advance(slot, delta);
    }
    _ticking = false;
    Compact();
}

bool TweenSystem::CheckLinks(std::uint32_t slot) {
    Record& r = At(slot);
    if (!r.link.dead() && !r.target.dead()) return true;
    KillSlot(slot);  // quietly: no callbacks for a tween whose object is gone
    return false;
}

// Covers all loops but not the delay. For endless tweens the infinite result makes the clamp and
// the end test in Advance drop out by themselves.
double TweenSystem::TotalDuration(const Record& r) const {
    if (r.loops < 0) return kInfinite;
    return r.duration * r.loops;
}

void TweenSystem::Advance(std::uint32_t slot, double delta) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    // Set even while the delay is running, so a sequence can no longer be edited once its wait has
    // begun.
    r.ticked = true;
    if (r.delayElapsed < r.delay) {
        const double waited = r.delayElapsed + delta;
        if (waited < r.delay) {
            r.delayElapsed = static_cast<float>(waited);
            return;
        }
        // The time left over after the delay is played at once: with a 0.5 s delay, 0.4 s waited
        // and a delta of 0.25 s, 0.15 s goes into playback.
        delta = waited - r.delay;
        r.delayElapsed = r.delay;
    }
    const double total = TotalDuration(r);
    // Clamped so that the last seek lands exactly on the end; a length of 0 finishes on its first
    // advance.
    const double target = std::min(r.position + delta, total);
    if (r.isSequence) {
        SeekSequence(slot, target, true);
    } else {
        SeekTween(slot, target);
    }
    // Records are recycled only after the tick, so the generation tells whether a callback killed it.
    if (r.generation == generation && r.state == Record::State::Alive && r.position >= total) Finish(slot);
}

void TweenSystem::Seek(std::uint32_t slot, double position, bool fireCallbacks) {
    if (At(slot).isSequence) {
        SeekSequence(slot, position, fireCallbacks);
    } else {
        SeekTween(slot, position);
    }
}

namespace {

// Splits a position into a cycle index and the time within it. Exact cycle boundaries belong to the end of
// the cycle before, so a finished cycle shows its end value.
void SplitCycles(double position, double duration, int loops, std::int64_t& cycle, double& local) {
    // Without length there is no time to divide, so the last cycle is taken; a yoyo with two loops
    // thus ends on its backward cycle.
    if (duration <= 0.0) {
        cycle = loops > 0 ? loops - 1 : 0;
        local = 0.0;
        return;
    }
    if (position <= duration) {  // the common case: first cycle, no division
        cycle = 0;
        local = position;
        return;
    }
    // With a 1 s cycle, 2.5 gives cycle 2 and local 0.5. Exactly 2.0 first gives cycle 2 and local
    // 0, which the next step turns into cycle 1 and local 1.
    double cycles = std::floor(position / duration);
    local = position - cycles * duration;
    if (local <= 0.0 && cycles > 0.0) {
        cycles -= 1.0;
        local = duration;
    }
    // A position at or past the last cycle shows that cycle's end.
    if (loops > 0 && cycles >= loops) {
        cycles = loops - 1;
        local = duration;
    }
    cycle = static_cast<std::int64_t>(cycles);
}

}  // namespace

// Fixes the start, end and change values once, on the first seek; the delay has then passed, so
// the getter sees the current value.
void TweenSystem::StartTween(std::uint32_t slot) {
    Record& r = At(slot);
    r.started = true;
    if (r.endFromGetter) {
        const TweenValue end = r.getter();
        // Here a relative `from` is an offset from the value read: reading 10 with an offset of -4
        // animates from 6 to 10.
        r.from = r.relative ? AddTweenValue(r.kind, end, r.from) : r.from;
        r.to = end;
    } else {
        if (!r.hasStart) r.from = r.getter();
        // Turns the offset into an absolute end: a start of 5 and an offset of 3 give 8.
        if (r.relative) r.to = AddTweenValue(r.kind, r.from, r.to);
    }
    r.change = TweenValueDifference(r.kind, r.from, r.to);
}

void TweenSystem::SeekTween(std::uint32_t slot, double position) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    if (!r.started) {
        StartTween(slot);
        if (!IsAlive(slot, generation)) return;  // the getter killed it
    }
    std::int64_t cycle = 0;
    double local = 0.0;
    SplitCycles(position, r.duration, r.loops, cycle, local);
    // Length 0 counts as fully played, which avoids the division and shows the end value.
    float progress = r.duration > 0.0 ? static_cast<float>(local / r.duration) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (cycle & 1) != 0) progress = 1.0f - progress;
    const float eased = EvaluateEase(r.ease, progress, r.overshoot);
    TweenValue value;
    if (r.loopType == LoopType::Incremental && cycle > 0) {
        // Shifts both ends by the change of the cycles already played: from 0 to 10, cycle 2 runs
        // from 20 to 30.
        const TweenValue offset = ScaleTweenOffset(r.kind, r.change, static_cast<float>(cycle));
        value = InterpolateTweenValue(r.kind, AddTweenValue(r.kind, r.from, offset),
                                      AddTweenValue(r.kind, r.to, offset), eased);
    } else {
        value = InterpolateTweenValue(r.kind, r.from, r.to, eased);
    }
    // Stored before the setter and OnUpdate run, so both read the new time through Elapsed.
    r.position = position;
    r.setter(value);
    if (r.hasOnUpdate && r.generation == generation && r.state == Record::State::Alive) {
        // Moved into a local so that the callback can replace or clear onUpdate without destroying
        // the function being run. It goes back only if the tween is alive and the callback did
        // neither.
        std::function<void()> callback = std::move(r.onUpdate);
        callback();
        if (IsAlive(slot, generation) && r.hasOnUpdate && !r.onUpdate) r.onUpdate = std::move(callback);
    }
}

// Moves the timeline from the stored position to the new one, cycle by cycle, so that entries in
// between are not missed. With a 2 s restart loop, going from 1.5 to 4.5 plays 1.5 to 2, then a
// full cycle, then 0 to 0.5.
void TweenSystem::SeekSequence(std::uint32_t slot, double position, bool fireCallbacks) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    const double length = r.duration;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    // Timeline time of (cycle, local): yoyo cycles alternate direction; the sequence's ease shapes it.
    auto timeline = [&r, length, yoyo](std::int64_t cycle, double local) {
        if (length <= 0.0) return 0.0;
        const double forward = (yoyo && (cycle & 1) != 0) ? length - local : local;
        if (r.ease == Ease::Linear) return forward;  // exact: callbacks and children sit on exact times
        return length * EvaluateEase(r.ease, static_cast<float>(forward / length), r.overshoot);
    };
    std::int64_t newCycle = 0;
    double newLocal = 0.0;
    SplitCycles(position, length, r.loops, newCycle, newLocal);
    std::int64_t oldCycle = 0;
    double oldLocal = 0.0;
    // Before the first seek there is no earlier position, so play begins at cycle 0, time 0.
    if (r.started) SplitCycles(r.position, length, r.loops, oldCycle, oldLocal);
    r.started = true;

    if (length <= 0.0 || newCycle == oldCycle) {
        RenderTimeline(slot, timeline(oldCycle, oldLocal), timeline(newCycle, newLocal), fireCallbacks);
    } else if (newCycle > oldCycle) {
        // The rest of the old cycle is played first, so its remaining children and callbacks are
        // reached.
        RenderTimeline(slot, timeline(oldCycle, oldLocal), timeline(oldCycle, length), fireCallbacks);
        // Limits the work of one large step: going from cycle 0 to 100 resumes at cycle 36.
        std::int64_t cycle = std::max(oldCycle + 1, newCycle - kMaxCyclesPerTick);
        for (; cycle <= newCycle && IsAlive(slot, generation); ++cycle) {
            if (!yoyo) {  // a restart jumps back: children return to their start values, nothing fires
                RenderTimeline(slot, length, 0.0, false);
                // Makes callbacks at time 0 due again in the new cycle.
                At(slot).beforeStart = true;
            }
            if (!IsAlive(slot, generation)) return;
            RenderTimeline(slot, timeline(cycle, 0.0), timeline(cycle, cycle == newCycle ? newLocal : length),
                           fireCallbacks);
        }
    } else {  // moved back over cycles (a rewind by a parent): back to the start, then forward
        // Going back fires no timeline callbacks, and only the new cycle is replayed, not those
        // before it.
        RenderTimeline(slot, timeline(oldCycle, oldLocal), 0.0, false);
        At(slot).beforeStart = true;
        if (position > 0.0 && IsAlive(slot, generation)) {
            RenderTimeline(slot, 0.0, timeline(newCycle, newLocal), fireCallbacks);
        }
    }
    if (!IsAlive(slot, generation)) return;
    Record& after = At(slot);
    // Stored after rendering: callbacks on the timeline still read the previous Elapsed, while
    // OnUpdate reads the new one.
    after.position = position;
    if (after.hasOnUpdate) {
        std::function<void()> callback = std::move(after.onUpdate);
        callback();
        if (IsAlive(slot, generation) && after.hasOnUpdate && !after.onUpdate) after.onUpdate = std::move(callback);
    }
}

// Brings children and callbacks from one timeline time to another within a cycle. Children depend
// only on `to` and on what they last showed; `from` serves to find the callbacks that were
// crossed. The sequence may be killed by what it calls, so each call is followed by a check that
// ends the render.
void TweenSystem::RenderTimeline(std::uint32_t slot, double from, double to, bool fireCallbacks) {
    Record& seq = At(slot);
    const std::uint32_t generation = seq.generation;
    // A callback at exactly 0 is not after `from` when play starts at 0, so the first forward
    // render has to include it explicitly.
    const bool includeStart = seq.beforeStart && to >= from;
    seq.beforeStart = false;
    // Children not reached any more go back to their start values, latest first, so an earlier child on
    // the same property has the last word.
    for (std::size_t i = seq.entries.size(); i-- > 0;) {
        Entry& entry = seq.entries[i];
        if (entry.isCallback || entry.last < 0.0 || to - entry.start - entry.delay >= 0.0) continue;
        if (!IsAlive(entry.slot, entry.generation) || !CheckLinks(entry.slot)) continue;
        Seek(entry.slot, 0.0, fireCallbacks);
        if (!IsAlive(slot, generation)) return;
        entry.last = -1.0;
        // If the child is a sequence, its own callbacks at time 0 become due again.
        if (IsAlive(entry.slot, entry.generation)) At(entry.slot).beforeStart = true;
    }
    // Children reached, in timeline order.
    for (std::size_t i = 0; i < seq.entries.size(); ++i) {
        Entry& entry = seq.entries[i];
        // Time inside the child: at 2 s, a child placed at 1 s with a 0.5 s delay is at 0.5 s.
        const double local = to - entry.start - entry.delay;
        if (entry.isCallback || local < 0.0) continue;
        const double childPosition = std::min(local, entry.childTotal);
        // A child already showing this position is left alone, so a finished child stops writing
        // its property while later ones play.
        if (childPosition == entry.last) continue;
        if (!IsAlive(entry.slot, entry.generation) || !CheckLinks(entry.slot)) continue;
        const double previous = entry.last;
        Seek(entry.slot, childPosition, fireCallbacks);
        if (!IsAlive(slot, generation)) return;
        entry.last = childPosition;
        Record& child = At(entry.slot);
        // True only on the step that reaches the end. A child of length 0 qualifies too, because
        // `previous` is -1 before its first render.
        if (childPosition >= entry.childTotal && previous < entry.childTotal && child.onComplete &&
            IsAlive(entry.slot, entry.generation)) {
            // Unlike in Finish, the callback is put back afterwards, since a looping sequence can
            // play the child to its end again.
            std::function<void()> callback = std::move(child.onComplete);
            callback();
            if (IsAlive(entry.slot, entry.generation) && !child.onComplete) child.onComplete = std::move(callback);
            if (!IsAlive(slot, generation)) return;
        }
    }
    if (!fireCallbacks) return;
    for (std::size_t i = 0; i < seq.entries.size(); ++i) {
        Entry& entry = seq.entries[i];
        if (!entry.isCallback || !entry.callback) continue;
        const double at = entry.start;
        // The side play comes from is excluded and the side it reaches is included. A callback at
        // 1 s fires on 0.9 to 1.0 but not again on 1.0 to 1.1, and one at the very end fires once
        // when a yoyo turns round.
        const bool forward = to >= from && (at > from || (includeStart && at >= from)) && at <= to;
        const bool backward = to < from && at >= to && at < from;
        if (!forward && !backward) continue;
        // Held in a local while it runs and then put back for later cycles or backward play.
        std::function<void()> callback = std::move(entry.callback);
        callback();
        if (!IsAlive(slot, generation)) return;
        Entry& again = At(slot).entries[i];
        if (!again.callback) again.callback = std::move(callback);
    }
}

// ---- 4. Completion, killing, recycling ---------------------------------------------------------------------

void TweenSystem::Finish(std::uint32_t slot) {
    Record& r = At(slot);
    // Taken out before the kill, so inside OnComplete the tween's own handle already reads as
    // inactive and the callback cannot complete it a second time.
    std::function<void()> callback = std::move(r.onComplete);
    KillSlot(slot);
    if (callback) callback();
}

void TweenSystem::CompleteSlot(std::uint32_t slot) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    double end = TotalDuration(r);
    if (!std::isfinite(end)) {  // endless: the end of the current forward cycle
        if (r.duration <= 0.0) {
            end = 0.0;
        } else {
            // With a 2 s cycle at position 3, this gives 4, the end of cycle 1. For a yoyo, cycle
            // 1 runs backward, so one more cycle is added and the jump goes to 6.
            end = (std::floor(r.position / r.duration) + 1.0) * r.duration;
            const auto cycle = static_cast<std::int64_t>(std::llround(end / r.duration)) - 1;
            if (r.loopType == LoopType::Yoyo && (cycle & 1) != 0) end += r.duration;
        }
    }
    // Marks the wait as over, so completing a delayed tween does not depend on its remaining
    // delay.
    r.delayElapsed = r.delay;
    Seek(slot, end, true);
    // The seek may have run a callback that killed the tween, and then OnComplete must not be
    // called.
    if (IsAlive(slot, generation)) Finish(slot);
}

// Ends a tween without calling callbacks. The record keeps its functions until Compact, so a tween
// can be killed from inside its own setter or callback.
void TweenSystem::KillSlot(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.state != Record::State::Alive) return;
    r.state = Record::State::Dead;
    // Makes existing handles stale at once. Zero is skipped on wrap-around because empty handles
    // carry it.
    if (++r.generation == 0) r.generation = 1;
    --_activeCount;
    _pendingFree.push_back(slot);
    // Children die with their sequence, nested sequences included through the recursion; those
    // killed earlier fail the generation check.
    for (const Entry& entry : r.entries) {
        if (!entry.isCallback && IsAlive(entry.slot, entry.generation)) KillSlot(entry.slot);
    }
}

void TweenSystem::Compact() {
    if (_pendingFree.empty()) return;
    // Slots leave the order list before they are freed; a slot still listed when reused would be
    // listed twice and ticked twice per frame. Nested tweens go too, as their sequence drives
    // them.
    std::erase_if(_order,
                  [this](std::uint32_t slot) { return At(slot).state != Record::State::Alive || At(slot).nested; });
    // Records are reset here, outside any callback, so a callback never destroys the function it runs in.
    std::vector<std::uint32_t> freed;
    freed.swap(_pendingFree);
    for (const std::uint32_t slot : freed) {
        Record& r = At(slot);
        // Carried over the reset, as in Allocate, so handles to the ended tween stay stale.
        const std::uint32_t generation = r.generation;
        r = Record{};
        r.generation = generation;
        _freeSlots.push_back(slot);
    }
    freed.clear();
    _pendingFree.swap(freed);  // keep the capacity
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    // Fixed in advance, so tweens started by completion callbacks are not killed by the same call.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _order[i];
        Record& r = At(slot);
        // Children are neither killed on their own nor counted: a sequence with three tweens adds
        // 1 to the result.
        if (r.state != Record::State::Alive || r.nested) continue;
        ++killed;
        if (complete) {
            CompleteSlot(slot);
        } else {
            KillSlot(slot);
        }
    }
    return killed;
}

int TweenSystem::KillLinked(const Object& owner, bool complete) {
    int killed = 0;
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _order[i];
        Record& r = At(slot);
        if (r.state != Record::State::Alive || r.nested) continue;
        // Either relation is enough: the owner may be the link or the object being animated.
        // Nested tweens were skipped above, so a sequence is matched by its own link.
        if (r.link.Get() != &owner && r.target.Get() != &owner) continue;
        ++killed;
        if (complete) {
            CompleteSlot(slot);
        } else {
            KillSlot(slot);
        }
    }
    return killed;
}

// ---- 5. Sequence building ------------------------------------------------------------------------------------

bool TweenSystem::CanEditSequence(std::uint32_t slot, const char* operation) {
    const Record& r = At(slot);
    // Editing must stop here because RenderTimeline keeps references into `entries` while
    // callbacks run, and adding an entry could move the vector's storage.
    if (r.started || r.ticked) {
        Log::Error(std::string("Sequence.") + operation + ": the sequence has already started; ignored.");
        return false;
    }
    return true;
}

// A negative `at` appends, a value from 0 up places the tween at that time, and `join` overrides
// both.
bool TweenSystem::AddToSequence(std::uint32_t sequence, const Tween& tween, double at, bool join) {
    if (!CanEditSequence(sequence, join ? "Join" : "Append")) return false;
    // Slots and generations mean something only within one system, so a handle from another system
    // is refused even if its numbers would match here.
    if (tween._system != _serial || !IsAlive(tween._slot, tween._generation)) {
        Log::Error("Sequence: the tween to add is not active; ignored.");
        return false;
    }
    Record& child = At(tween._slot);
    if (tween._slot == sequence || child.nested) {
        Log::Error("Sequence: the tween already belongs to a sequence (or is this one); ignored.");
        return false;
    }
    // Walks up through the sequences that hold this one. A loop in that chain would make seeking
    // and killing recurse without end.
    for (std::uint32_t up = At(sequence).parent; up != kNoParent; up = At(up).parent) {
        if (up == tween._slot) {
            Log::Error("Sequence: a sequence cannot contain one of its own parents; ignored.");
            return false;
        }
    }
    // Its infinite length would become the length of the timeline.
    if (child.loops < 0) {
        Log::Error("Sequence: a tween that loops forever cannot be part of a sequence; ignored.");
        return false;
    }
    // A tween made with a start value has already been started at position 0 to show that value;
    // it may still be added.
    if (child.ticked || (child.started && child.position > 0.0)) {
        Log::Error("Sequence: the tween is already playing; ignored.");
        return false;
    }
    Record& seq = At(sequence);
    Entry entry;
    entry.slot = tween._slot;
    entry.generation = tween._generation;
    // Join reuses the start of the last placed tween, so several joined tweens run side by side.
    entry.start = join ? seq.lastAppendStart : (at >= 0.0 ? at : seq.duration);
    // The delay and length are copied now and used for each render. The child's own clock and time
    // scale play no part, since only Tick applies them.
    entry.delay = child.delay;
    entry.childTotal = TotalDuration(child);
    seq.entries.push_back(std::move(entry));
    // Grows only when the child ends later: on a 2 s timeline, appending a 1 s tween with a 0.5 s
    // delay gives 3.5 s, while a short insert may change nothing.
    seq.duration = std::max(seq.duration, seq.entries.back().start + child.delay + seq.entries.back().childTotal);
    if (!join) seq.lastAppendStart = seq.entries.back().start;
    child.nested = true;
    child.parent = sequence;
    // Play is refused for nested tweens, so a leftover pause flag could not be cleared later and
    // IsPlaying would stay false.
    child.paused = false;
    return true;
}

void TweenSystem::AddCallbackToSequence(std::uint32_t sequence, std::optional<double> at,
                                        std::function<void()> callback) {
    if (!CanEditSequence(sequence, at ? "InsertCallback" : "AppendCallback")) return;
    Record& seq = At(sequence);
    Entry entry;
    entry.isCallback = true;
    entry.start = at ? std::max(0.0, *at) : seq.duration;
    entry.callback = std::move(callback);
    // A callback placed past the end extends the timeline: at 3 s on a 2 s timeline, the length
    // becomes 3 s. Otherwise play would never reach it.
    seq.duration = std::max(seq.duration, entry.start);
    seq.entries.push_back(std::move(entry));
}

}  // namespace engine
