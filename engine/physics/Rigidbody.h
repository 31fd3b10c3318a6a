#pragma once
// Rigidbody: puts its object under the simulation. A dynamic body is moved by gravity, forces and contacts, and
// after each fixed step its pose is written back to the object's transform; a kinematic body follows its
// transform (game code or animation moves it) and pushes dynamic bodies without being pushed. The body's shape
// is made of the non-trigger colliders on its object and below it that have no nearer body of their own.
//
// Ownership: the component owns its Bullet body; PhysicsWorld adds and removes it as the component is enabled,
// disabled or destroyed. Every setter works at any time; values set while the body is out of the world apply
// when it enters. Velocities are in metres per second and radians per second, world space.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;
class btTransform;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, > 0 and finite (default 1); other values are refused with a logged error.
    float mass() const { return _mass; }
    void SetMass(float kilograms);
    // Kinematic bodies follow their transform and ignore forces, gravity and set velocities.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Share of linear / angular velocity lost per second, 0..1 (defaults 0 and 0.05).
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    Vector3 velocity() const;
    void SetVelocity(Vector3 metresPerSecond);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // Pushes the body's centre. Not finite vectors are refused with a logged error; kinematic bodies ignore it.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Pushes at a world point, which also turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A blast at `position` of `radius` metres: a push away from it, falling off linearly to 0 at the radius
    // (a radius of 0 or less: no falloff), applied at the body's centre. upwardsModifier moves the blast point
    // that many metres down, lifting the body more.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Sleeping bodies cost nothing until touched, pushed or woken.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Pose of the body in the physics world (equals the transform's between steps), world space.
    Vector3 position() const;
    Quaternion rotation() const;
    // The colliders that make up its shape (borrowed for the call).
    const std::vector<Collider*>& colliders() const { return _colliders; }
    bool inWorld() const { return _inBullet; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;

    void ApplyMassAndFlags();
    void Activate();
    // Pose of the object as the body places it (the body's frame sits at the centre of mass).
    btTransform ObjectPose() const;
    btTransform BodyPoseFor(const btTransform& objectPose) const;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btEmptyShape> _empty;  // the shape while no collider is attached
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders;        // attached colliders (borrowed; each detaches itself)
    Vector3 _centerOfMass = Vector3::Zero();  // in the object's frame (unscaled, rotation of the object)
    float _mass = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _inBullet = false;
    bool _rebuild = true;  // shape, mass or kind changed: rebuilt at the next sync
    bool _queued = false;
    bool _lastErrorPose = false;
    std::uint64_t _stamp = 0;
    std::size_t _worldIndex = 0;
};

}  // namespace engine
