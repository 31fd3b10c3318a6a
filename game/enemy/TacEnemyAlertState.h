#pragma once
// TacEnemyAlertState: the alarm was raised on the enemy. It stands alert for AlertDuration seconds of game time,
// then runs for cover when it can, else patrols, else idles; an injured enemy leaves at once (cover or idle).

#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacEnemy;

class TacEnemyAlertState final : public ITacEnemyState {
public:
    explicit TacEnemyAlertState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override;
    void Exit() override;

    float timer() const { return _timer; }  // s spent in the state

private:
    TacEnemy& _enemy;
    float _timer = 0.0f;
};

}  // namespace game
