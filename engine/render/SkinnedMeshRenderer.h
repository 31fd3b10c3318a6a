#pragma once
// SkinnedMeshRenderer: a mesh renderer whose mesh is a skinned character, bent by a skeleton of transforms.
// The mesh (a named asset, never loaded headless) carries its bind pose: bones by name with their joints
// in the renderer's own space. The desktop renderer matches each of the mesh's bones to the entry of `bones`
// with the same object name and moves the skin with that transform: an animated pose, a ragdoll's bodies
// or, for a bone it cannot match, the renderer's own transform (the bind pose). So one body follows what
// the game simulates, and headless runs keep nothing but this list.
//
// Material slots are matched to the mesh's parts by the material's `texture` name (the art material the
// part names), not by index: content can list them in any order, and slot 0 stays the one a dress swap
// replaces. A part without a matching slot is drawn with slot 0's look.
//
// `farMesh`, when set, is drawn instead of `mesh` once the body covers fewer than `farPixels` on screen.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer final : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(MeshRef meshRef, std::shared_ptr<Material> material = nullptr)
        : MeshRenderer(std::move(meshRef), std::move(material)) {}

    std::vector<Ref<Transform>> bones;  // matched to the mesh's bones by object name
    MeshRef farMesh;                    // the lighter cut for far away; empty: always `mesh`
    float farPixels = 90.0f;            // screen height in px below which farMesh is drawn
    float boundsRadius = 1.2f;          // m around the bones' centre that the skin stays within
};

}  // namespace engine
