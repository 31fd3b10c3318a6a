#pragma once
// GpuMeshCache: the meshes on the GPU, one vertex array per primitive (built at start-up) and per mesh asset
// (read on first use from <asset root>/meshes/<name>.obj). An asset that cannot be read is logged once by
// name and then draws nothing. Owned by the desktop renderer; needs the GL context current.

#include <memory>
#include <string>
#include <unordered_map>

#include "app/desktop/GlCore.h"
#include "app/desktop/MeshBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace desktop {

struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    std::vector<SubMesh> subMeshes;
    engine::Bounds bounds;
    std::size_t triangleCount = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache();

    // The mesh for a reference, or null (None, or an asset that could not be read). Assets have one detail.
    const GpuMesh* Find(const engine::MeshRef& mesh, MeshDetail detail = MeshDetail::Fine);
    // The unit quad facing -Z (particles, full-screen passes use their own triangle).
    const GpuMesh& quad() const { return *_quad; }
    // Local bounds of a mesh (an empty box when unknown).
    engine::Bounds BoundsOf(const engine::MeshRef& mesh);

    // Binds the mesh and draws one sub-mesh (out of range: nothing).
    static void Draw(const GpuMesh& mesh, std::uint32_t subMesh);

private:
    static std::unique_ptr<GpuMesh> Upload(const MeshData& data);

    std::unique_ptr<GpuMesh> _primitives[2][7];  // by detail, then by MeshKind
    std::unique_ptr<GpuMesh> _quad;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> _assets;  // null entries: failed to load
};

}  // namespace desktop
