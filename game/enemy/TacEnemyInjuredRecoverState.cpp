/*
 * Runs knock-down and stand-up on one timer that starts at entry, then lets StateAfterReaction
 * choose what follows.
 */
#include "game/enemy/TacEnemyInjuredRecoverState.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/enemy/TacEnemy.h"

namespace game {

void TacEnemyInjuredRecoverState::Enter() {
    _timer = 0.0f;
    _standUpTriggered = false;
    _enemy.StopMoving();
    _enemy.SetAnimationState(EnemyAnimationState::None);
    _enemy.TriggerKnockDownAnimation();
    engine::Log::Info("Enemy entered Injured Recover State");
}

void TacEnemyInjuredRecoverState::Update() {
    _timer += engine::Time::deltaTime();
    // The flag makes the trigger fire once per entry. With 1.5 s down and 1.0 s rising, it fires
    // at 1.5 s and the state ends at 2.5 s.
    if (!_standUpTriggered && _timer >= _enemy.KnockDownDuration()) {
        _standUpTriggered = true;
        _enemy.TriggerStandUpAnimation();
    }
    if (_timer < _enemy.KnockDownDuration() + _enemy.StandUpDuration()) return;
    _enemy.StateMachine().ChangeState(_enemy.StateAfterReaction());
}

void TacEnemyInjuredRecoverState::Exit() {
    engine::Log::Info("Enemy exited Injured Recover State");
}

}  // namespace game
