#pragma once
// ParticleEffect: a burst or stream of particles (muzzle flash, impact dust, explosion, upgrade sparkle).
// The desktop renderer draws the particles from the emission settings; headless runs simulate only the
// timing, so game code and tests can play, stop and ask whether the effect is still playing.
//
// Timing: Play starts the effect at time 0. It emits from startDelay for `duration` seconds (for ever
// when looping); a non-looping effect keeps playing until its last particles have lived out their
// lifetime, then stops by itself. Stop ends emission at once (isPlaying false); particles already out
// live on (IsAlive) unless the stop clears them. Effects advance in frame step 7 on game time, or on real
// time with useUnscaledTime. With playOnAwake the effect plays each time it is enabled; disabling it stops
// and clears it. Play and Stop reach child effects too unless told otherwise.

#include <cstddef>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// How a particle is drawn (the desktop renderer's own shapes; headless runs ignore it).
enum class ParticleLook : std::uint8_t {
    Soft,   // a soft, lumpy puff blended over the scene: smoke, dust, snow, mist
    Glow,   // light added to the scene, bright at the centre: flashes, fire, embers
    Spark,  // a glowing streak stretched along its flight
    Chunk,  // a solid, hard-edged bit turning as it flies: debris, splinters, chips, shells
    Drop,   // a solid round drop: blood, water
};

struct ParticleEmission {
    float rate = 10.0f;     // particles per second while emitting, >= 0
    int burstCount = 0;     // particles emitted at once when emission starts, >= 0
    float lifetime = 1.0f;  // seconds each particle lives, >= 0
    float speed = 5.0f;     // start speed, metres per second
    float size = 1.0f;      // start size, metres
    Color color = Color::White();
    // The look of the particles. Drawing only: none of these changes the effect's timing.
    ParticleLook look = ParticleLook::Soft;
    float spread = 30.0f;  // degrees, half the cone around the forward axis particles leave in (180: all round)
    float gravity = 0.0f;  // m/s^2 pulling particles down (debris, drops, shells); negative rises (hot smoke)
    float growth = 1.5f;   // size at the end of a particle's life over its start size
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEffect : public Behaviour {
public:
    ParticleEffect();

    float duration = 1.0f;  // seconds of emission per cycle, > 0
    bool loop = false;
    float startDelay = 0.0f;  // seconds before emission starts, >= 0
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleEmission emission;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle at once (the effect keeps playing if it was).
    void Clear(bool withChildren = true);

    // Between Play and the end of the effect (or Stop).
    bool isPlaying() const { return _playing; }
    // Playing and past the start delay and within the emission time.
    bool isEmitting() const;
    // Playing, or particles still alive after a stop.
    bool IsAlive() const { return _playing || _linger > 0.0f; }
    // Seconds since Play (on the effect's clock).
    float time() const { return _time; }

    // Moves the effect on by deltaTime seconds. Called by the render subsystem.
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSubsystem;
    // Its place in the render subsystem's list while registered (registration is constant time).
    std::size_t _registryIndex = static_cast<std::size_t>(-1);

    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);

    bool _playing = false;
    float _time = 0.0f;
    float _linger = 0.0f;    // seconds left for particles out after a stop
    bool _reported = false;  // bad settings were logged once
};

}  // namespace engine
