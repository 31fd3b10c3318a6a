#pragma once
// NavMeshSource: marks its object as static ground or obstacle geometry for the navigation bake, with its own
// shape (a box or a triangle mesh in the object's local space), independent of any collider. The bake reads the
// shape through the object's transform at bake time; moving the object later does not change the mesh until
// the next bake. Sources on inactive objects are left out.
//
// NavigationSystem's default geometry provider collects every source of the scenes it bakes; content that keeps
// its geometry elsewhere supplies its own provider (see NavigationSystem.h) and may still call Gather.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshGeometry.h"

#include <vector>

namespace engine {

class Scene;

enum class NavMeshSourceShape {
    Box,   // center and size
    Mesh,  // vertices and indices
};

class NavMeshSource final : public Component {
public:
    NavMeshSource() = default;

    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    NavMeshArea area = NavMeshArea::Walkable;  // NotWalkable: the shape only blocks
    // Box, in local space (metres): centre and full size.
    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();
    // Mesh, in local space: vertices and three indices per triangle.
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // Appends this source's triangles, in world space, to `out`.
    void AppendTo(NavMeshGeometry& out) const;

    // Appends every source on an object active in the hierarchy of `scene`, in hierarchy order.
    static void Gather(const Scene& scene, NavMeshGeometry& out);
    // Number of such sources in the scene (0: the scene has no navigation geometry).
    static std::size_t Count(const Scene& scene);
};

}  // namespace engine
