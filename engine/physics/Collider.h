#pragma once
// Collider: the base of the shapes that put a GameObject into the physics world (BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider). A collider takes part while it is enabled, its object is active in the
// hierarchy, its size is valid (every dimension positive after the object's scale) and its pose is finite;
// otherwise it is left out with one logged error and no query ever reports it.
//
// Ownership: the collider owns its Bullet shape (and, when it stands alone, its Bullet object). A collider
// whose object or an ancestor carries an enabled Rigidbody becomes a part of that body; trigger and mesh
// colliders always stand alone and follow their transform. Changes (fields, transform, enabling) reach the
// physics world lazily, before the next query or step, through PhysicsWorld's sync.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderAccess;
}

enum class ColliderShape { Box, Sphere, Capsule, Mesh };
// "box", "sphere", "capsule", "mesh".
std::string_view ColliderShapeName(ColliderShape shape);

class Collider : public Behaviour {
public:
    ~Collider() override;

    virtual ColliderShape shapeKind() const = 0;

    // A trigger is seen by queries (subject to the trigger rule) but never pushes bodies.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // Offset of the shape from the object's origin, in the object's local space (scaled with it), metres.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);

    // These three sync pending changes first, so they answer for the collider's current pose.
    // World-space axis-aligned box around the collider; a zero box at the object's position when the collider
    // is not in the physics world.
    Bounds bounds() const;
    // Point of the collider (surface or inside) nearest to `position`, world space; `position` itself when it
    // is inside, or when the collider is not in the physics world.
    Vector3 ClosestPoint(Vector3 position) const;
    // True when the world point lies inside the collider's volume (never for a mesh: it has no inside).
    bool ContainsPoint(Vector3 position) const;

    // The body this collider moves with (nearest enabled Rigidbody on the object or above it), or nullptr.
    Rigidbody* attachedRigidbody() const { return _body; }
    // In the physics world right now (after the last sync).
    bool inWorld() const { return _inBullet; }

protected:
    Collider();

    // The Bullet shape for the current fields and the object's lossy scale, with its own user pointer unset;
    // nullptr with `error` filled when the dimensions are degenerate (zero, negative or not finite).
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale, std::string& error) = 0;
    // Subclasses call this when a field that shapes the collider changes.
    void MarkShapeDirty();
    // Mesh colliders never join a rigid body.
    virtual bool CanJoinBody() const { return true; }
    // Leaves the physics world now: for subclasses whose destructor frees what the shape points into.
    void LeaveWorld();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct physics_detail::ColliderAccess;

    // World pose of the shape (object pose with the centre offset applied); false when not finite.
    bool ComputeShapePose(btTransform& pose, Vector3& lossyScale) const;
    // The Bullet pose of the shape as the world sees it now.
    btTransform BulletPose() const;
    bool PoseQueryable() const { return _inBullet && _shape != nullptr; }

    PhysicsWorld* _world = nullptr;  // set while registered
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // when standing alone
    std::unique_ptr<btTransform> _childLocal;    // pose within the body, when part of one
    Rigidbody* _body = nullptr;                  // the body this collider belongs to (borrowed; it detaches us)
    bool _inCompound = false;                    // part of _body's compound shape
    bool _inBullet = false;                      // present in the Bullet world
    bool _isTrigger = false;
    bool _shapeDirty = true;
    bool _placementDirty = true;  // attachment or standalone/compound membership to re-decide
    bool _queued = false;         // on the world's dirty list
    Vector3 _center = Vector3::Zero();
    Vector3 _builtScale = Vector3::One();
    std::uint64_t _stamp = 0;  // transform change stamp last synced
    std::size_t _worldIndex = 0;
    std::string _lastError;  // the error last logged, so each fault is logged once
};

}  // namespace engine
