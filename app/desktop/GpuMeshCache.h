#pragma once
// GpuMeshCache: the meshes on the GPU, one vertex array per primitive (built at start-up) and per mesh asset,
// read on first use. A named asset is the generated art's mesh of that name when the art folder has one
// (each part a sub-mesh, with the part's art material), else <asset root>/meshes/<name>.obj. An asset found
// in neither is logged once by name and then draws nothing. Owned by the desktop renderer; needs the GL
// context current.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/art/ArtLibrary.h"
#include "app/desktop/GlCore.h"
#include "app/desktop/MeshBuilder.h"
#include "app/desktop/RenderFrame.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace desktop {

struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    std::vector<SubMesh> subMeshes;
    std::vector<ArtPartLook> parts;  // one per sub-mesh for a generated mesh, else empty
    GlBuffer skin;                   // per vertex bone indices and weights (locations 12, 13) when skinned
    SkinBinding binding;             // the bind pose when skinned, else empty
    engine::Bounds bounds;
    std::size_t triangleCount = 0;
};

class GpuMeshCache {
public:
    // Generated meshes come from `artFolder` (the folder holding art.json); by default the one the program
    // finds beside itself or in its build. Without one, named meshes are only looked for as OBJ files.
    GpuMeshCache();
    explicit GpuMeshCache(const std::filesystem::path& artFolder);

    // The mesh for a reference, or null (None, or an asset that could not be read). Assets have one detail.
    const GpuMesh* Find(const engine::MeshRef& mesh, MeshDetail detail = MeshDetail::Fine);
    // The unit quad facing -Z (particles, full-screen passes use their own triangle).
    const GpuMesh& quad() const { return *_quad; }
    // Local bounds of a mesh (an empty box when unknown).
    engine::Bounds BoundsOf(const engine::MeshRef& mesh);
    // Bounds, parts and (skinned) bind pose of a mesh, for the frame collector (empty when unknown).
    AssetShape ShapeOf(const engine::MeshRef& mesh);

    // The generated art the meshes come from (null without one); the texture cache reads the same library.
    art::ArtLibrary* art() { return _art ? &*_art : nullptr; }

    // Binds the mesh and draws one sub-mesh (out of range: nothing).
    static void Draw(const GpuMesh& mesh, std::uint32_t subMesh);

private:
    static std::unique_ptr<GpuMesh> Upload(const MeshData& data);
    std::unique_ptr<GpuMesh> LoadArt(const std::string& name);
    std::unique_ptr<GpuMesh> LoadObj(const std::string& name);

    std::unique_ptr<GpuMesh> _primitives[2][7];  // by detail, then by MeshKind
    std::unique_ptr<GpuMesh> _quad;
    std::optional<art::ArtLibrary> _art;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> _assets;  // null entries: failed to load
};

}  // namespace desktop
