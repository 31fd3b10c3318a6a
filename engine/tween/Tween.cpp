/*
 * Turns calls on small handles into operations on pooled records. A handle holds a system serial,
 * a slot and a generation; each method looks up the live system, resolves the record and does
 * nothing if either step fails. Plain settings are written straight into the record, while
 * completing, killing and building timelines go to TweenSystem. Timing changes, pausing and
 * completing are refused for a nested tween, because the sequence that holds it sets its position.
 * The free functions at the end forward to the system of the current Engine.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using tween_detail::ObjectLink;

using tween_detail::ValidDuration;

// ---- Handles and the facade ---------------------------------------------------------------------------------

TweenSystem* Tween::System() const {
    // Looked up by serial instead of by a stored pointer, so a handle that outlives its system
    // gets nullptr.
    return TweenSystem::Find(_system);
}

bool Tween::IsActive() const {
    TweenSystem* system = System();
    return system != nullptr && system->IsAlive(_slot, _generation);
}

bool Tween::IsPlaying() const {
    TweenSystem* system = System();
    const TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    return r != nullptr && !r->paused;
}

bool Tween::IsInSequence() const {
    TweenSystem* system = System();
    const TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    return r != nullptr && r->nested;
}

// A nested tween is never jumped to its end, whatever `complete` says: it is only stopped, and its
// sequence then skips the entry because the generation no longer matches.
void Tween::Kill(bool complete) {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr) return;
    if (complete && !r->nested) {
        system->CompleteSlot(_slot);
    }
    // CompleteSlot ends the tween itself, and its callbacks may have killed it earlier, so the
    // handle is checked again before killing.
    if (system->IsAlive(_slot, _generation)) system->KillSlot(_slot);
}

void Tween::Complete() {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr) return;
    if (r->nested) {
        Log::Error("Tween.Complete: the tween is part of a sequence; complete the sequence instead.");
        return;
    }
    // Works on a paused or delayed tween too: CompleteSlot looks at neither flag and marks the
    // delay as served.
    system->CompleteSlot(_slot);
}

void Tween::Pause() {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr) return;
    if (r->nested) {
        Log::Error("Tween.Pause: the tween is part of a sequence; pause the sequence instead.");
        return;
    }
    // Only the flag changes. Tick skips the record, so position and waited delay stay as they are,
    // but a dead link still kills a paused tween.
    r->paused = true;
}

void Tween::Play() {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr) return;
    if (r->nested) {
        Log::Error("Tween.Play: the tween is part of a sequence; play the sequence instead.");
        return;
    }
    r->paused = false;
}

float Tween::Elapsed() const {
    TweenSystem* system = System();
    const TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    // During the delay the position has not moved, so this reads 0.
    return r ? static_cast<float>(r->position) : 0.0f;
}

float Tween::Duration() const {
    TweenSystem* system = System();
    const TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    return r ? static_cast<float>(r->duration) : 0.0f;
}

int Tween::CompletedLoops() const {
    TweenSystem* system = System();
    const TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    // Guards the division below; a cycle of length 0 reports no finished loops.
    if (r == nullptr || r->duration <= 0.0) return 0;
    // With a 2 s cycle, a position of 5 s gives floor(2.5) = 2 finished cycles.
    const auto cycles = static_cast<int>(std::floor(r->position / r->duration));
    return r->loops > 0 ? std::min(cycles, r->loops) : cycles;
}

// Allowed inside a sequence and during play, since the ease changes no timing; the next computed
// value uses it.
Tween& Tween::SetEase(Ease ease, float overshoot) {
    TweenSystem* system = System();
    if (TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr) {
        r->ease = ease;
        r->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultEaseOvershoot;
    }
    return *this;
}

namespace {

// Shared guard of the timing setters. A sequence entry copies the child's delay and total length
// when the child is added, so a later change on the child would disagree with the timeline.
bool RefuseTimingInSequence(bool nested, const char* operation) {
    if (!nested) return false;
    Log::Error(std::string("Tween.") + operation +
               ": the tween is part of a sequence, whose timeline sets its timing; ignored.");
    return true;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr || RefuseTimingInSequence(r->nested, "SetDelay")) return *this;
    if (!ValidDuration(seconds)) {
        Log::Error("Tween.SetDelay: " + std::to_string(seconds) + " s is invalid; using 0.");
        seconds = 0.0f;
    }
    // Advance compares this with the time already waited: after 0.5 s of waiting, a delay of 2 s
    // leaves 1.5 s.
    r->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr || RefuseTimingInSequence(r->nested, "SetLoops")) return *this;
    if (loops == 0 || loops < -1) {
        Log::Error("Tween.SetLoops: " + std::to_string(loops) +
                   " loops is invalid (>= 1, or -1 for endless); using 1.");
        loops = 1;
    }
    // Such a tween would have an infinite total and never reach it, so it would never finish.
    // Sequences are exempt because their length is still 0 while they are being built.
    if (loops < 0 && r->duration <= 0.0 && !r->isSequence) {
        Log::Error("Tween.SetLoops: a tween of length 0 cannot loop forever; playing it once.");
        loops = 1;
    }
    r->loops = loops;
    r->loopType = type;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr || RefuseTimingInSequence(r->nested, "SetClock")) return *this;
    r->clock = clock;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    if (r == nullptr || RefuseTimingInSequence(r->nested, "SetTimeScale")) return *this;
    // A scale of 0 is valid and freezes the tween, since Tick skips a delta that is not above 0.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Tween.SetTimeScale: " + std::to_string(scale) + " is invalid (>= 0); using 1.");
        scale = 1.0f;
    }
    r->timeScale = scale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenSystem* system = System();
    TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr;
    // A sequence has no value of its own to offset, so the call is dropped without a log entry.
    if (r == nullptr || r->isSequence) return *this;
    // StartTween has by then turned the offset into an absolute value. A tween made with a start
    // value and no delay starts on creation, so for it the choice must come through
    // TweenSettings::relative.
    if (r->started) {
        Log::Error("Tween.SetRelative: the tween has already started; ignored.");
        return *this;
    }
    r->relative = relative;
    return *this;
}

Tween& Tween::SetLink(Ref<Object> owner) {
    TweenSystem* system = System();
    // Replaces the previous link but not the target given at creation; the death of either object
    // ends the tween.
    if (TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr) r->link = ObjectLink(owner);
    return *this;
}

// One callback is held at a time; a new one replaces it and an empty function removes it.
Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenSystem* system = System();
    if (TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr)
        r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenSystem* system = System();
    if (TweenSystem::Record* r = system ? system->Resolve(_slot, _generation) : nullptr) {
        r->onUpdate = std::move(callback);
        // The flag is kept apart from the function because playback moves the function out while
        // it runs. An empty function with the flag set means "running now"; with the flag clear it
        // means "removed", and playback then does not put it back.
        r->hasOnUpdate = static_cast<bool>(r->onUpdate);
    }
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenSystem* system = System(); system && system->IsAlive(_slot, _generation)) {
        // A negative time tells AddToSequence to use the current end of the timeline.
        system->AddToSequence(_slot, tween, -1.0, false);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenSystem* system = System(); system && system->IsAlive(_slot, _generation)) {
        system->AddToSequence(_slot, tween, -1.0, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenSystem* system = System(); system && system->IsAlive(_slot, _generation)) {
        // Replacing a negative time with 0 also keeps it from being taken for the append marker.
        if (!ValidDuration(atSeconds)) {
            Log::Error("Sequence.Insert: time " + std::to_string(atSeconds) + " s is invalid; using 0.");
            atSeconds = 0.0f;
        }
        system->AddToSequence(_slot, tween, atSeconds, false);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem* system = System();
    // This method writes to the record directly, so it must ask CanEditSequence itself; the other
    // building methods leave that to the system.
    if (system == nullptr || !system->IsAlive(_slot, _generation) ||
        !system->CanEditSequence(_slot, "AppendInterval")) {
        return *this;
    }
    if (!ValidDuration(seconds)) {
        Log::Error("Sequence.AppendInterval: " + std::to_string(seconds) + " s is invalid; ignored.");
        return *this;
    }
    // A gap is only extra length, with no entry. After a 1 s tween and a 0.5 s gap, the next
    // Append starts at 1.5 s, while Join still lines up with the tween before the gap.
    system->At(_slot).duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenSystem* system = System(); system && system->IsAlive(_slot, _generation)) {
        // No time given means the end of the timeline at this moment; a later Append does not move
        // the callback.
        system->AddCallbackToSequence(_slot, std::nullopt, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenSystem* system = System(); system && system->IsAlive(_slot, _generation)) {
        if (!ValidDuration(atSeconds)) {
            Log::Error("Sequence.InsertCallback: time " + std::to_string(atSeconds) + " s is invalid; using 0.");
            atSeconds = 0.0f;
        }
        system->AddCallbackToSequence(_slot, atSeconds, std::move(callback));
    }
    return *this;
}

// This and the setters below repeat the base versions only to return Sequence&, so that a chain
// can go on with Append or Join.
Sequence& Sequence::SetEase(Ease ease, float overshoot) {
    Tween::SetEase(ease, overshoot);
    return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence& Sequence::SetClock(TweenClock clock) {
    Tween::SetClock(clock);
    return *this;
}
Sequence& Sequence::SetTimeScale(float scale) {
    Tween::SetTimeScale(scale);
    return *this;
}
Sequence& Sequence::SetLink(Ref<Object> owner) {
    Tween::SetLink(std::move(owner));
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

namespace Tweens {

Sequence CreateSequence(const SequenceSettings& settings) {
    TweenSystem* system = TweenSystem::Current();
    // Without a system the empty Sequence makes each chained call do nothing, so callers need no
    // check.
    return system ? system->CreateSequence(settings) : Sequence();
}

Tween DelayedCall(float delaySeconds, std::function<void()> callback, TweenClock clock, Ref<Object> link) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->DelayedCall(delaySeconds, std::move(callback), clock, std::move(link)) : Tween();
}

int KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Current();
    // A missing system counts as nothing killed, though Current logs it as an error.
    return system ? system->KillAll(complete) : 0;
}

int KillLinked(const Object& owner, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillLinked(owner, complete) : 0;
}

}  // namespace Tweens

}  // namespace engine
