#pragma once
// TacEnemyCombatState: the enemy fights from its reserved cover in phases that alternate by its combat pattern
// (the first phase at the first cover hides). A hiding phase crouches for CombatHideDuration; an attacking
// phase aims (animation layer 1), fires one burst at the player target and lasts until both the burst has
// ended and CombatExposeDuration has passed. After each phase, when the cover config allows switching and
// another free reachable cover exists, the enemy runs there (take cover); otherwise the next phase starts here.

#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacEnemy;

class TacEnemyCombatState final : public ITacEnemyState {
public:
    // Layer 1 of the enemy's animation controller aims the upper body; blends take this long (s).
    static constexpr int kAimLayer = 1;
    static constexpr float kAimBlendSeconds = 0.5f;

    explicit TacEnemyCombatState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override;
    void Exit() override;

    void BeginCombatPhase();
    void ExitCombatAndSwitchCover();

    float coverTimer() const { return _coverTimer; }
    bool hasTriggeredBurst() const { return _hasTriggeredBurst; }
    bool shouldAttackThisCover() const { return _shouldAttackThisCover; }

private:
    TacEnemy& _enemy;
    float _coverTimer = 0.0f;
    bool _hasTriggeredBurst = false;
    bool _shouldAttackThisCover = false;
};

}  // namespace game
