/*
 * Turns the authored direction and strengths into a single impulse on the referenced body, either
 * when enabled or when InstantDestroy asks for it after making the body dynamic.
 */
#include "game/blast/AddDestructionForce.h"

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Vector3;

void AddDestructionForce::OnEnable() {
    if (destroyOnEnable) LetsAddDestructionForce();
}

Vector3 AddDestructionForce::DirectionVector() const {
    switch (forceDirection) {
        case Direction::Forward:
            return Vector3::Forward();
        case Direction::Backward:
            return Vector3::Back();
        case Direction::Left:
            return Vector3::Left();
        case Direction::Right:
            return Vector3::Right();
        case Direction::Up:
            return Vector3::Up();
        case Direction::Random:
            break;
    }
    // A draw of (0.3, 0.4) becomes (0.6, 0.8), so draws vary the direction but not the strength. A
    // draw of exactly (0, 0) has no length to divide by and leaves only the upward part of the
    // push.
    engine::Random& random = engine::Engine::Current().random();
    const float x = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    const Vector3 flat{x, 0.0f, z};
    return flat.SqrMagnitude() > 0.0f ? flat.Normalized() : Vector3::Zero();
}

void AddDestructionForce::LetsAddDestructionForce() {
    engine::Rigidbody* body = rb.Get();
    if (body == nullptr) return;
    body->AddForce(DirectionVector() * forceStrength + Vector3::Up() * upwardModifier, engine::ForceMode::Impulse);
}

}  // namespace game
