/*
 * Collects triangles from different shapes into three arrays that grow together: vertices, three
 * indices per triangle and one area per triangle. Each method takes the vertex count before it
 * appends and shifts its new indices by that base, so earlier triangles stay valid. Both AddBox
 * forms only work out axes and hand over to AddOrientedBox, while the matrix form of AddMesh
 * appends through the plain one and then moves the new vertices. Shapes share no vertices with
 * each other.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

void NavMeshGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, NavMeshArea area) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

// The two triangles share the diagonal a-c, so four vertices are enough: with 4 vertices already
// present the indices are 4, 5, 6 and 4, 6, 7.
void NavMeshGeometry::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, NavMeshArea area) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    areas.insert(areas.end(), {area, area});
}

void NavMeshGeometry::AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int>& meshIndices,
                              NavMeshArea area) {
    // Out-of-range indices are kept as they are (shifted): the bake reports and skips such triangles, so a
    // bad mesh is named once there instead of silently vanishing here.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
    // Rounds down, so 7 indices give 2 triangles and the last index is dropped. This keeps one
    // area for every three indices.
    const std::size_t triangles = meshIndices.size() / 3;
    indices.reserve(indices.size() + triangles * 3);
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        const int index = meshIndices[i];
        // A negative index must not be shifted: with base 8, -1 would become 7, a valid vertex of
        // an earlier shape.
        indices.push_back(index >= 0 ? base + index : index);
    }
    areas.insert(areas.end(), triangles, area);
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, float yawDegrees, NavMeshArea area) {
    const float radians = yawDegrees * Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Clockwise seen from above: +X turns towards -Z.
    const Vector3 axisX{c, 0.0f, -s};
    // At 90 degrees c is 0 and s is 1, so axisX is (0, 0, -1) and axisZ is (1, 0, 0). Both keep
    // unit length, so the turn does not scale the box.
    const Vector3 axisZ{s, 0.0f, c};
    AddOrientedBox(center, size * 0.5f, axisX, Vector3::Up(), axisZ, area);
}

void NavMeshGeometry::AddOrientedBox(Vector3 center, Vector3 halfSize, Vector3 axisX, Vector3 axisY, Vector3 axisZ,
                                     NavMeshArea area) {
    const Vector3 ex = axisX * halfSize.x;
    const Vector3 ey = axisY * halfSize.y;
    const Vector3 ez = axisZ * halfSize.z;
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // For example corner 5 (binary 101) lies at +x, -y, +z. The face table below depends on
        // this numbering.
        corner[i] = center + ((i & 1) ? ex : -ex) + ((i & 2) ? ey : -ey) + ((i & 4) ? ez : -ez);
    }
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corner, corner + 8);
    // Each face wound clockwise as seen from outside (left-handed, +Y up).
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // top (+y)
        {0, 1, 5, 4},  // bottom (-y)
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : kFaces) {
        // Splits the face along its first and third corner: the top 2, 6, 7, 3 becomes 2-6-7 and
        // 2-7-3. Six faces give 36 indices and 12 areas.
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        areas.insert(areas.end(), {area, area});
    }
}

// The transformed unit axes carry the matrix's scale, so the half size stays local: at scale 2 a
// size of 1 gives 0.5 * 2 = 1 from centre to face.
void NavMeshGeometry::AddBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size, NavMeshArea area) {
    AddOrientedBox(localToWorld.MultiplyPoint3x4(center), size * 0.5f, localToWorld.MultiplyVector(Vector3::Right()),
                   localToWorld.MultiplyVector(Vector3::Up()), localToWorld.MultiplyVector(Vector3::Forward()), area);
}

void NavMeshGeometry::AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int>& meshIndices,
                              const Matrix4x4& localToWorld, NavMeshArea area) {
    // Marks where the new vertices begin; those before it are already in world space and must not
    // be transformed again.
    const std::size_t first = vertices.size();
    AddMesh(meshVertices, meshIndices, area);
    for (std::size_t i = first; i < vertices.size(); ++i) vertices[i] = localToWorld.MultiplyPoint3x4(vertices[i]);
}

// Shifts indices by the same rule as AddMesh, leaving negative ones alone. The other soup must be
// a different object, since a vector cannot insert its own range into itself.
void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (int index : other.indices) indices.push_back(index >= 0 ? base + index : index);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

}  // namespace engine
