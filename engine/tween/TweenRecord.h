#pragma once
// Internal to the tween module (TweenSystem.cpp and Tween.cpp): the layout of one pooled tween record and
// of a sequence's timeline entries. Nothing outside engine/tween includes this.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace tween_detail {

inline constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

inline bool ValidDuration(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

}  // namespace tween_detail

// One element of a sequence's timeline.
struct TweenSystem::Entry {
    bool isCallback = false;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    double start = 0.0;       // s on the sequence's timeline
    double delay = 0.0;       // the child's own delay, part of its span
    double childTotal = 0.0;  // the child's length over all its loops
    double last = -1.0;       // child position last rendered; -1 = at rest before its start
    std::function<void()> callback;
};

namespace tween_detail {

// A handle to the object a tween depends on, reduced to what the per-frame check reads.
struct ObjectLink {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: not linked
    ObjectLink() = default;
    explicit ObjectLink(const Ref<Object>& ref) : index(ref.slotIndex()), generation(ref.slotGeneration()) {}
    bool dead() const { return generation != 0 && !ObjectSlots::IsAlive(index, generation); }
    const Object* Get() const { return ObjectSlots::Get(index, generation); }
};

}  // namespace tween_detail

// Laid out so one tick of a plain tween reads three adjacent cache lines: the setter and the flags, then
// the timing and the values, then the links; everything else is cold.
struct alignas(64) TweenSystem::Record {
    enum class State : std::uint8_t { Free, Alive, Dead };

    std::function<void(const TweenValue&)> setter;
    std::uint32_t generation = 1;
    State state = State::Free;
    bool isSequence = false;
    bool nested = false;
    bool paused = false;
    bool started = false;
    bool ticked = false;      // has been advanced at least once
    bool beforeStart = true;  // sequences: callbacks at time 0 are still due
    bool relative = false;
    bool hasStart = false;  // `from` holds a given start value
    bool endFromGetter = false;
    bool hasOnUpdate = false;
    TweenClock clock = TweenClock::GameTime;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TweenValueKind kind = TweenValueKind::Float;
    int loops = 1;
    float overshoot = kDefaultEaseOvershoot;
    float timeScale = 1.0f;

    std::int64_t createdFrame = 0;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    double duration = 0.0;
    double position = 0.0;
    TweenValue from;
    TweenValue to;

    tween_detail::ObjectLink link;
    tween_detail::ObjectLink target;
    TweenValue change;

    // Cold.
    std::function<TweenValue()> getter;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::uint32_t parent = tween_detail::kNoParent;
    std::vector<Entry> entries;
    double lastAppendStart = 0.0;
};

inline TweenSystem::Record& TweenSystem::At(std::uint32_t slot) {
    return _chunks[slot >> kChunkBits][slot & kChunkMask];
}
inline const TweenSystem::Record& TweenSystem::At(std::uint32_t slot) const {
    return _chunks[slot >> kChunkBits][slot & kChunkMask];
}

}  // namespace engine
