#pragma once
// A seeded, deterministic random source (xoshiro256**, seeded through splitmix64): the same seed gives the same
// sequence on every machine and build, so runs replay exactly. The engine owns one per run; tests and tools may
// make their own. Not thread-safe; cheap to copy (copying forks the sequence).

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    // Restarts the sequence from seed (any value, 0 included).
    void Seed(std::uint64_t seed);

    // Uniform integer in min..max-1 (the maximum is excluded). When min >= max the result is min and no number
    // is drawn.
    int Range(int min, int max);
    // Uniform float in min..max, both ends included. When min > max the bounds are swapped.
    float Range(float min, float max);
    // Uniform float in 0..1, both ends included (24-bit resolution).
    float Value();
    // Uniform point inside (or on) the unit circle / sphere; uniform point on the unit sphere.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // Uniformly distributed unit rotation.
    Quaternion RotationUniform();

    // The next raw 64-bit value of the sequence.
    std::uint64_t NextUInt64();

    // The whole state, so a run can go on later from exactly here (a replay starts a level where it began).
    std::array<std::uint64_t, 4> State() const { return {_state[0], _state[1], _state[2], _state[3]}; }
    // false, and nothing changes, for the all-zero state (it would yield zeros for ever).
    bool SetState(const std::array<std::uint64_t, 4>& state);

private:
    std::uint64_t _state[4] = {};
};

}  // namespace engine
