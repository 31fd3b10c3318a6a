/*
 * Maps each mesh kind to its name and to the local bounds that MeshRenderer transforms into world
 * space.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::string_view MeshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::None:
            return "none";
        case MeshKind::Box:
            return "box";
        case MeshKind::Sphere:
            return "sphere";
        case MeshKind::Capsule:
            return "capsule";
        case MeshKind::Cylinder:
            return "cylinder";
        case MeshKind::Plane:
            return "plane";
        case MeshKind::Asset:
            return "asset";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "none";
}

Bounds MeshRef::LocalBounds() const {
    switch (kind) {
        case MeshKind::Box:
        case MeshKind::Sphere:
            // Extents are half sizes: 0.5 on each side of the centre makes a box 1 wide, and the
            // plane's 5 makes 10.
            return Bounds{Vector3::Zero(), Vector3{0.5f, 0.5f, 0.5f}};
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return Bounds{Vector3::Zero(), Vector3{0.5f, 1.0f, 0.5f}};
        case MeshKind::Plane:
            return Bounds{Vector3::Zero(), Vector3{5.0f, 0.0f, 5.0f}};
        case MeshKind::None:
        case MeshKind::Asset:
            break;
    }
    return Bounds{Vector3::Zero(), Vector3::Zero()};
}

}  // namespace engine
