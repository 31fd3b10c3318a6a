/*
 * Sets the idle animation once on entry; with an empty Update, this state never starts a change
 * itself.
 */
#include "game/enemy/TacEnemyIdleState.h"

#include "engine/log/Log.h"
#include "game/enemy/TacEnemy.h"

namespace game {

void TacEnemyIdleState::Enter() {
    _enemy.SetAnimationState(EnemyAnimationState::Idle);
    engine::Log::Info("Enemy entered Idle State");
}

void TacEnemyIdleState::Exit() {
    engine::Log::Info("Enemy exited Idle State");
}

}  // namespace game
