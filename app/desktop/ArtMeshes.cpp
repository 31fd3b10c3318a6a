/*
 * Copies a generated mesh into the renderer's layout in one pass over the vertices, gathering the
 * bounds on the way, then adds the parts and, when the weights fit, the skin.
 */
#include "app/desktop/ArtMeshes.h"

#include <algorithm>

namespace desktop {

ArtMesh FromArtMesh(const art::MeshData& source) {
    ArtMesh out;
    out.mesh.vertices.reserve(source.vertices.size());
    // Inverted limits, so the first vertex replaces both.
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
    // Both lists grow together, which keeps materials[i] the name for subMeshes[i].
    for (const art::MeshPart& part : source.parts) {
        out.mesh.subMeshes.push_back({part.firstIndex, part.indexCount});
        out.materials.push_back(part.material);
    }
    // Skin entries pair with vertices by index, so a differing count drops skin and binding alike
    // and the mesh comes out unskinned.
    if (source.skinned() && source.weights.size() == source.vertices.size()) {
        out.mesh.skin.reserve(source.weights.size());
        for (const art::VertexWeights& w : source.weights) {
            SkinVertex v;
            for (int i = 0; i < 4; ++i) {
                // Bone numbers are stored as floats beside their weights, four per vertex.
                v.bones[i] = static_cast<float>(w.bones[static_cast<std::size_t>(i)]);
                v.weights[i] = w.weights[static_cast<std::size_t>(i)];
            }
            out.mesh.skin.push_back(v);
        }
        for (const art::MeshBone& bone : source.bones) {
            out.mesh.binding.boneNames.push_back(bone.name);
            out.mesh.binding.joints.push_back(engine::Vector3{bone.joint[0], bone.joint[1], bone.joint[2]});
        }
    }
    // Without vertices lo and hi are still inverted, so the default bounds stay.
    if (!source.vertices.empty()) out.mesh.bounds = engine::Bounds::FromMinMax(lo, hi);
    return out;
}

}  // namespace desktop
