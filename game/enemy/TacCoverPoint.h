#pragma once
// TacCoverPoint: a cover spot of a level layout, placed on the navigation mesh behind an obstacle. Enemies
// reserve one to run to and fight from; see TacEnemyPoint for the reservation rules.

#include "game/enemy/TacEnemyPoint.h"

namespace game {

class TacCoverPoint final : public TacEnemyPoint {
public:
    TacCoverPoint() = default;
};

}  // namespace game
