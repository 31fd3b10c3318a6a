/*
 * Keeps one table of 32 layer names and turns names into layer numbers and masks. The setters
 * check a change fully before writing, so a refused one leaves the table as it was, and they keep
 * a non-empty name on one slot at most. NameToLayer relies on that when it returns the first
 * match, and GetMask builds on NameToLayer.
 */
#include "engine/physics/LayerMask.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

std::array<std::string, Layers::Count>& Table() {
    // Built on first use, so a lookup made while other static objects are being initialised still
    // finds the default names.
    static std::array<std::string, Layers::Count> table = Layers::DefaultNames();
    return table;
}

}  // namespace

namespace Layers {

std::array<std::string, Count> DefaultNames() {
    std::array<std::string, Count> names{};
    names[Default] = "Default";
    names[TransparentFX] = "TransparentFX";
    names[IgnoreRaycast] = "Ignore Raycast";
    names[Water] = "Water";
    names[UI] = "UI";
    names[Enemy] = "Enemy";
    names[Player] = "Player";
    names[Ground] = "Ground";
    names[Cover] = "Cover";
    names[Ragdoll] = "Ragdoll";
    names[Friendly] = "Friendly";
    names[Bullet] = "Bullet";
    names[Blastable] = "Blastable";
    names[Vehicle] = "Vehicle";
    return names;
}

bool SetLayerNames(const std::array<std::string, Count>& names) {
    for (int i = 0; i < Count; ++i) {
        // Unnamed slots may repeat, so only non-empty names are compared, each pair once.
        if (names[i].empty()) continue;
        for (int j = i + 1; j < Count; ++j) {
            if (names[j] == names[i]) {
                Log::Error("Layers: the name '" + names[i] + "' is given to layers " + std::to_string(i) + " and " +
                           std::to_string(j) + "; the layer table is left unchanged.");
                return false;
            }
        }
    }
    Table() = names;
    return true;
}

bool SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count) {
        Log::Error("Layers: layer " + std::to_string(layer) + " is outside 0 to 31; not named.");
        return false;
    }
    if (!name.empty()) {
        const int existing = LayerMask::NameToLayer(name);
        // Giving a layer the name it already has is accepted.
        if (existing >= 0 && existing != layer) {
            Log::Error("Layers: the name '" + std::string(name) + "' already belongs to layer " +
                       std::to_string(existing) + "; layer " + std::to_string(layer) + " not renamed.");
            return false;
        }
    }
    Table()[layer] = std::string(name);
    return true;
}

void ResetToDefaults() {
    Table() = DefaultNames();
}

}  // namespace Layers

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, layer 3 in the default
    // table.
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int i = 0; i < Layers::Count; ++i) {
        if (table[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::Count) return {};
    return Table()[layer];
}

LayerMask LayerMask::GetMask(std::span<const std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask: no layer is named '" + std::string(name) + "'; the mask is empty.");
            return LayerMask(0u);
        }
        // The layer is 0 to 31 here, so the shift stays in range. With the default table, "Enemy"
        // (8) and "Default" (0) give 256 | 1 = 257.
        bits |= 1u << layer;
    }
    return LayerMask(bits);
}

}  // namespace engine
