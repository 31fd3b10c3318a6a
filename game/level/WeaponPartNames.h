#pragma once
// The member names of WeaponPart for data files ("requiredPart": "Scope"), the same spelling the preference
// keys use.

#include "engine/assets/EnumNames.h"
#include "game/state/WeaponPart.h"

template <>
struct engine::EnumNames<game::WeaponPart> {
    static constexpr engine::EnumEntry<game::WeaponPart> entries[] = {
        {game::WeaponPart::Barrel, "Barrel"}, {game::WeaponPart::Magazine, "Magazine"},
        {game::WeaponPart::Body, "Body"},     {game::WeaponPart::Ammo, "Ammo"},
        {game::WeaponPart::Scope, "Scope"},   {game::WeaponPart::Stock, "Stock"}};
};
