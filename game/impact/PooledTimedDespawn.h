#pragma once
// PooledTimedDespawn: the mark of a pooled effect or decal that goes back to its pool by itself. StartTimer asks
// the pool to take the object back after a while of game time; the pool keeps the timer (see Pooler.h), so the
// return happens even when the object sits under a parent that has been deactivated since, and a new StartTimer
// (a respawn) replaces the pending one. A template without this component is never returned and drains its
// pool; the impact spawner warns once per such template.

#include <limits>

#include "engine/core/Component.h"

namespace game {

class Pooler;

class PooledTimedDespawn final : public engine::Component {
public:
    PooledTimedDespawn() = default;

    // Returns the object to `pooler` after `lifetime` s of game time (>= 0), replacing the return pending for
    // it; without a pool the object is destroyed after that time instead.
    void StartTimer(Pooler* pooler, float lifetime);

    // Game time at which the last StartTimer returns the object (infinity before any): what a fading decal
    // counts down to.
    float returnTime() const { return _returnTime; }

private:
    float _returnTime = std::numeric_limits<float>::infinity();
};

}  // namespace game
