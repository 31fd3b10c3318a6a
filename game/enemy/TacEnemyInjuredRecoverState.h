#pragma once
// TacEnemyInjuredRecoverState: entered at the enemy's first injury. Knocked down towards the side the hit came
// from for KnockDownDuration, standing up for StandUpDuration (game time), then on to cover, a patrol or idle;
// from then on every run is a limp.

#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacEnemy;

class TacEnemyInjuredRecoverState final : public ITacEnemyState {
public:
    explicit TacEnemyInjuredRecoverState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override;
    void Exit() override;

    float timer() const { return _timer; }
    bool standUpTriggered() const { return _standUpTriggered; }

private:
    TacEnemy& _enemy;
    float _timer = 0.0f;
    bool _standUpTriggered = false;
};

}  // namespace game
