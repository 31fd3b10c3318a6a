/*
 * Switches an enemy between its states and forwards updates to the current one.
 */
#include "game/enemy/TacEnemyStateMachine.h"

#include "game/enemy/ITacEnemyState.h"

namespace game {

void TacEnemyStateMachine::ChangeState(ITacEnemyState* newState) {
    if (newState == nullptr || newState == _current) return;
    if (_current != nullptr) _current->Exit();
    // Set before Enter, so a change made inside Enter exits the new state.
    _current = newState;
    newState->Enter();
}

void TacEnemyStateMachine::Update() {
    if (_current != nullptr) _current->Update();
}

}  // namespace game
