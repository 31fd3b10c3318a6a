#pragma once
// The project-wide table of 32 named layers and the bit masks built from it. Every object sits on one layer
// (0 to 31); physics queries take a mask of the layers they may hit. The table is process-wide configuration:
// set it once at start-up (SetLayerNames / SetLayerName), read it anywhere. Main thread only.
//
// A name that is not in the table is a configuration gap: GetMask logs an error naming it and yields an empty
// mask, so a misspelt mask hits nothing rather than something unexpected. NameToLayer stays quiet and returns -1,
// leaving the wording of the warning to the caller that knows what it wanted the layer for.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Numbers of the layers in the default table, for code that would rather not look names up.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Enemy = 8;
inline constexpr int Player = 9;
inline constexpr int Ground = 10;
inline constexpr int Cover = 11;
inline constexpr int Ragdoll = 12;
inline constexpr int Friendly = 13;
inline constexpr int Bullet = 14;
inline constexpr int Blastable = 15;
inline constexpr int Vehicle = 16;
inline constexpr int Count = 32;

// The table a fresh process starts with: the names above, every other slot unnamed ("").
std::array<std::string, Count> DefaultNames();
// Replaces the whole table. Refused (error logged, table unchanged) when a non-empty name appears twice.
bool SetLayerNames(const std::array<std::string, Count>& names);
// Names one slot (layer 0..31; "" unnames it). Refused with an error for a bad layer or a name already used by
// another layer.
bool SetLayerName(int layer, std::string_view name);
// Back to DefaultNames(); tests that change the table call this when they finish.
void ResetToDefaults();
}  // namespace Layers

// A set of layers as a 32-bit mask: bit n set = layer n included.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}    // NOLINT: masks read as plain integers, on purpose
    constexpr operator std::uint32_t() const { return value; }  // NOLINT

    // True when the layer (0..31) is in the mask; false for any other number.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
    // The one-layer mask; empty for a layer outside 0..31.
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(0u);
    }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }

    // Layer number of a name in the table, or -1 (silently) when no layer has it. Names are case-sensitive.
    static int NameToLayer(std::string_view name);
    // Name of layer 0..31 ("" when unnamed or out of range).
    static std::string LayerToName(int layer);

    // Mask of the named layers, e.g. GetMask("Enemy", "Default"). Any unknown name logs an error naming it and
    // makes the whole mask empty.
    static LayerMask GetMask(std::span<const std::string_view> names);
    static LayerMask GetMask(std::initializer_list<std::string_view> names) {
        return GetMask(std::span<const std::string_view>(names.begin(), names.size()));
    }
    template <typename... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace engine
