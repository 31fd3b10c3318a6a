#pragma once
// ArtMeshes: a generated mesh (app/art) as the renderer's own mesh data, so the GPU mesh cache uploads it
// like any other: one sub-mesh per part, in part order (the part's material name is the slot's name), and
// the local bounds. Both share the engine's axes and winding, so nothing is flipped. A skinned mesh keeps its
// weights and bind pose, for the renderer's skinning.

#include <string>
#include <vector>

#include "app/art/MeshData.h"
#include "app/desktop/MeshBuilder.h"

namespace desktop {

struct ArtMesh {
    MeshData mesh;
    std::vector<std::string> materials;  // one per sub-mesh
};

ArtMesh FromArtMesh(const art::MeshData& source);

}  // namespace desktop
