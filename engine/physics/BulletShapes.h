#pragma once
// Internal to the physics module: conversions between our maths types and Bullet's, and the small pieces of
// geometry the query contract needs on Bullet shapes (is a point inside, closest point on the shape), worked
// out in the shape's own space. Game code never includes this header.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

static_assert(sizeof(btScalar) == 4, "the physics module is built against single-precision Bullet only");

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3{v.x(), v.y(), v.z()};
}
// Both libraries use the same quaternion algebra (Hamilton product, q v q*), so components map one to one.
inline btQuaternion ToBt(Quaternion q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion{q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

inline bool IsFinite(float f) {
    return std::isfinite(f);
}
inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool IsFinite(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return IsFinite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}

// True when the point (in the shape's space) lies inside or on a box, sphere or capsule. Triangle meshes are
// surfaces without an inside: always false.
bool ShapeContainsPoint(const btCollisionShape& shape, const btVector3& localPoint);

// Closest point of the shape's volume to a point, both in the shape's space (the point itself when inside).
// Triangle meshes: the closest point on any triangle.
btVector3 ShapeClosestPoint(const btCollisionShape& shape, const btVector3& localPoint);

// True when a sphere (centre in the shape's space) touches or overlaps the shape. For a mesh: any triangle.
bool ShapeOverlapsSphere(const btCollisionShape& shape, const btVector3& localCenter, btScalar radius);

// The same two questions in world space for a shape placed at a world transform.
inline bool ContainsPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& worldPoint) {
    return ShapeContainsPoint(shape, pose.invXform(worldPoint));
}
inline btVector3 ClosestPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& worldPoint) {
    return pose(ShapeClosestPoint(shape, pose.invXform(worldPoint)));
}

}  // namespace engine::physics_detail
