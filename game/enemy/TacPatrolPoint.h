#pragma once
// TacPatrolPoint: one stop of a patrol route of a level layout. Enemies sharing a route skip the stops others
// hold; see TacEnemyPoint for the reservation rules.

#include "game/enemy/TacEnemyPoint.h"

namespace game {

class TacPatrolPoint final : public TacEnemyPoint {
public:
    TacPatrolPoint() = default;
};

}  // namespace game
