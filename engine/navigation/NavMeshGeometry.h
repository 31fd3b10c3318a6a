#pragma once
// The static surfaces a navigation mesh is baked from: a soup of world-space triangles, each tagged walkable
// (the agent may stand on it when it is flat enough) or not walkable (it only blocks). Ground and obstacles
// are both just triangles here. Filled by whoever gathers a scene's static geometry (a NavMeshSource scan, or a
// function the content supplies) and read once by the bake. A plain value that owns its arrays.
//
// Triangles count from either side: a face is walkable when its slope, up or down, is within the agent's limit.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The area a triangle gives the surface above it.
enum class NavMeshArea : std::uint8_t {
    Walkable = 0,     // agents walk on it where it is flat enough
    NotWalkable = 1,  // a solid that only blocks (its top is never walkable)
};

class NavMeshGeometry {
public:
    std::vector<Vector3> vertices;   // world space, metres
    std::vector<int> indices;        // three per triangle, each < vertices.size()
    std::vector<NavMeshArea> areas;  // one per triangle

    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    void Clear();

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, NavMeshArea area = NavMeshArea::Walkable);
    // Two triangles a-b-c and a-c-d.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, NavMeshArea area = NavMeshArea::Walkable);
    // Appends a mesh already in world space; indices refer to meshVertices (three per triangle).
    void AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int>& meshIndices,
                 NavMeshArea area = NavMeshArea::Walkable);
    // A box standing upright: centre and full size in metres, turned about +Y by yawDegrees (clockwise seen
    // from above). Its twelve triangles face outwards.
    void AddBox(Vector3 center, Vector3 size, float yawDegrees = 0.0f, NavMeshArea area = NavMeshArea::Walkable);
    // A box with its own axes (their lengths scale it): the corners are center +- axis * halfSize.
    void AddOrientedBox(Vector3 center, Vector3 halfSize, Vector3 axisX, Vector3 axisY, Vector3 axisZ,
                        NavMeshArea area = NavMeshArea::Walkable);
    // A box given in an object's local space (centre and full size), placed by its local-to-world matrix.
    void AddBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size, NavMeshArea area = NavMeshArea::Walkable);
    // A mesh given in an object's local space, placed by its local-to-world matrix.
    void AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int>& meshIndices,
                 const Matrix4x4& localToWorld, NavMeshArea area = NavMeshArea::Walkable);
    // Appends everything of another soup.
    void Append(const NavMeshGeometry& other);
};

}  // namespace engine
