/*
 * Checks a mesh from its coarse structure down to single values and returns the first fault as
 * text. The order matters: sizes and index ranges come first, then parts, vertices and bones, and
 * the weights last because they are compared with the vertex and bone lists. Nothing is changed or
 * repaired.
 */
#include "app/art/MeshData.h"

#include <cmath>

namespace art {

namespace {

bool Finite(const std::array<float, 3>& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

}  // namespace

std::string CheckMesh(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return "the mesh is empty";
    if (mesh.indices.size() % 3 != 0)
        return "the index count " + std::to_string(mesh.indices.size()) + " is not whole triangles";
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        // With 4 vertices, index 3 passes and index 4 is refused.
        if (mesh.indices[i] >= mesh.vertices.size())
            return "index " + std::to_string(i) + " names vertex " + std::to_string(mesh.indices[i]) + " of " +
                   std::to_string(mesh.vertices.size());
    }
    // The first index no part has covered yet. Parts of 6 and 3 indices must start at 0 and 6, and
    // leave this at 9.
    std::uint32_t next = 0;
    for (const MeshPart& part : mesh.parts) {
        if (part.material.empty()) return "a part has no material";
        if (part.firstIndex != next || part.indexCount == 0 || part.indexCount % 3 != 0)
            return "part " + part.material + " does not follow the previous part with whole triangles";
        next += part.indexCount;
    }
    // Also catches a mesh without parts, since the index list is known not to be empty here.
    if (next != mesh.indices.size()) return "the parts do not cover every index";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        const float length =
            std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
        if (!Finite(v.position) || !std::isfinite(v.uv[0]) || !std::isfinite(v.uv[1]))
            return "vertex " + std::to_string(i) + " is not finite";
        // Negated so that a NaN length, for which every comparison is false, is refused; this is
        // why the normal needs no separate finite test.
        if (!(std::abs(length - 1.0f) <= 1e-3f))
            return "vertex " + std::to_string(i) + " has a normal that is not unit length";
    }
    // Weights store bone numbers in 8 bits; 255 bones use 0 to 254.
    if (mesh.bones.size() > 255) return "more than 255 bones";
    for (std::size_t b = 0; b < mesh.bones.size(); ++b) {
        const MeshBone& bone = mesh.bones[b];
        if (bone.name.empty()) return "bone " + std::to_string(b) + " has no name";
        // Bone 0 can therefore only be a root, and a parent chain always runs to lower numbers, so
        // it cannot loop.
        if (bone.parent < -1 || bone.parent >= static_cast<std::int32_t>(b))
            return "bone " + bone.name + " does not come after its parent";
        if (!Finite(bone.joint)) return "bone " + bone.name + " is not finite";
    }
    if (mesh.bones.empty()) {
        if (!mesh.weights.empty()) return "weights without bones";
        return {};
    }
    if (mesh.weights.size() != mesh.vertices.size()) return "the weights do not match the vertices";
    for (std::size_t i = 0; i < mesh.weights.size(); ++i) {
        const VertexWeights& w = mesh.weights[i];
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (!(w.weights[k] >= 0.0f && w.weights[k] <= 1.0f))
                return "vertex " + std::to_string(i) + " has a weight out of 0..1";
            // Applies to slots of weight 0 too; bone 0 exists in any skinned mesh, so unused slots
            // can name it.
            if (w.bones[k] >= mesh.bones.size())
                return "vertex " + std::to_string(i) + " names a bone that does not exist";
            sum += w.weights[k];
        }
        // The tolerance leaves room for float rounding: three weights of 0.3333 sum to 0.9999 and
        // pass.
        if (!(std::abs(sum - 1.0f) <= 1e-3f)) return "the weights of vertex " + std::to_string(i) + " do not sum to 1";
    }
    return {};
}

}  // namespace art
