#pragma once
// The kinds of surface a bullet or a blast can strike. Impact effects and decals are chosen by it, character
// hit zones report EnemyFlesh, and an environment collider without a marker counts as Concrete. The numbers are
// fixed: authored data stores them; Sand, Snow and Glass came later and follow the first six.

#include "engine/assets/EnumNames.h"

namespace game {

enum class SurfaceType {
    Default = 0,
    EnemyFlesh = 1,
    Metal = 2,
    Concrete = 3,
    Wood = 4,
    Blast = 5,
    Sand = 6,
    Snow = 7,
    Glass = 8,
};

}  // namespace game

template <>
struct engine::EnumNames<game::SurfaceType> {
    static constexpr engine::EnumEntry<game::SurfaceType> entries[] = {
        {game::SurfaceType::Default, "Default"}, {game::SurfaceType::EnemyFlesh, "EnemyFlesh"},
        {game::SurfaceType::Metal, "Metal"},     {game::SurfaceType::Concrete, "Concrete"},
        {game::SurfaceType::Wood, "Wood"},       {game::SurfaceType::Blast, "Blast"},
        {game::SurfaceType::Sand, "Sand"},       {game::SurfaceType::Snow, "Snow"},
        {game::SurfaceType::Glass, "Glass"},
    };
};
