/*
 * Keeps a collider's settings and its link to the physics world, and answers geometric queries
 * about it. Setters only store the value, raise dirty flags and queue the collider; the world
 * applies the change at its next sync. Queries therefore sync first, then compute the shape's pose
 * from the transform and pass it with the shape to the Bullet helpers. Enabling registers with the
 * current world, while disabling, destruction and LeaveWorld unregister.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

std::string_view ColliderShapeName(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box:
            return "box";
        case ColliderShape::Sphere:
            return "sphere";
        case ColliderShape::Capsule:
            return "capsule";
        case ColliderShape::Mesh:
            return "mesh";
    }
    // Reached only by a value outside the enum.
    return "box";
}

Collider::Collider() : Behaviour(FrameHooks::None) {}

Collider::~Collider() {
    // By now the derived part is already destroyed, so a subclass whose shape points into its own
    // data has to call LeaveWorld in its own destructor.
    if (_world != nullptr) _world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    // Triggers stand alone, so the flag can move the collider into or out of a body's compound.
    // The shape itself stays valid.
    _placementDirty = true;
    if (_world != nullptr) _world->Queue(*this);
}

void Collider::SetCenter(Vector3 center) {
    if (!IsFinite(center)) {
        Log::Error("Collider on '" + name() + "': the centre is not finite; it is left unchanged.");
        return;
    }
    _center = center;
    // The centre enters through the pose, not the shape, so no rebuild is requested.
    _placementDirty = true;
    if (_world != nullptr) _world->Queue(*this);
}

void Collider::MarkShapeDirty() {
    _shapeDirty = true;
    _placementDirty = true;
    if (_world != nullptr) _world->Queue(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Register(*this);
    } else {
        // With no world the collider stays unregistered, and later setter calls just leave their
        // flags raised.
        Log::Error("Collider on '" + name() + "': the Engine has no PhysicsWorld; the collider takes no part.");
    }
}

void Collider::LeaveWorld() {
    if (_world != nullptr) _world->Unregister(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr) _world->Unregister(*this);
}

bool Collider::ComputeShapePose(btTransform& pose, Vector3& lossyScale) const {
    const Transform& t = transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    lossyScale = t.lossyScale();
    // The offset is scaled before it is rotated, as it lives in local space. An unrotated object
    // at (5,0,0) with scale 2 and centre (0,1,0) puts the shape at (5,2,0). lossyScale is written
    // even when the result is false.
    const Vector3 origin = position + rotation * Vector3::Scale(_center, lossyScale);
    if (!IsFinite(origin) || !IsFinite(rotation) || !IsFinite(lossyScale)) return false;
    pose = ToBt(origin, rotation);
    return true;
}

btTransform Collider::BulletPose() const {
    // A compound part has no Bullet object of its own, so its pose is the body's pose times its
    // place in the body. A standalone collider reads its object, and one with neither falls back
    // to the transform.
    if (_inCompound && _body != nullptr && _childLocal != nullptr) return _body->ObjectPose() * *_childLocal;
    if (_object != nullptr) return _object->getWorldTransform();
    btTransform pose;
    Vector3 scale;
    if (!ComputeShapePose(pose, scale)) pose.setIdentity();
    return pose;
}

Bounds Collider::bounds() const {
    if (_world != nullptr) _world->SyncTransforms();  // answer for the pose the collider has now
    btTransform pose;
    Vector3 scale;
    // Tested after the sync, which can bring the collider into the world or take it out.
    if (!_inBullet || _shape == nullptr || !ComputeShapePose(pose, scale)) return Bounds{transform().position(), {}};
    btVector3 lo, hi;
    _shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    if (_world != nullptr) _world->SyncTransforms();  // answer for the pose the collider has now
    btTransform pose;
    Vector3 scale;
    if (!IsFinite(position) || !_inBullet || _shape == nullptr || !ComputeShapePose(pose, scale)) return position;
    // The qualifier is needed because the member of the same name hides the free function.
    return FromBt(physics_detail::ClosestPoint(*_shape, pose, ToBt(position)));
}

bool Collider::ContainsPoint(Vector3 position) const {
    if (_world != nullptr) _world->SyncTransforms();  // answer for the pose the collider has now
    btTransform pose;
    Vector3 scale;
    if (!IsFinite(position) || !_inBullet || _shape == nullptr || !ComputeShapePose(pose, scale)) return false;
    return physics_detail::ContainsPoint(*_shape, pose, ToBt(position));
}

}  // namespace engine
