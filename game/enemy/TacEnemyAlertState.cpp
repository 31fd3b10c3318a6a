/*
 * Accumulates game time from entry and, once it reaches the alert duration, passes the enemy on
 * through its state machine, unless an injury seen in Update ends the wait first.
 */
#include "game/enemy/TacEnemyAlertState.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/enemy/TacEnemy.h"

namespace game {

void TacEnemyAlertState::Enter() {
    _timer = 0.0f;
    _enemy.SetAnimationState(EnemyAnimationState::Alert);
    engine::Log::Info("Enemy entered Alert State");
}

void TacEnemyAlertState::Update() {
    TacEnemyStateMachine& machine = _enemy.StateMachine();
    // Tested before the timer advances, so no alert time has to pass; patrol is not considered on
    // this path.
    if (_enemy.IsInjured()) {
        machine.ChangeState(_enemy.HasValidCoverPoints() ? _enemy.GetTakeCoverState() : _enemy.GetIdleState());
        return;
    }
    _timer += engine::Time::deltaTime();
    if (_timer < _enemy.AlertDuration()) return;
    engine::Log::Info("Alert finished. Deciding next state...");
    machine.ChangeState(_enemy.StateAfterReaction());
}

void TacEnemyAlertState::Exit() {
    engine::Log::Info("Enemy exited Alert State");
}

}  // namespace game
