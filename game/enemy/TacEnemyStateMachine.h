#pragma once
// TacEnemyStateMachine: runs one ITacEnemyState at a time for an enemy. Changes are synchronous: the old
// state's Exit, then the new state's Enter, inside ChangeState. An Enter may change the state again; that
// nested change runs to completion inside the outer one. The machine borrows the states: their enemy owns
// them and outlives the machine's use of them.

namespace game {

class ITacEnemyState;

class TacEnemyStateMachine {
public:
    // The running state, or nullptr before the first change.
    ITacEnemyState* CurrentState() const { return _current; }

    // Ignores nullptr and the state already current; otherwise Exit on the current state (if any), makes
    // `newState` current, then calls its Enter.
    void ChangeState(ITacEnemyState* newState);
    // Update of the current state, if any.
    void Update();

private:
    ITacEnemyState* _current = nullptr;
};

}  // namespace game
