#pragma once
// The upgradeable parts of a rifle. The numbers are fixed (authored data uses them) and the member
// names are written into preference keys, so neither may change.

#include <optional>
#include <string_view>

namespace game {

enum class WeaponPart { Barrel = 0, Magazine = 1, Body = 2, Ammo = 3, Scope = 4, Stock = 5 };

inline constexpr int WeaponPartCount = 6;

// "Barrel", "Magazine", …; empty for a value outside the enumeration.
std::string_view WeaponPartName(WeaponPart part);
// The part of that exact (case-sensitive) member name, if any.
std::optional<WeaponPart> WeaponPartFromName(std::string_view name);

}  // namespace game
