#include "app/desktop/ArtMeshes.h"

#include <algorithm>

namespace desktop {

ArtMesh FromArtMesh(const art::MeshData& source) {
    ArtMesh out;
    out.mesh.vertices.reserve(source.vertices.size());
    engine::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const art::Vertex& v : source.vertices) {
        MeshVertex m;
        std::copy(v.position.begin(), v.position.end(), m.position);
        std::copy(v.normal.begin(), v.normal.end(), m.normal);
        std::copy(v.uv.begin(), v.uv.end(), m.uv);
        const engine::Vector3 p{v.position[0], v.position[1], v.position[2]};
        lo = engine::Vector3::Min(lo, p);
        hi = engine::Vector3::Max(hi, p);
        out.mesh.vertices.push_back(m);
    }
    out.mesh.indices = source.indices;
    for (const art::MeshPart& part : source.parts) {
        out.mesh.subMeshes.push_back({part.firstIndex, part.indexCount});
        out.materials.push_back(part.material);
    }
    if (!source.vertices.empty()) out.mesh.bounds = engine::Bounds::FromMinMax(lo, hi);
    return out;
}

}  // namespace desktop
