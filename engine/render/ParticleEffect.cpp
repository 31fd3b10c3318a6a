/*
 * Keeps the timing of a particle effect without creating any particle: _time counts up while the
 * effect plays, and _linger counts down the seconds that particles still have after a stop.
 * Enabling registers the effect with the render subsystem, which moves it on through Simulate;
 * disabling clears it and unregisters it. The settings are public fields that may change during
 * play, so the timing code passes them through NonNegative at each use.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSubsystem.h"

namespace engine {

namespace {

float NonNegative(float value) {
    // NaN and infinity become 0 as well, so an infinite duration means no emission, not endless
    // emission.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

ParticleEffect::ParticleEffect() : Behaviour(FrameHooks::None) {}

bool ParticleEffect::isEmitting() const {
    if (!_playing) return false;
    const float start = NonNegative(startDelay);
    return _time >= start && (loop || _time < start + NonNegative(duration));
}

void ParticleEffect::PlaySelf() {
    // Play on a playing effect changes nothing; restarting from time 0 takes a Stop first.
    if (_playing) return;
    const bool bad = !(std::isfinite(duration) && duration > 0.0f) || !std::isfinite(emission.lifetime) ||
                     emission.lifetime < 0.0f || !std::isfinite(startDelay) || startDelay < 0.0f;
    if (bad && !_reported) {
        _reported = true;
        Log::Error("ParticleEffect on '" + gameObject().name +
                   "': duration must be above 0, lifetime and start delay 0 or more; playing with those clamped");
    }
    _playing = true;
    _time = 0.0f;
}

void ParticleEffect::StopSelf(ParticleStopBehavior behavior) {
    if (_playing && behavior == ParticleStopBehavior::StopEmitting) {
        const float start = NonNegative(startDelay);
        if (_time >= start) {
            const float emissionEnd = loop ? _time : std::min(_time, start + NonNegative(duration));
            // With lifetime 2, duration 1 and no delay, a stop at 1.5 s comes 0.5 s after emission
            // ended, so 1.5 s remain. The max keeps a longer tail left by an earlier run.
            _linger = std::max(_linger, NonNegative(emission.lifetime) - (_time - emissionEnd));
        }
    }
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _linger = 0.0f;
    _playing = false;
}

void ParticleEffect::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleEffect* effect : GetComponentsInChildren<ParticleEffect>()) effect->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    for (ParticleEffect* effect : GetComponentsInChildren<ParticleEffect>(true)) effect->StopSelf(behavior);
}

void ParticleEffect::Clear(bool withChildren) {
    if (!withChildren) {
        _linger = 0.0f;
        return;
    }
    for (ParticleEffect* effect : GetComponentsInChildren<ParticleEffect>(true)) effect->_linger = 0.0f;
}

void ParticleEffect::Simulate(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime <= 0.0f) return;
    // Must come before the _playing check, or the tail of a stopped effect would never run out.
    _linger = std::max(0.0f, _linger - deltaTime);
    if (!_playing) return;
    _time += deltaTime;
    // The lifetime is part of the sum, so a natural end needs no _linger: delay 0.5, duration 1
    // and lifetime 2 end at 3.5 s.
    if (!loop && _time >= NonNegative(startDelay) + NonNegative(duration) + NonNegative(emission.lifetime)) {
        _playing = false;
    }
}

void ParticleEffect::OnEnable() {
    RenderSubsystem::Of(Engine::Current()).Register(*this);
    if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
    if (RenderSubsystem* subsystem = RenderSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
