#pragma once
// MeshRenderer: draws one mesh at its object's transform with one material per slot (a mesh asset may
// have several sub-meshes; primitives use slot 0). Plain data for the desktop renderer; headless runs
// keep it so game code can swap materials, hide renderers and fade them, and tests can read the result.
//
// Materials are shared (std::shared_ptr): the same material object may sit in many renderers. A component
// that must not change the others takes the renderer's own copy of a slot with GetInstanceMaterial.
// Property blocks override material values for this renderer only, without copying materials: one block
// for the whole renderer and one per slot; per slot beats whole renderer beats material.
//
// `enabled` (SetEnabled) shows and hides the renderer.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    explicit MeshRenderer(MeshRef meshRef, std::shared_ptr<Material> material = nullptr);

    MeshRef mesh;
    bool castShadows = true;
    bool receiveShadows = true;

    // ---- materials ----
    std::size_t materialCount() const { return _materials.size(); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    // Replaces every slot (null entries draw nothing).
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or null without slots.
    std::shared_ptr<Material> sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    // Slot 0 (a slot is added when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // A slot below materialCount(); other slots are refused with a logged error.
    void SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> material);
    // This renderer's own copy of a slot's material, made on the first call for that slot (and again
    // after the slot is replaced). Null, with a logged error, for a slot out of range or without material.
    std::shared_ptr<Material> GetInstanceMaterial(std::size_t slot = 0);

    // ---- per-renderer overrides ----
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // A slot below materialCount(); others are refused with a logged error.
    void SetPropertyBlock(const MaterialPropertyBlock& block, std::size_t slot);
    // Copies the renderer's block (or the slot's) into out; an empty block when none was set.
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void GetPropertyBlock(MaterialPropertyBlock& out, std::size_t slot) const;
    // True when the renderer or any slot has a non-empty block.
    bool HasPropertyBlock() const;

    // The value the renderer draws a slot with: the slot's block, else the renderer's block, else the
    // slot's material; nothing when none of them has the property.
    std::optional<float> ResolveFloat(std::size_t slot, int propertyId) const;
    std::optional<Color> ResolveColor(std::size_t slot, int propertyId) const;
    std::optional<Vector4> ResolveVector(std::size_t slot, int propertyId) const;

    // World-space box around the mesh (primitives; an empty box at the position for assets and None).
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSubsystem;
    // Its place in the render subsystem's list while registered (registration is constant time).
    std::size_t _registryIndex = static_cast<std::size_t>(-1);

    template <class T, class Get>
    std::optional<T> Resolve(std::size_t slot, Get get) const;

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _instanced;  // per slot: the material there is this renderer's own copy
    MaterialPropertyBlock _block;
    std::vector<MaterialPropertyBlock> _slotBlocks;  // grown on demand
};

}  // namespace engine
