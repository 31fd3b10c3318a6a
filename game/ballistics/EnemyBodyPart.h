#pragma once
// The body segments a character's hit zones sit on. Head and Chest never injure; Hips, the arms and the legs
// (2 to 10) are the injury parts. The numbers are fixed: authored data stores them.

#include "engine/assets/EnumNames.h"

namespace game {

enum class EnemyBodyPart {
    Head = 0,
    Chest = 1,
    Hips = 2,
    LeftUpperArm = 3,
    LeftForearm = 4,
    RightUpperArm = 5,
    RightForearm = 6,
    LeftUpperLeg = 7,
    LeftLowerLeg = 8,
    RightUpperLeg = 9,
    RightLowerLeg = 10,
};

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyBodyPart> {
    static constexpr engine::EnumEntry<game::EnemyBodyPart> entries[] = {
        {game::EnemyBodyPart::Head, "Head"},
        {game::EnemyBodyPart::Chest, "Chest"},
        {game::EnemyBodyPart::Hips, "Hips"},
        {game::EnemyBodyPart::LeftUpperArm, "LeftUpperArm"},
        {game::EnemyBodyPart::LeftForearm, "LeftForearm"},
        {game::EnemyBodyPart::RightUpperArm, "RightUpperArm"},
        {game::EnemyBodyPart::RightForearm, "RightForearm"},
        {game::EnemyBodyPart::LeftUpperLeg, "LeftUpperLeg"},
        {game::EnemyBodyPart::LeftLowerLeg, "LeftLowerLeg"},
        {game::EnemyBodyPart::RightUpperLeg, "RightUpperLeg"},
        {game::EnemyBodyPart::RightLowerLeg, "RightLowerLeg"},
    };
};
