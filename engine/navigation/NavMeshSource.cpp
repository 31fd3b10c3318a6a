/*
 * Turns the sources of a scene into world-space triangles: Gather walks each root's hierarchy and
 * every source found appends its box or mesh through its transform's current matrix. Count makes
 * the same walk without reading shapes.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <cmath>

namespace engine {

void NavMeshSource::AppendTo(NavMeshGeometry& out) const {
    const Matrix4x4& localToWorld = transform().localToWorldMatrix();
    if (shape == NavMeshSourceShape::Box) {
        // Written as a negated comparison so that NaN fails as well. The sum is infinite or NaN as
        // soon as one side is, so one isfinite test covers all three.
        if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) || !std::isfinite(size.x + size.y + size.z)) {
            Log::Error("NavMeshSource on '" + gameObject().name +
                       "': the box size must be positive; left out of the "
                       "navigation mesh.");
            return;
        }
        out.AddBox(localToWorld, center, size, area);
    } else {
        out.AddMesh(vertices, indices, localToWorld, area);
    }
}

void NavMeshSource::Gather(const Scene& scene, NavMeshGeometry& out) {
    for (const GameObject* root : scene.roots()) {
        for (const NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>()) source->AppendTo(out);
    }
}

std::size_t NavMeshSource::Count(const Scene& scene) {
    std::size_t count = 0;
    for (const GameObject* root : scene.roots()) count += root->GetComponentsInChildren<NavMeshSource>().size();
    return count;
}

}  // namespace engine
