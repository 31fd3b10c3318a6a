#pragma once
// MeshData: a generated model as the game loads it: one vertex and index list, split into parts that each
// name their material, and for a skinned model the skeleton it is bound to with up to four bone weights per
// vertex. Plain data with no GL or engine types, so the generator, the loader and the tests share it.
//
// Conventions: the engine's axes (metres, +Y up, +X right of a model that faces +Z), the origin on the ground
// at the foot print's centre; triangles wound so that (b - a) x (c - a) points out of the surface, as the
// desktop's own meshes are; texture coordinates count texture repeats (a material's texture spans 0..1), so
// they run past 1 on large surfaces.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Vertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{0.0f, 1.0f, 0.0f};  // unit length
    std::array<float, 2> uv{};
};

// Up to four influences of a skinned vertex: bone indices into MeshData::bones, weights summing to 1 (unused
// slots weigh 0 and name bone 0).
struct VertexWeights {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{};
};

// A run of triangles drawn with one material: indices [firstIndex, firstIndex + indexCount).
struct MeshPart {
    std::string material;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A bone of the bind pose: its joint in model space and its parent (-1 for the root). Bones come before
// their children.
struct MeshBone {
    std::string name;
    std::int32_t parent = -1;
    std::array<float, 3> joint{};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<MeshPart> parts;         // cover the indices in order, without gaps or overlaps
    std::vector<MeshBone> bones;         // empty unless skinned
    std::vector<VertexWeights> weights;  // one per vertex when skinned, else empty

    bool skinned() const { return !bones.empty(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// Every way a mesh can be malformed, checked in one place (the reader runs it on every file it loads, the
// generator on every mesh it writes): indices in range and whole triangles, parts covering the indices in
// order, finite positions, unit normals, weights summing to 1 and naming existing bones, parents before
// children. Returns an empty text when the mesh is sound, else the first fault found.
std::string CheckMesh(const MeshData& mesh);

}  // namespace art
