/*
 * Wraps one Bullet rigid body as a component. Fields such as mass, kind and gravity use keep what
 * was asked for, and ApplyMassAndFlags turns them into Bullet state whenever one changes. Forces
 * and velocities skip the fields and go straight to the Bullet body, waking it if they are not
 * zero. Poses cross between the body's frame and the object's through ObjectPose and BodyPoseFor.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

// Bullet needs a shape from the start, so the body begins on the empty one. _body is declared
// after both shapes and is therefore destroyed before them, which keeps its raw shape pointer
// valid for its whole life.
Rigidbody::Rigidbody()
    : Behaviour(FrameHooks::None),
      _compound(std::make_unique<btCompoundShape>(false, 4)),
      _empty(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _empty.get(), btVector3(0.1f, 0.1f, 0.1f));
    _body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to its component.
    _body->setUserPointer(this);
    _body->setDamping(_linearDamping, _angularDamping);
}

Rigidbody::~Rigidbody() {
    // Must happen while _body still exists, because the world keeps borrowed pointers.
    if (_world != nullptr) _world->Unregister(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Register(*this);
    } else {
        Log::Error("Rigidbody on '" + name() + "': the Engine has no PhysicsWorld; the body takes no part.");
    }
}

void Rigidbody::OnDisable() {
    if (_world != nullptr) _world->Unregister(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // NaN fails every comparison, so the sign test alone would let it through. On a kinematic body
    // the new mass is only stored, and Bullet gets it when the body turns dynamic again.
    if (!std::isfinite(kilograms) || kilograms <= 0.0f) {
        Log::Error("Rigidbody on '" + name() + "': mass " + std::to_string(kilograms) +
                   " kg is not positive; it is left at " + std::to_string(_mass) + " kg.");
        return;
    }
    _mass = kilograms;
    ApplyMassAndFlags();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Bullet keeps kinematic and dynamic bodies in different broadphase groups: re-add at the next sync.
    _rebuild = true;
    // Outside a world there is no queue to join; _rebuild stays set until the body enters one.
    if (_world != nullptr) _world->Queue(*this);
    ApplyMassAndFlags();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplyMassAndFlags();
}

void Rigidbody::SetLinearDamping(float damping) {
    if (!std::isfinite(damping)) {
        Log::Error("Rigidbody on '" + name() + "': linear damping is not finite; left unchanged.");
        return;
    }
    // A value of 1.5 becomes 1 and -0.2 becomes 0. NaN would pass through the clamp, hence the
    // check above.
    _linearDamping = std::clamp(damping, 0.0f, 1.0f);
    _body->setDamping(_linearDamping, _angularDamping);
}

void Rigidbody::SetAngularDamping(float damping) {
    if (!std::isfinite(damping)) {
        Log::Error("Rigidbody on '" + name() + "': angular damping is not finite; left unchanged.");
        return;
    }
    _angularDamping = std::clamp(damping, 0.0f, 1.0f);
    _body->setDamping(_linearDamping, _angularDamping);
}

// Rewrites the whole Bullet state from the fields, so it can be called after any change. On a
// dynamic body it also wakes it, even when only the gravity switch changed.
void Rigidbody::ApplyMassAndFlags() {
    btRigidBody& body = *_body;
    if (_isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Keeps Bullet from putting the body to sleep while its transform drives it.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0.1f * _mass, 0.1f * _mass, 0.1f * _mass);
        if (_compound->getNumChildShapes() > 0) _compound->calculateLocalInertia(_mass, inertia);
        body.setMassProps(_mass, inertia);
        // activate() cannot leave DISABLE_DEACTIVATION, so a body that was kinematic needs the
        // forced change or it would never sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    const btVector3 gravity = _world != nullptr ? ToBt(_world->gravity()) : btVector3(0, -9.81f, 0);
    if (_useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        // Without this flag Bullet would overwrite the zero gravity below with the world's when
        // the body is added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // setMassProps changes only the local inertia; this refreshes the world-space tensor for the
    // current rotation.
    body.updateInertiaTensor();
}

void Rigidbody::Activate() {
    if (!_isKinematic) _body->activate(true);
}

Vector3 Rigidbody::velocity() const {
    return FromBt(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond) {
    if (!IsFinite(metresPerSecond)) {
        Log::Error("Rigidbody on '" + name() + "': velocity is not finite; left unchanged.");
        return;
    }
    if (_isKinematic) return;
    _body->setLinearVelocity(ToBt(metresPerSecond));
    // A zero velocity does not wake a sleeping body.
    if (metresPerSecond.SqrMagnitude() > 0.0f) Activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (!IsFinite(radiansPerSecond)) {
        Log::Error("Rigidbody on '" + name() + "': angular velocity is not finite; left unchanged.");
        return;
    }
    if (_isKinematic) return;
    _body->setAngularVelocity(ToBt(radiansPerSecond));
    if (radiansPerSecond.SqrMagnitude() > 0.0f) Activate();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Pushing at the body's own origin makes the lever arm zero, so no torque arises.
    AddForceAtPosition(force, FromBt(_body->getWorldTransform().getOrigin()), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (!IsFinite(force) || !IsFinite(worldPosition)) {
        Log::Error("Rigidbody on '" + name() + "': a force or its position is not finite; ignored.");
        return;
    }
    if (_isKinematic || force.SqrMagnitude() == 0.0f) return;
    const btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes. A force (0, 10, 0) at offset
    // (1, 0, 0) adds the torque (0, 0, 10).
    const btVector3 rel = ToBt(worldPosition) - _body->getWorldTransform().getOrigin();
    // Bullet takes forces (over the step) and impulses (now); the mass-free modes are scaled by the mass.
    switch (mode) {
        case ForceMode::Force:
            _body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            _body->applyForce(f * _mass, rel);
            break;
        case ForceMode::Impulse:
            _body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // For 2 kg and a change of 3 m/s the impulse is 6, which Bullet divides by the mass to
            // get 3 again.
            _body->applyImpulse(f * _mass, rel);
            break;
    }
    Activate();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!IsFinite(torque)) {
        Log::Error("Rigidbody on '" + name() + "': a torque is not finite; ignored.");
        return;
    }
    if (_isKinematic || torque.SqrMagnitude() == 0.0f) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass-free: scale by the inertia so every body turns alike.
            const btVector3 inv = _body->getInvInertiaDiagLocal();
            // Vector times matrix applies the transposed basis, turning world axes into the
            // body's, where the inertia is diagonal.
            const btVector3 local = t * _body->getWorldTransform().getBasis();
            // Dividing by the inverse inertia multiplies by the inertia: asking for 4 rad/s² where
            // the inverse is 2 gives a torque of 2, and Bullet turns that back into 4. An axis
            // with inverse 0 cannot turn and gets no torque.
            const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                                   inv.z() > 0 ? local.z() / inv.z() : 0);
            const btVector3 world = _body->getWorldTransform().getBasis() * scaled;
            mode == ForceMode::Acceleration ? _body->applyTorque(world) : _body->applyTorqueImpulse(world);
            break;
        }
    }
    Activate();
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !IsFinite(position) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        Log::Error("Rigidbody on '" + name() + "': an explosion with values that are not finite; ignored.");
        return;
    }
    const Vector3 centre = FromBt(_body->getWorldTransform().getOrigin());
    const Vector3 blast = position - Vector3{0.0f, upwardsModifier, 0.0f};
    const Vector3 away = centre - blast;
    // Measured from the real position, not the lowered blast point, so upwardsModifier changes the
    // direction but not the strength.
    const float distance = (centre - position).Magnitude();
    if (radius > 0.0f && distance > radius) return;
    // Force 100 with radius 10 at distance 4 gives 100 * 0.6 = 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A centre on the blast point has no direction to normalize, so it is pushed straight up.
    const Vector3 direction = away.SqrMagnitude() > 1e-10f ? away.Normalized() : Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    // Clearing the velocities keeps the body from resuming its old motion when it wakes.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    Activate();
}

bool Rigidbody::IsSleeping() const {
    return !_isKinematic && _body->getActivationState() == ISLAND_SLEEPING;
}

// Inverse of BodyPoseFor. With the centre of mass at (0, 1, 0), an unrotated object at (5, 0, 0)
// has its body at (5, 1, 0), and this leads back to (5, 0, 0). The offset is applied on the right,
// so it turns with the body.
btTransform Rigidbody::ObjectPose() const {
    return _body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -ToBt(_centerOfMass));
}

btTransform Rigidbody::BodyPoseFor(const btTransform& objectPose) const {
    return objectPose * btTransform(btQuaternion::getIdentity(), ToBt(_centerOfMass));
}

Vector3 Rigidbody::position() const {
    // Outside the Bullet world nothing steps the body, so the transform is the pose to report.
    return _inBullet ? FromBt(ObjectPose().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return _inBullet ? FromBt(ObjectPose().getRotation()) : transform().rotation();
}

}  // namespace engine
