/*
 * Holds a renderer's mesh, material slots and property overrides, and keeps it registered with the
 * render subsystem while enabled. Each slot has a material and a flag telling whether that
 * material is this renderer's own copy. Overrides come in two layers, one block for the whole
 * renderer and one per slot, and the Resolve functions search them before the material. Blocks are
 * stored apart from materials, so replacing materials leaves them in place.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSubsystem.h"

namespace engine {

MeshRenderer::MeshRenderer() : Behaviour(FrameHooks::None) {}

MeshRenderer::MeshRenderer(MeshRef meshRef, std::shared_ptr<Material> material)
    : Behaviour(FrameHooks::None), mesh(std::move(meshRef)) {
    // A null material adds no slot, so the renderer starts with an empty list.
    if (material) SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    // The flags must stay as long as the material list, because both are indexed by the same
    // checked slot.
    _instanced.assign(_materials.size(), false);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _instanced.push_back(false);
        return;
    }
    // With slots present, only the first is replaced and the others keep their materials.
    SetSharedMaterial(0, std::move(material));
}

void MeshRenderer::SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= _materials.size()) {
        Log::Error("MeshRenderer on '" + gameObject().name + "': material slot " + std::to_string(slot) +
                   " refused (the renderer has " + std::to_string(_materials.size()) + ")");
        return;
    }
    _materials[slot] = std::move(material);
    // The new material counts as shared, so the next GetInstanceMaterial copies it rather than
    // letting the caller change it for other renderers.
    _instanced[slot] = false;
}

std::shared_ptr<Material> MeshRenderer::GetInstanceMaterial(std::size_t slot) {
    if (slot >= _materials.size() || !_materials[slot]) {
        Log::Error("MeshRenderer on '" + gameObject().name + "': no material in slot " + std::to_string(slot) +
                   " to copy");
        return nullptr;
    }
    // Only the first call for a slot clones; later calls return the same copy, so earlier changes
    // to it persist.
    if (!_instanced[slot]) {
        _materials[slot] = _materials[slot]->Clone();
        _instanced[slot] = true;
    }
    return _materials[slot];
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block, std::size_t slot) {
    if (slot >= _materials.size()) {
        Log::Error("MeshRenderer on '" + gameObject().name + "': property block for slot " + std::to_string(slot) +
                   " refused (the renderer has " + std::to_string(_materials.size()) + ")");
        return;
    }
    // The list grows only as far as needed: a block for slot 2 on an empty list adds empty blocks
    // for 0 and 1, which override nothing.
    if (_slotBlocks.size() <= slot) _slotBlocks.resize(slot + 1);
    _slotBlocks[slot] = block;
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = _block;
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out, std::size_t slot) const {
    if (slot < _slotBlocks.size()) {
        out = _slotBlocks[slot];
    } else {
        // Clearing keeps values from the caller's previous use of the block from passing as this
        // slot's overrides.
        out.Clear();
    }
}

// Empty blocks do not count, so setting an empty block has the same effect here as having none.
bool MeshRenderer::HasPropertyBlock() const {
    if (!_block.IsEmpty()) return true;
    for (const MaterialPropertyBlock& block : _slotBlocks) {
        if (!block.IsEmpty()) return true;
    }
    return false;
}

// Looks in the slot's block, then the renderer's block, then the slot's material, and returns the
// first value found. The getter yields nothing for a wrong type as well as a missing id, so a
// colour stored in a block does not hide a float of that id in the material.
template <class T, class Get>
std::optional<T> MeshRenderer::Resolve(std::size_t slot, Get get) const {
    if (slot < _slotBlocks.size()) {
        if (auto v = get(_slotBlocks[slot].Properties())) return v;
    }
    if (auto v = get(_block.Properties())) return v;
    // A slot may hold a null material, so the pointer is checked as well as the index.
    if (slot < _materials.size() && _materials[slot]) return get(_materials[slot]->Properties());
    return std::nullopt;
}

std::optional<float> MeshRenderer::ResolveFloat(std::size_t slot, int propertyId) const {
    return Resolve<float>(slot, [propertyId](const MaterialPropertySet& set) { return set.GetFloat(propertyId); });
}

std::optional<Color> MeshRenderer::ResolveColor(std::size_t slot, int propertyId) const {
    return Resolve<Color>(slot, [propertyId](const MaterialPropertySet& set) { return set.GetColor(propertyId); });
}

std::optional<Vector4> MeshRenderer::ResolveVector(std::size_t slot, int propertyId) const {
    return Resolve<Vector4>(slot, [propertyId](const MaterialPropertySet& set) { return set.GetVector(propertyId); });
}

Bounds MeshRenderer::bounds() const {
    const Bounds local = mesh.LocalBounds();
    const Transform& t = transform();
    const Matrix4x4& m = t.localToWorldMatrix();
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    // The world box of a transformed box: each world extent sums the absolute matrix row times the extents.
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // Absolute values keep rotated axes from cancelling out. A unit box turned 45 degrees
        // about Y has x extent 0.707 * 0.5 + 0.707 * 0.5, about 0.707, where signed terms could
        // give 0.
        const float e = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                        std::fabs(m(row, 2)) * local.extents.z;
        (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = e;
    }
    return Bounds{center, extents};
}

void MeshRenderer::OnEnable() {
    RenderSubsystem::Of(Engine::Current()).Register(*this);
}

void MeshRenderer::OnDisable() {
    // Uses TryCurrent instead of Engine::Current so that disabling works when there is no current
    // subsystem.
    if (RenderSubsystem* subsystem = RenderSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
