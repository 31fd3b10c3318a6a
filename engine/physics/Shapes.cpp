// Shape building of the four collider kinds: the Bullet shape for the current fields and scale, or the reason
// the collider is degenerate.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using namespace physics_detail;

// MeshCollider::BuildShape passes the address of the first vertex and a stride of sizeof(Vector3),
// and Bullet reads three btScalars at each step. Padding in Vector3, or a Bullet built with double
// scalars, would make it read wrong coordinates, so the build stops here instead.
static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet as packed floats");
static_assert(sizeof(std::int32_t) == sizeof(int), "mesh indices are handed to Bullet as ints");

namespace {

std::string Text(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Used on the raw fields and on the scaled results, because a product can overflow to infinity or
// shrink to zero even when both factors are fine. NaN fails as well.
bool Positive(float f) {
    return std::isfinite(f) && f > 0.0f;
}

}  // namespace

// ---- box ----

void BoxCollider::SetSize(Vector3 size) {
    _size = size;  // validated when the shape is built, so a bad size is reported once with its object
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 lossyScale, std::string& error) {
    // Bullet takes half extents. Abs lets a mirrored scale through: size (2, 1, 4) at scale (1,
    // -2, 0.5) gives half extents (1, 1, 1).
    const Vector3 half = Abs(Vector3::Scale(_size, lossyScale)) * 0.5f;
    // The raw size is tested too, since Abs has already hidden a negative size in the half
    // extents.
    if (!Positive(_size.x) || !Positive(_size.y) || !Positive(_size.z) || !Positive(half.x) || !Positive(half.y) ||
        !Positive(half.z)) {
        error = "size " + Text(_size) + " at scale " + Text(lossyScale) + " is not positive on every axis";
        return nullptr;
    }
    // The margin set next is a fifth of the smallest half extent, capped at 0.04: a smallest half
    // of 0.1 gives 0.02, one of 0.5 gives 0.04.
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet rounds boxes by their margin; keep it well inside small boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

// ---- sphere ----

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 lossyScale, std::string& error) {
    const Vector3 s = Abs(lossyScale);
    // Uneven scale must still give a ball, so the largest axis decides: radius 0.5 at scale (1,
    // -3, 2) becomes 1.5.
    const float r = _radius * std::max({s.x, s.y, s.z});
    if (!Positive(_radius) || !Positive(r)) {
        error = "radius " + std::to_string(_radius) + " at scale " + Text(lossyScale) + " is not positive";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

// ---- capsule ----

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeDirty();
}

// Checked at once, unlike radius and height, because BuildShape uses the axis as an index into the
// scale.
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + name() + "': direction " + std::to_string(axis) +
                   " is not 0 (X), 1 (Y) or 2 (Z); it is left unchanged.");
        return;
    }
    _direction = axis;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 lossyScale, std::string& error) {
    const Vector3 s = Abs(lossyScale);
    const float along = s[_direction];
    // The modulo picks the two axes other than the capsule's own: direction 2 gives 0 and 1. The
    // larger one scales the radius, so the cross-section stays round.
    const float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    const float r = _radius * across;
    const float h = _height * along;
    // A height of zero is accepted and ends up as a ball, but a zero scale along the axis is
    // refused.
    if (!Positive(_radius) || !Positive(r) || !std::isfinite(_height) || _height < 0.0f || !std::isfinite(h) ||
        !Positive(along)) {
        error = "radius " + std::to_string(_radius) + " and height " + std::to_string(_height) + " at scale " +
                Text(lossyScale) + " do not make a capsule (radius must be positive, height not negative)";
        return nullptr;
    }
    // The height includes both round caps, while Bullet wants the straight part alone. Radius 0.5
    // and height 2 leave 1; height 0.6 would leave -0.4, so it is clamped to 0 and the capsule
    // becomes a ball of the same radius.
    const float cylinder = std::max(0.0f, h - 2.0f * r);
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

// ---- mesh ----

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // The shape points into the tree and the triangle arrays below: leave the world before they go.
    LeaveWorld();
}

// The old tree is not dropped here. BuildShape notices the new pointer and rebuilds, and until
// then _treeMesh keeps the old arrays alive for the tree that reads them.
void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 lossyScale, std::string& error) {
    if (_mesh == nullptr || _mesh->indices.size() < 3 || _mesh->indices.size() % 3 != 0) {
        error = "the mesh has no triangles (or an index count that is not a multiple of 3)";
        return nullptr;
    }
    if (!Positive(std::abs(lossyScale.x)) || !Positive(std::abs(lossyScale.y)) || !Positive(std::abs(lossyScale.z))) {
        error = "scale " + Text(lossyScale) + " flattens the mesh";
        return nullptr;
    }
    // The checks and the tree build run once per mesh, on unscaled vertices; a change of scale
    // makes just a new wrapper. Meshes are compared by pointer, so editing one in place would go
    // unnoticed.
    if (_treeMesh != _mesh) {
        const auto vertexCount = static_cast<std::int64_t>(_mesh->vertices.size());
        // Bullet follows the indices without a bounds check; with 8 vertices, index 8 is refused.
        // Passing this loop also proves that there is at least one vertex, which front() below
        // relies on.
        for (std::int32_t index : _mesh->indices) {
            if (index < 0 || index >= vertexCount) {
                error =
                    "index " + std::to_string(index) + " is outside the " + std::to_string(vertexCount) + " vertices";
                return nullptr;
            }
        }
        for (const Vector3& v : _mesh->vertices) {
            if (!IsFinite(v)) {
                error = "a vertex is not finite";
                return nullptr;
            }
        }
        // The old tree points into the old triangle array, so it has to go before that array is
        // replaced.
        _tree.reset();
        // Bullet keeps these pointers and copies nothing, so the mesh must live as long as the
        // array; _treeMesh sees to that.
        _triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(_mesh->indices.size() / 3), const_cast<int*>(_mesh->indices.data()),
            static_cast<int>(3 * sizeof(std::int32_t)), static_cast<int>(_mesh->vertices.size()),
            const_cast<btScalar*>(&_mesh->vertices.front().x), static_cast<int>(sizeof(Vector3)));
        _tree = std::make_unique<btBvhTriangleMeshShape>(_triangles.get(), true);
        _treeMesh = _mesh;
    }
    // The wrapper borrows _tree without owning it, so the returned shape must not outlive this
    // collider's tree.
    return std::make_unique<btScaledBvhTriangleMeshShape>(_tree.get(), ToBt(lossyScale));
}

}  // namespace engine
