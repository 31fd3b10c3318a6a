/*
 * Converts between weapon parts and their names through one table indexed by the enum's number.
 */
#include "game/state/WeaponPart.h"

#include <array>

namespace game {

namespace {

// The order must follow the enum's numbers, as both directions use the index: Scope is 4, so its
// name stands fifth.
constexpr std::array<std::string_view, WeaponPartCount> Names = {"Barrel", "Magazine", "Body",
                                                                 "Ammo",   "Scope",    "Stock"};

}  // namespace

std::string_view WeaponPartName(WeaponPart part) {
    const int index = static_cast<int>(part);
    return index >= 0 && index < WeaponPartCount ? Names[static_cast<std::size_t>(index)] : std::string_view{};
}

std::optional<WeaponPart> WeaponPartFromName(std::string_view name) {
    for (int i = 0; i < WeaponPartCount; ++i) {
        if (Names[static_cast<std::size_t>(i)] == name) return static_cast<WeaponPart>(i);
    }
    return std::nullopt;
}

}  // namespace game
