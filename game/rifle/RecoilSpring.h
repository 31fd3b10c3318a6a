#pragma once
// RecoilSpring: the rifle's kick. A shot adds an impulse to two damped springs (position in metres, rotation
// in Euler degrees) that pull their offsets back to the rest pose recorded when created; after every frame's
// updates the object's local pose is the rest pose plus the offsets. frequency sets how fast it wobbles and
// damping how soon it settles (0 wobbles for ever, 1 barely overshoots).
//
// Stepping: the frame time (capped at 1/30 s) is applied with the exact solution of the damped spring over
// that time, so the response is the same at any frame rate and never grows, however stiff the spring.

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class RecoilSpring final : public engine::Behaviour {
public:
    static constexpr float kMaxStep = 1.0f / 30.0f;  // s, longest frame time one step takes

    RecoilSpring() : Behaviour(engine::FrameHooks::LateUpdate) {}

    engine::Vector3 posKick{0.0f, -0.002f, -0.02f};  // metres
    engine::Vector3 rotKick{-1.2f, 0.2f, 0.0f};      // Euler degrees
    float frequency = 18.0f;                         // oscillations per second, >= 0
    float damping = 0.35f;                           // 0..1
    float strength = 1.0f;                           // overall multiplier

    // Adds posKick and rotKick × strength × mult × frequency to the spring velocities (an impulse).
    void FireKick(float mult);

    // The spring state (offsets from the rest pose and their velocities, per second).
    engine::Vector3 positionOffset() const { return _posOffset; }
    engine::Vector3 rotationOffset() const { return _rotOffset; }
    engine::Vector3 positionVelocity() const { return _posVel; }
    engine::Vector3 rotationVelocity() const { return _rotVel; }

    // Advances one spring (each component on its own) by dt seconds of x'' = -ω²x - 2ζωx', with
    // ω = 2π × frequency and ζ = damping clamped to 0..1. Exact for any dt >= 0.
    static void StepSpring(engine::Vector3& offset, engine::Vector3& velocity, float frequency, float damping,
                           float dt);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 _startPos;
    engine::Quaternion _startRot;
    engine::Vector3 _posOffset;
    engine::Vector3 _posVel;
    engine::Vector3 _rotOffset;
    engine::Vector3 _rotVel;
};

}  // namespace game
