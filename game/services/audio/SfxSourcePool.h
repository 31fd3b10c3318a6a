#pragma once
// SfxSourcePool: a fixed set of 3D sources for the sounds of the world (enemies, the captive, explosions),
// created once by Init() as children named "SfxSource_0", "SfxSource_1", ... and reused for every sound.
//
// Each source carries a generation number, bumped whenever it is borrowed: the timer that hands a source back
// after its sound acts only while its generation is current, so a source cut off for a newer sound is never
// stopped or freed by the older sound's timer. A source sits in the free queue at most once. When every source
// is busy the first one is cut off and reused. Sources come back after the clip's length + 0.05 s of real
// time, so slow motion and pause do not keep finished sources busy.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class SfxSourcePool final : public engine::Behaviour {
public:
    SfxSourcePool() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kWorldVolume = 0.5f;  // every world effect plays at this volume
    static constexpr float kReturnMargin = 0.05f;

    int poolSize = 12;  // sounds that can play at once, >= 0
    engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Linear;
    float minDistance = 1.0f;   // m
    float maxDistance = 40.0f;  // m

    // Creates the sources (once; a second call does nothing).
    void Init();
    // Plays `clip` at `worldPosition` on a borrowed source, at kWorldVolume whatever `volume` says. Nothing
    // for a missing clip or an empty pool.
    void PlayAtPosition(const engine::AudioClipPtr& clip, engine::Vector3 worldPosition, float volume);
    // The next free source, or the first source, stopped, when none is free; nullptr for an empty pool.
    engine::AudioSource* Borrow();

    const std::vector<engine::Ref<engine::AudioSource>>& pool() const { return _pool; }
    std::size_t freeCount() const { return _available.size(); }

private:
    int BorrowIndex();
    void Release(int index);
    engine::Routine ReturnAfter(int index, std::uint64_t generation, float seconds);

    std::vector<engine::Ref<engine::AudioSource>> _pool;
    std::vector<std::uint64_t> _generation;
    std::vector<bool> _queued;
    std::deque<int> _available;
    bool _initialised = false;
};

}  // namespace game
