#pragma once
// TacEnemyIdleState: the enemy stands until an alarm or an injury moves it on.

#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacEnemy;

class TacEnemyIdleState final : public ITacEnemyState {
public:
    explicit TacEnemyIdleState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override {}
    void Exit() override;

private:
    TacEnemy& _enemy;
};

}  // namespace game
