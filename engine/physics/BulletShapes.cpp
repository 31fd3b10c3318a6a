/*
 * Answers point and sphere questions on Bullet shapes by plain geometry in the shape's own space,
 * so callers bring points in through the inverse pose first. Boxes are handled by clamping,
 * spheres and capsules by distance to a centre or core segment, and meshes by visiting triangles
 * with a callback that keeps the nearest point. The sphere overlap test builds on the
 * closest-point function for solids but runs its own, narrower triangle walk for meshes. Nothing
 * is kept between calls.
 */
#include "engine/physics/BulletShapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

namespace engine::physics_detail {

namespace {

// Points within this distance of a surface count as on it: keeps a ray that starts exactly on a face from
// flickering between "inside" and "outside" with rounding.
constexpr float kSurfaceTolerance = 1e-5f;

btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // A capsule no taller than its two caps has coinciding end points; returning one of them
    // avoids dividing by zero.
    if (len2 <= 0) return a;
    // Clamping keeps the result between the end points: with a at 0, b at 2 and p at 3 on one
    // axis, t is 1.5 before the clamp and 1 after it, giving b.
    const btScalar t = std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1));
    return a + ab * t;
}

// Closest point on triangle abc to p (the region test of Ericson's "Real-Time Collision Detection", 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // The dot products place p against the corners first, then the edges, then the face. The order
    // matters, because each later test relies on the earlier regions having been ruled out.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // Edge ab. For a (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,0), d1 is 2, d2, d3 and d4 are -2,
    // so vc is -8 and the result is a + ab * 2/4 = (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // What remains projects inside the face; va, vb and vc are the unnormalised barycentric
    // weights of a, b and c.
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Keeps the nearest point over all triangles Bullet hands it during one walk. Best starts as the
// query point itself, so a walk that visits no triangle looks like a distance of zero; Found tells
// the two apart.
class ClosestTriangleCallback : public btTriangleCallback {
public:
    explicit ClosestTriangleCallback(const btVector3& p) : _p(p), _best(p) {}
    void processTriangle(btVector3* triangle, int, int) override {
        const btVector3 q = ClosestOnTriangle(_p, triangle[0], triangle[1], triangle[2]);
        const btScalar d = (q - _p).length2();
        // Squared distances order the same as real ones and save a root. On a tie the triangle
        // visited first stays.
        if (d < _bestDistance) {
            _bestDistance = d;
            _best = q;
            _found = true;
        }
    }
    const btVector3& Best() const { return _best; }
    bool Found() const { return _found; }

private:
    btVector3 _p;
    btVector3 _best;
    btScalar _bestDistance = std::numeric_limits<btScalar>::max();
    bool _found = false;
};

// Capsule axis end points (centres of the two caps) in shape space.
void CapsuleSegment(const btCapsuleShape& capsule, btVector3& a, btVector3& b) {
    btVector3 axis(0, 0, 0);
    // Bullet's half height covers the cylinder part only, so the end points are the cap centres,
    // not the tips.
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    a = -axis;
    b = axis;
}

}  // namespace

bool ShapeContainsPoint(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet stores box extents shrunk by the collision margin; adding it back gives the
            // full box.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::abs(p.x()) <= h.x() + kSurfaceTolerance && std::abs(p.y()) <= h.y() + kSurfaceTolerance &&
                   std::abs(p.z()) <= h.z() + kSurfaceTolerance;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() + kSurfaceTolerance;
            return p.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 a, b;
            CapsuleSegment(capsule, a, b);
            const btScalar r = capsule.getRadius() + kSurfaceTolerance;
            // A capsule is every point within the radius of its core segment, so one distance test
            // covers both the cylinder and the caps.
            return (ClosestOnSegment(a, b, p) - p).length2() <= r * r;
        }
        default:
            return false;
    }
}

btVector3 ShapeClosestPoint(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                             std::clamp(p.z(), -h.z(), h.z()));
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btScalar len = p.length();
            // The inside case also catches a point at the centre, where r / len would divide by
            // zero. With r 0.5 and p (2,0,0) the factor is 0.25, giving (0.5,0,0).
            return len <= r ? p : p * (r / len);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 a, b;
            CapsuleSegment(capsule, a, b);
            const btVector3 q = ClosestOnSegment(a, b, p);
            const btVector3 d = p - q;
            const btScalar len = d.length();
            const btScalar r = capsule.getRadius();
            return len <= r ? p : q + d * (r / len);
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE:
        case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            btVector3 aabbMin, aabbMax;
            btTransform identity;
            identity.setIdentity();
            shape.getAabb(identity, aabbMin, aabbMax);
            // The walk must reach every triangle, since the nearest can be anywhere on the mesh.
            // The padding gives a flat mesh's box some thickness and keeps triangles on its border
            // from being lost to rounding.
            const btVector3 pad(1, 1, 1);
            ClosestTriangleCallback callback(p);
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&callback, aabbMin - pad, aabbMax + pad);
            return callback.Best();
        }
        default:
            return p;
    }
}

bool ShapeOverlapsSphere(const btCollisionShape& shape, const btVector3& c, btScalar radius) {
    const btScalar r = radius + kSurfaceTolerance;
    const int type = shape.getShapeType();
    if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        // Only the triangles near the sphere: the mesh's tree limits the walk to the sphere's box.
        ClosestTriangleCallback callback(c);
        const btVector3 extent(r, r, r);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&callback, c - extent, c + extent);
        // Without Found, a sphere with no triangle near it would count as touching, because Best
        // is then its own centre.
        return (callback.Best() - c).length2() <= r * r && callback.Found();
    }
    // A centre inside the solid comes back unchanged, so its distance is zero and the overlap
    // holds for any radius that is not negative.
    return (ShapeClosestPoint(shape, c) - c).length2() <= r * r;
}

}  // namespace engine::physics_detail
