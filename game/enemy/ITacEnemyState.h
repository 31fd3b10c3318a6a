#pragma once
// ITacEnemyState: one behaviour of an enemy (idle, patrol, alert, take cover, combat, injured recover, move to
// point). A state is a plain object bound to one TacEnemy, created with it and reused for its whole life; it
// acts only through the enemy's operations. Its fields survive between visits: only what Enter resets starts
// fresh.

namespace game {

class ITacEnemyState {
public:
    virtual ~ITacEnemyState() = default;
    // The state becomes current. May change the state again (the nested change completes inside).
    virtual void Enter() = 0;
    // Once a frame while current, unless the enemy is dead or paused.
    virtual void Update() = 0;
    // The state stops being current.
    virtual void Exit() = 0;
};

}  // namespace game
