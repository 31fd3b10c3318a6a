/*
 * Moves a transform with a damped spring after each kick. Awake stores the rest pose, FireKick
 * adds only velocity, and LateUpdate turns that velocity into offsets and writes rest pose plus
 * offsets. Awake must therefore run before the first LateUpdate.
 */
#include "game/rifle/RecoilSpring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

// Below this distance from critical damping the critical solution is used (the underdamped one divides by
// the damped frequency, which goes to 0 there).
constexpr double kCriticalBand = 1e-4;

// One component of the damped spring over dt, exactly.
void StepComponent(float& x, float& v, double omega, double zeta, double dt) {
    // Both results need the old values, and x is overwritten before v is computed.
    const double x0 = x;
    const double v0 = v;
    if (omega <= 0.0) {  // no spring: the offset drifts with its velocity
        x = static_cast<float>(x0 + v0 * dt);
        return;
    }
    const double decay = std::exp(-zeta * omega * dt);
    // StepSpring clamps zeta to at most 1, so the difference is never negative and no overdamped
    // case is needed.
    if (1.0 - zeta < kCriticalBand) {
        const double b = v0 + omega * x0;
        x = static_cast<float>(decay * (x0 + b * dt));
        v = static_cast<float>(decay * (v0 - omega * b * dt));
        return;
    }
    const double omegaD = omega * std::sqrt(1.0 - zeta * zeta);
    const double c = std::cos(omegaD * dt);
    const double s = std::sin(omegaD * dt);
    x = static_cast<float>(decay * (x0 * c + (v0 + zeta * omega * x0) / omegaD * s));
    // This is the time derivative of the position formula above, so splitting a step in two gives
    // the same motion apart from rounding.
    v = static_cast<float>(decay * (v0 * c - (zeta * omega * v0 + omega * omega * x0) / omegaD * s));
}

}  // namespace

void RecoilSpring::StepSpring(engine::Vector3& offset, engine::Vector3& velocity, float frequency, float damping,
                              float dt) {
    // Written as a negation so that a NaN step is rejected too.
    if (!(dt > 0.0f)) return;
    // Converts cycles per second to radians per second: 1 gives about 6.28. A negative frequency
    // becomes 0 and takes the drift branch.
    const double omega = 2.0 * static_cast<double>(engine::Mathf::PI) * std::max(0.0f, frequency);
    const double zeta = std::clamp(static_cast<double>(damping), 0.0, 1.0);
    StepComponent(offset.x, velocity.x, omega, zeta, dt);
    StepComponent(offset.y, velocity.y, omega, zeta, dt);
    StepComponent(offset.z, velocity.z, omega, zeta, dt);
}

void RecoilSpring::Awake() {
    _startPos = transform().localPosition();
    _startRot = transform().localRotation();
}

void RecoilSpring::FireKick(float mult) {
    const float m = strength * mult;
    // Scaling by frequency keeps the kick's size independent of stiffness: undamped, the peak is
    // velocity / omega = posKick * m / (2 * pi), about 0.16 for a kick of 1. Kicks add up when
    // shots follow quickly.
    _posVel = _posVel + posKick * (m * frequency);
    _rotVel = _rotVel + rotKick * (m * frequency);
}

void RecoilSpring::LateUpdate() {
    // After a long frame the spring advances by kMaxStep at most, so the recoil lags instead of
    // skipping ahead.
    const float dt = std::min(engine::Time::deltaTime(), kMaxStep);
    if (!(dt > 0.0f)) return;
    StepSpring(_posOffset, _posVel, frequency, damping, dt);
    StepSpring(_rotOffset, _rotVel, frequency, damping, dt);
    // Built from the stored rest pose each time, so errors don't pile up, but other changes to the
    // local position or rotation are overwritten.
    transform().SetLocalPositionAndRotation(_startPos + _posOffset, _startRot * engine::Quaternion::Euler(_rotOffset));
}

}  // namespace game
