#pragma once
// MeshBuilder: the triangle meshes the desktop renderer draws, built on the CPU: the engine's primitives at
// the sizes Mesh.h gives them (low-poly on purpose: the game's look is flat-shaded boxes and tubes) and
// simple mesh assets read from Wavefront OBJ text. Plain data; the GPU upload lives in GpuMeshCache.
//
// Conventions: positions in the engine's axes (left-handed, +Y up), triangles wound so that the cross
// product (b - a) x (c - a) points out of the surface, which a left-handed projection shows clockwise.
// Each sub-mesh is one material slot.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace desktop {

struct MeshVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 1, 0};
    float uv[2] = {0, 0};
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A skinned vertex's four influences: bone indices (as floats, for the vertex shader) and weights summing to 1.
struct SkinVertex {
    float bones[4] = {0, 0, 0, 0};
    float weights[4] = {1, 0, 0, 0};
};

// The bind pose of a skinned mesh: bone names (matched to the game's transforms by name) and each bone's
// joint in model space, where the bone's frame sits unrotated.
struct SkinBinding {
    std::vector<std::string> boneNames;
    std::vector<engine::Vector3> joints;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<SkinVertex> skin;  // one per vertex for a skinned mesh, else empty
    SkinBinding binding;           // empty unless skinned
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // at least one when the mesh is not empty
    engine::Bounds bounds;           // local box around every vertex

    bool Empty() const { return indices.empty(); }
};

// How finely round primitives (sphere, capsule, cylinder) are cut. The renderer draws distant ones and
// shadows coarse: a software rasteriser pays per triangle, and a few pixels cannot show the difference.
enum class MeshDetail { Fine, Coarse };

// The built-in primitive (an empty mesh for None and Asset).
MeshData BuildPrimitive(engine::MeshKind kind, MeshDetail detail = MeshDetail::Fine);

// A unit quad in XY facing -Z (towards a camera looking down +Z), corners at +-0.5: particles and decals.
MeshData BuildQuad();

// Parses OBJ text: v, vn, vt and f (polygons of 3 or more corners, v, v/t, v//n and v/t/n forms, negative
// indices), and usemtl, which starts a new sub-mesh. Faces without normals get flat ones. Errors name the
// line; the result is none when nothing usable was read. `source` names the file in messages.
struct ObjParseResult {
    std::optional<MeshData> mesh;
    std::vector<std::string> errors;
};
ObjParseResult ParseObj(std::string_view text, std::string_view source);

}  // namespace desktop
