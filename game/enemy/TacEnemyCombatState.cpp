/*
 * Runs combat as a repeating cycle: BeginCombatPhase resets the timer and burst flag and fixes
 * whether this phase attacks, Update times it, and ExitCombatAndSwitchCover either changes state
 * or begins again. The alternating pattern is kept on the enemy, so it carries over from one cover
 * to the next.
 */
#include "game/enemy/TacEnemyCombatState.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemySteering.h"

namespace game {

void TacEnemyCombatState::BeginCombatPhase() {
    _coverTimer = 0.0f;
    _hasTriggeredBurst = false;
    _shouldAttackThisCover = _enemy.ShouldAttackAtCurrentCover();
    _enemy.StopMoving();
    _enemy.StopWeaponFire();
    _enemy.ChangeLayerWeight(kAimLayer, _shouldAttackThisCover ? 1 : 0, kAimBlendSeconds);
    _enemy.SetCombatAnimation(!_shouldAttackThisCover, _shouldAttackThisCover);
}

void TacEnemyCombatState::Enter() {
    BeginCombatPhase();
    engine::Log::Info(std::string("Enemy entered Combat State. AttackThisCover = ") +
                      (_shouldAttackThisCover ? "True" : "False"));
}

void TacEnemyCombatState::Update() {
    if (_enemy.IsDead()) return;
    _enemy.StopMoving();
    FacePlayer(_enemy);
    _coverTimer += engine::Time::deltaTime();
    if (_shouldAttackThisCover) {
        if (!_hasTriggeredBurst) {
            _hasTriggeredBurst = true;
            _enemy.FireWeaponBurst();
        }
        // The timer keeps counting during the burst, so the longer of the two decides: with 2.2 s
        // of exposure, a 3 s burst ends the phase at 3 s.
        if (_enemy.IsWeaponBusy()) return;
        if (_coverTimer >= _enemy.CombatExposeDuration()) ExitCombatAndSwitchCover();
        return;
    }
    if (_coverTimer >= _enemy.CombatHideDuration()) ExitCombatAndSwitchCover();
}

void TacEnemyCombatState::ExitCombatAndSwitchCover() {
    _enemy.ChangeLayerWeight(kAimLayer, 0, kAimBlendSeconds);
    // Must come before BeginCombatPhase, which copies the pattern; otherwise the same kind of
    // phase would repeat.
    _enemy.AdvanceCombatPattern();
    if (_enemy.CanSwitchCover() && _enemy.HasAlternativeCoverPointAvailable()) {
        _enemy.StateMachine().ChangeState(_enemy.GetTakeCoverState());
        return;
    }
    BeginCombatPhase();
}

void TacEnemyCombatState::Exit() {
    _enemy.StopWeaponFire();
    _enemy.SetCombatAnimation(false, false);
    _enemy.ChangeLayerWeight(kAimLayer, 0, kAimBlendSeconds);
    engine::Log::Info("Enemy exited Combat State");
}

}  // namespace game
