#pragma once
// The plain types every physics query and body call shares: how a query treats trigger colliders, how a force
// is applied, and what a hit reports. Hits hold checked handles, so a stored hit never dangles.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers (default: it does).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over the next fixed step (mass matters)
    Impulse,         // newton-seconds, applied at once (mass matters)
    VelocityChange,  // metres per second added at once (mass ignored)
    Acceleration,    // metres per second squared over the next fixed step (mass ignored)
};

// One collider met by a ray or a sweep.
struct RaycastHit {
    Ref<Collider> collider;      // the collider hit; empty once it is destroyed
    Ref<GameObject> gameObject;  // the object carrying that collider
    Ref<Rigidbody> rigidbody;    // the body the collider belongs to, if any
    Vector3 point;               // world position of the contact, metres
    Vector3 normal;              // world surface normal at the contact, unit length, facing the query
    float distance = 0.0f;       // metres from the query's start along its direction
};

}  // namespace engine
