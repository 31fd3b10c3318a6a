#pragma once
// Tween and Sequence: checked handles to animations run by a TweenSystem (see TweenSystem.h, which also
// makes them). A handle is a small value (system, slot, generation); once its animation has completed or
// been killed it reads as inactive and every call on it is a harmless no-op, so handles may be kept in
// fields and compared freely. An empty handle (default-constructed) behaves the same way.
//
// Settings may be given when the animation is made (TweenSettings / SequenceSettings) or changed through
// the chained setters right after; timing changes (delay, loops, time scale, clock) are refused once the
// tween belongs to a sequence, whose timeline then drives it.
//
// Callbacks run on the main thread inside TweenSystem::Tick (step 6 of the frame) or inside Complete/Kill.
// They may make, kill or complete any tween, this one included.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every cycle starts again from the start value
    Yoyo,         // cycles alternate forward and backward
    Incremental,  // every cycle continues from where the last one ended, by the same change
};

// Which clock drives the tween. A game-time tween stops while Time::timeScale is 0 (pause, slow motion
// slows it); a real-time tween runs on the frame's unscaled delta whatever the time scale.
enum class TweenClock { GameTime, RealTime };

// Creation parameters of a value tween.
struct TweenSettings {
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultEaseOvershoot;  // Back curves only
    float delay = 0.0f;                       // s on the tween's clock before it starts (once, not per loop)
    int loops = 1;                            // number of cycles, >= 1; -1 repeats forever
    LoopType loopType = LoopType::Restart;
    TweenClock clock = TweenClock::GameTime;
    float timeScale = 1.0f;  // multiplies the clock's delta, >= 0
    bool relative = false;   // the end value is an offset from the start value
    // Kills the tween, silently (no callbacks), once this object or component is destroyed.
    Ref<Object> link = {};
};

// Creation parameters of a sequence: the same, except that a timeline plays linearly by default.
struct SequenceSettings {
    Ease ease = Ease::Linear;  // applied to the whole timeline
    float overshoot = kDefaultEaseOvershoot;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;  // Incremental plays as Restart for sequences
    TweenClock clock = TweenClock::GameTime;
    float timeScale = 1.0f;
    Ref<Object> link = {};
};

class TweenSystem;

class Tween {
public:
    constexpr Tween() = default;

    // Running, delayed or paused: not yet completed or killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // True while the tween is part of a sequence (it is then driven by the sequence).
    bool IsInSequence() const;

    // Stops the tween where it is; with complete = true it first jumps to its end as Complete() does.
    // A killed tween never calls its callbacks again. No-op when inactive.
    void Kill(bool complete = false);
    // Jumps to the final value (for endless loops: the end of the current forward cycle), calls
    // OnComplete and ends. Refused (logged) for a tween inside a sequence; complete the sequence instead.
    void Complete();
    // Holds the tween where it is / lets it go on. Refused (logged) inside a sequence.
    void Pause();
    void Play();

    // Time played in seconds since the delay ended, over all loops (the delay itself not counted).
    float Elapsed() const;
    // Length of one cycle in seconds (a sequence: its whole timeline).
    float Duration() const;
    // Number of cycles finished so far.
    int CompletedLoops() const;

    Tween& SetEase(Ease ease, float overshoot = kDefaultEaseOvershoot);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetClock(TweenClock clock);
    Tween& SetTimeScale(float scale);
    Tween& SetRelative(bool relative = true);
    Tween& SetLink(Ref<Object> owner);
    // Called once when the tween reaches its end (not when it is killed, nor when its link dies).
    Tween& OnComplete(std::function<void()> callback);
    // Called after every change of the value, the last one included.
    Tween& OnUpdate(std::function<void()> callback);

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenSystem;
    constexpr Tween(std::uint32_t system, std::uint32_t slot, std::uint32_t generation)
        : _system(system), _slot(slot), _generation(generation) {}
    TweenSystem* System() const;  // the live system that made it, or nullptr

    std::uint32_t _system = 0;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// A timeline of tweens, callbacks and gaps, played as one tween. Build it before it starts (in the call
// that makes it, or at least before the next frame step 6); changes after that are refused (logged).
// Tweens added to a sequence are taken over by it: they follow its clock, its loops and its pauses, and
// die with it. A tween can belong to one sequence only, must not loop forever, and must not contain the
// sequence itself.
class Sequence : public Tween {
public:
    constexpr Sequence() = default;

    // Places the tween at the current end of the timeline.
    Sequence& Append(Tween tween);
    // Places the tween at the start of the last appended (or joined) one.
    Sequence& Join(Tween tween);
    // Places the tween at `atSeconds` from the start (the timeline grows as needed).
    Sequence& Insert(float atSeconds, Tween tween);
    // Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    // Calls `callback` when the timeline reaches its current end / `atSeconds`. Callbacks fire when play
    // passes their time, forward or (in yoyo loops) backward, and when a jump to the end crosses them.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetEase(Ease ease, float overshoot = kDefaultEaseOvershoot);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetClock(TweenClock clock);
    Sequence& SetTimeScale(float scale);
    Sequence& SetLink(Ref<Object> owner);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);

private:
    friend class TweenSystem;
    constexpr Sequence(std::uint32_t system, std::uint32_t slot, std::uint32_t generation)
        : Tween(system, slot, generation) {}
};

}  // namespace engine
