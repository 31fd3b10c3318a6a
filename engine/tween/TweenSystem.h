#pragma once
// TweenSystem: the engine subsystem that owns and plays every tween and sequence of one Engine. It ticks in
// step 6 of the frame, after the timed routines, in creation order (so of two tweens on one property the
// later one wins). A tween made during a frame first moves in the next frame's step 6, so its elapsed
// time always equals the clock's advance since it was made, the rule timed routines follow too.
//
// Tweens animate anything through a getter and a setter of a Tweenable type (float, Vector2/3/4, Color,
// Quaternion; see TweenValue.h). Modules add shortcuts for their own properties on top of To / FromTo
// (TransformTweens.h does positions, rotations and scales; the UI adds its own), filling in
// `settings.target` so a destroyed target ends the tween quietly.
//
// Storage: one pool of fixed records addressed by handles {slot, generation}, plus a dense list of the
// playing tweens; nothing is allocated per frame. Killed tweens are recycled at the end of the next tick.
//
// The Tweens:: functions below reach the current Engine's system; without one they log an error and give
// an empty (inactive) handle.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// What a value tween animates, type-erased. Made by the typed functions of TweenSystem; modules that
// animate their own properties normally use those instead.
struct TweenTarget {
    TweenValueKind kind = TweenValueKind::Float;
    std::function<TweenValue()> getter;             // read once, when the tween starts (may be empty for FromTo)
    std::function<void(const TweenValue&)> setter;  // called with every new value
    // Object the tween animates: once it is destroyed the tween ends quietly.
    Ref<Object> object;
};

class TweenSystem final : public EngineSubsystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of the current Engine, or nullptr with a logged error (no Engine, or no TweenSystem in it).
    static TweenSystem* Current();

    // Animates from the getter's value at start (after the delay) to `endValue` over `duration` seconds
    // (>= 0; 0 jumps at the first tick). Getter: () -> T; setter: (T) -> void. `target`: the object the
    // getter and setter reach (shortcuts pass it); once it is destroyed the tween ends quietly.
    template <Tweenable T, class Getter, class Setter>
    Tween To(Getter getter, Setter setter, T endValue, float duration, const TweenSettings& settings = {},
             Ref<Object> target = {}) {
        return Create(MakeTarget<T>(std::move(getter), std::move(setter), std::move(target)), std::nullopt,
                      TweenTraits<T>::Pack(endValue), false, duration, settings);
    }
    // Animates from `startValue` to the getter's value at start; the start value is set at once (unless
    // delayed), so the first frame already shows it.
    template <Tweenable T, class Getter, class Setter>
    Tween From(Getter getter, Setter setter, T startValue, float duration, const TweenSettings& settings = {},
               Ref<Object> target = {}) {
        return Create(MakeTarget<T>(std::move(getter), std::move(setter), std::move(target)),
                      TweenTraits<T>::Pack(startValue), TweenValue{}, true, duration, settings);
    }
    // Animates between two given values; no getter. The start value is set at once (unless delayed).
    // With settings.relative the end value is an offset from the start value.
    template <Tweenable T, class Setter>
    Tween FromTo(Setter setter, T startValue, T endValue, float duration, const TweenSettings& settings = {},
                 Ref<Object> target = {}) {
        TweenTarget made{TweenTraits<T>::kind, {}, WrapSetter<T>(std::move(setter)), std::move(target)};
        return Create(std::move(made), TweenTraits<T>::Pack(startValue), TweenTraits<T>::Pack(endValue), false,
                      duration, settings);
    }
    // The type-erased form behind the three above. `start`: none = read the getter when starting;
    // `endFromGetter`: the end is the getter's value at start and `start` the given start value.
    Tween Create(TweenTarget target, std::optional<TweenValue> start, TweenValue end, bool endFromGetter,
                 float duration, const TweenSettings& settings);

    // An empty timeline to fill with Append, Join, Insert and friends (see Tween.h).
    Sequence CreateSequence(const SequenceSettings& settings = {});
    // Calls `callback` after `delaySeconds` on the given clock, unless killed first or `link` dies.
    Tween DelayedCall(float delaySeconds, std::function<void()> callback, TweenClock clock = TweenClock::GameTime,
                      Ref<Object> link = {});

    // Kills every tween (completing each first when asked); returns how many were active.
    int KillAll(bool complete = false);
    // Kills the tweens linked to or targeting `owner`; returns how many.
    int KillLinked(const Object& owner, bool complete = false);
    // Tweens and sequences that are active (those inside sequences included).
    std::size_t ActiveCount() const { return _activeCount; }

    // Advances every playing tween: game-time ones by gameDelta, real-time ones by realDelta (seconds).
    // Tweens made during frame `frame` are left for the next tick. Called by the engine in step 6 with
    // the frame's clock; tests and benchmarks may call it directly.
    void Tick(float gameDelta, float realDelta, std::int64_t frame);

    void OnAfterRoutines() override;

private:
    friend class Tween;
    friend class Sequence;
    struct Record;
    struct Entry;

    // True for an empty std::function or a null function pointer given as getter or setter.
    template <class F>
    static bool IsEmptyCallable(const F& f) {
        if constexpr (std::is_constructible_v<bool, const F&>) {
            return !static_cast<bool>(f);
        } else {
            return false;
        }
    }
    template <class T, class Setter>
    static std::function<void(const TweenValue&)> WrapSetter(Setter setter) {
        if (IsEmptyCallable(setter)) return {};
        return [setter = std::move(setter)](const TweenValue& value) mutable { setter(TweenTraits<T>::Unpack(value)); };
    }
    template <class T, class Getter, class Setter>
    static TweenTarget MakeTarget(Getter getter, Setter setter, Ref<Object> object) {
        TweenTarget target{TweenTraits<T>::kind, {}, WrapSetter<T>(std::move(setter)), std::move(object)};
        if (!IsEmptyCallable(getter)) {
            target.getter = [getter = std::move(getter)]() mutable {
                return TweenTraits<T>::Pack(static_cast<T>(getter()));
            };
        }
        return target;
    }

    static TweenSystem* Find(std::uint32_t serial);

    // Handle plumbing (Tween.h).
    Record* Resolve(std::uint32_t slot, std::uint32_t generation);
    const Record* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    std::uint32_t Allocate();
    Record& At(std::uint32_t slot);
    const Record& At(std::uint32_t slot) const;
    bool IsAlive(std::uint32_t slot, std::uint32_t generation) const;

    // Playback.
    void Advance(std::uint32_t slot, double delta);
    void Seek(std::uint32_t slot, double position, bool fireCallbacks);
    void SeekTween(std::uint32_t slot, double position);
    void SeekSequence(std::uint32_t slot, double position, bool fireCallbacks);
    void RenderTimeline(std::uint32_t slot, double from, double to, bool fireCallbacks);
    void StartTween(std::uint32_t slot);
    bool CheckLinks(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void CompleteSlot(std::uint32_t slot);
    void KillSlot(std::uint32_t slot);
    void Compact();
    double TotalDuration(const Record& record) const;

    // Sequence building.
    bool CanEditSequence(std::uint32_t slot, const char* operation);
    bool AddToSequence(std::uint32_t sequence, const Tween& tween, double at, bool join);
    void AddCallbackToSequence(std::uint32_t sequence, std::optional<double> at, std::function<void()> callback);

    static constexpr std::uint32_t kChunkBits = 10;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

    std::uint32_t _serial;
    std::vector<std::unique_ptr<Record[]>> _chunks;  // stable addresses: callbacks may add tweens mid-tick
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _order;  // top-level tweens in creation order (dead ones until compaction)
    std::vector<std::uint32_t> _pendingFree;
    std::size_t _activeCount = 0;
    bool _ticking = false;
};

// Facade over the current Engine's TweenSystem (see the class comment).
namespace Tweens {
template <Tweenable T, class Getter, class Setter>
Tween To(Getter getter, Setter setter, T endValue, float duration, const TweenSettings& settings = {}) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->To<T>(std::move(getter), std::move(setter), endValue, duration, settings) : Tween();
}
template <Tweenable T, class Getter, class Setter>
Tween From(Getter getter, Setter setter, T startValue, float duration, const TweenSettings& settings = {}) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->From<T>(std::move(getter), std::move(setter), startValue, duration, settings) : Tween();
}
template <Tweenable T, class Setter>
Tween FromTo(Setter setter, T startValue, T endValue, float duration, const TweenSettings& settings = {}) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->FromTo<T>(std::move(setter), startValue, endValue, duration, settings) : Tween();
}
Sequence CreateSequence(const SequenceSettings& settings = {});
Tween DelayedCall(float delaySeconds, std::function<void()> callback, TweenClock clock = TweenClock::GameTime,
                  Ref<Object> link = {});
int KillAll(bool complete = false);
int KillLinked(const Object& owner, bool complete = false);
}  // namespace Tweens

}  // namespace engine
