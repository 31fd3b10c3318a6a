#pragma once
// MeshCollider: a static surface of triangles (level geometry). It never joins a rigid body and has no inside:
// a ray that starts under the surface still hits it. Moving its object moves it, at the cost of a re-sync.
//
// The triangle data is shared and immutable (CollisionMesh, held by shared_ptr); the collider builds its
// search tree from it once per mesh. A mesh with no triangles, an index out of range or a vertex that is not
// finite is degenerate: one logged error and the collider stays out of the world.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;      // object-local positions, metres
    std::vector<std::int32_t> indices;  // three per triangle, into vertices
};

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    ColliderShape shapeKind() const override { return ColliderShape::Mesh; }

    const std::shared_ptr<const CollisionMesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    std::size_t triangleCount() const { return _mesh ? _mesh->indices.size() / 3 : 0; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale, std::string& error) override;
    bool CanJoinBody() const override { return false; }

private:
    std::shared_ptr<const CollisionMesh> _mesh;
    std::shared_ptr<const CollisionMesh> _treeMesh;  // the mesh the tree below was built from
    std::unique_ptr<btTriangleIndexVertexArray> _triangles;
    std::unique_ptr<btBvhTriangleMeshShape> _tree;
};

}  // namespace engine
