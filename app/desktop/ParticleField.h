#pragma once
// ParticleField: the particles the desktop renderer shows for each ParticleEffect. The engine keeps only an
// effect's timing (play, stop, linger), so the look is derived here from the emission settings without any
// per-particle state: particle i of an effect is born at a fixed moment of its emission (the burst at the
// start of each cycle, then one every 1 / rate seconds) and flies along a direction hashed from the effect's
// id and i, so a frame's particles follow from the effect's clock alone and repeat exactly between runs.
//
// Particles leave the effect's position along its forward axis (+Z) within the emission's spread, slow down
// as air drags them, fall (or rise) with its gravity, grow to its growth, and fade out over their lifetime.
// Solid looks (chunks, drops) keep their colour to the end and shrink away instead of fading. After a stop the renderer
// keeps the effect's clock running itself (the engine's stops) so lingering particles finish their flight; particles
// born after the stop never appear.
//
// Owned by the renderer; one per Engine run. Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleEffect.h"

namespace desktop {

struct ParticleSprite {
    engine::Vector3 position;  // world, metres
    float size = 1.0f;         // metres across
    engine::Color color;       // alpha fades with age
    engine::Vector3 velocity;  // world, m/s: sparks stretch along it
    engine::ParticleLook look = engine::ParticleLook::Soft;
    float seed = 0.0f;  // 0..1, fixed for the particle: its shape's variation and turn
    float age = 0.0f;   // 0 born .. 1 dead
};

// Everything the field needs of one effect this frame (plain values, so tests can make them up).
struct EmitterState {
    std::uint64_t id = 0;  // the effect's instance id
    engine::Vector3 position;
    engine::Quaternion rotation;
    float duration = 1.0f;
    bool loop = false;
    float startDelay = 0.0f;
    engine::ParticleEmission emission;
    bool playing = false;  // isPlaying
    bool alive = false;    // IsAlive: playing, or particles lingering after a stop
    float time = 0.0f;     // the effect's clock (seconds since Play)
};

class ParticleField {
public:
    // At most this many particles per effect are drawn (the oldest go first).
    static constexpr int kMaxPerEffect = 256;

    // Appends the visible particles of one effect. `frameDelta` is the effect's clock step this frame (game
    // or real time, as the effect runs), used to move lingering particles on after a stop.
    void Collect(const EmitterState& emitter, float frameDelta, std::vector<ParticleSprite>& out);
    // Forgets effects not collected since the last call (destroyed or disabled ones).
    void EndFrame();

    // The birth times of an effect's particles alive at `time` whose emission ended at `emissionEnd`
    // (seconds on the effect's clock); exposed for tests.
    static void BirthTimes(const EmitterState& emitter, float time, float emissionEnd, std::vector<float>& out);

private:
    struct Track {
        float lastTime = 0.0f;    // the effect's clock when last seen playing
        float stoppedAt = -1.0f;  // its clock at the stop; < 0 while playing
        float sinceStop = 0.0f;   // seconds our own clock ran since then
        bool seen = false;
    };
    std::unordered_map<std::uint64_t, Track> _tracks;
    std::vector<float> _births;
};

}  // namespace desktop
