/*
 * Runs the enemy to one assigned point and, on arrival, reports an escape that can lose the level.
 * Enter issues the move; Update then turns the enemy, measures the run, may start one roll on the
 * way and tests for arrival. The roll needs the path length from MeasurePath, so it waits until a
 * complete path is known. The target has to be assigned before the state is entered.
 */
#include "game/enemy/TacEnemyMoveToPointState.h"

#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/MathFormat.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/context/LevelContext.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemySteering.h"

namespace game {

// The point is held as a Ref and read again on every use, so one that disappears during the run is
// noticed in Update. Exit does not clear it.
void TacEnemyMoveToPointState::SetTargetPoint(TacCoverPoint* point) {
    _targetPoint = engine::Ref<TacCoverPoint>(point);
}

TacCoverPoint* TacEnemyMoveToPointState::targetPoint() const {
    return _targetPoint.Get();
}

// Called on both Enter and Exit, so no half-played roll or old distance carries over into another
// run.
void TacEnemyMoveToPointState::ResetRollState() {
    _isPlayingRollAnimation = false;
    _rollAnimationTimer = 0.0f;
    _hasTriedRollThisRun = false;
    _runTotalDistance = 0.0f;
    _hasInitializedPathDistance = false;
    _distanceTravelled = 0.0f;
    _lastPosition = _enemy.transform().position();
}

void TacEnemyMoveToPointState::Enter() {
    _hasReachedTarget = false;
    ResetRollState();
    const TacCoverPoint* target = _targetPoint.Get();
    if (target == nullptr) {
        engine::Log::Warning("TacEnemyMoveToPointState: No target point assigned. Falling back to Idle.");
        // The state is left from inside its own Enter, so nothing may follow but the return.
        _enemy.StateMachine().ChangeState(_enemy.GetIdleState());
        return;
    }
    const engine::Vector3 position = target->Position();
    _enemy.SetAnimationState(EnemyAnimationState::MoveToCover);
    _enemy.MoveTo(position, _enemy.CoverMoveSpeed());
    engine::Log::Info(engine::Format("TacEnemyMoveToPointState: Moving to point at {0}", position));
    const engine::NavMeshAgent* agent = _enemy.NavMeshAgentComponent();
    // Catches only a path that is already there; one still being computed is not reported.
    if (agent != nullptr && agent->hasPath() && agent->pathStatus() == engine::NavMeshPathStatus::Partial)
        engine::Log::Warning(_enemy.name() + ": TacEnemyMoveToPointState: the path to the point is partial.");
}

void TacEnemyMoveToPointState::Update() {
    if (_enemy.IsDead()) return;
    const TacCoverPoint* target = _targetPoint.Get();
    if (target == nullptr) {
        _enemy.StopMoving();
        _enemy.StateMachine().ChangeState(_enemy.GetIdleState());
        return;
    }
    // After arrival the state stays current but idle until something else changes it, or its
    // target disappears.
    if (_hasReachedTarget) return;
    TurnTowardsMovement(_enemy, _enemy.CoverRotationSpeed());
    // With a leg injury nothing is measured, so no roll can start.
    if (!_enemy.HasLegInjury()) {
        MeasurePath();
        const engine::Vector3 position = _enemy.transform().position();
        _distanceTravelled += engine::Vector3::Distance(position, _lastPosition);
        _lastPosition = position;
        TryMidwayRoll();
    }
    UpdateRunAnimation(_enemy, _isPlayingRollAnimation, _rollAnimationTimer);
    if (_enemy.NavMeshAgentComponent() == nullptr) {
        // Without an agent the run never happens, so it must not count as an arrival.
        if (!_warnedNoAgent) {
            _warnedNoAgent = true;
            engine::Log::Warning(_enemy.name() +
                                 ": TacEnemyMoveToPointState: No NavMeshAgent; the point can never be reached.");
        }
        return;
    }
    if (!_enemy.HasReachedDestination(_enemy.CoverReachedDistance())) return;
    // Set before the report, so later frames return early and the escape is reported once per run.
    _hasReachedTarget = true;
    ArriveAt(_enemy, target->Position());
    _enemy.SetAnimationState(EnemyAnimationState::Idle);
    ReportEscape();
}

void TacEnemyMoveToPointState::ReportEscape() {
    LevelContext* handler = _enemy.gameplayHandler.Get();
    // The outcome authority decides: the failure screens open only when this escape is what lost the level.
    if (handler != nullptr && !handler->PlayerIsDead() && handler->SetPlayerIsDead()) {
        handler->ReportFailReason(FailReason::PrisonerEscaped);
        handler->RequestPanel(PanelRequest::LevelFail);
    }
    engine::Log::Info("Prisoner Escaped!");
}

// Tried every frame until the agent has a complete path of positive length, then fixed for the
// run. The travelled distance restarts here, so it is counted from the same spot as the measured
// length.
void TacEnemyMoveToPointState::MeasurePath() {
    if (_hasInitializedPathDistance) return;
    const engine::NavMeshAgent* agent = _enemy.NavMeshAgentComponent();
    if (agent == nullptr || agent->pathPending() || !agent->hasPath() ||
        agent->pathStatus() != engine::NavMeshPathStatus::Complete)
        return;
    const float length = agent->path().Length();
    if (length <= 0.0f) return;
    _runTotalDistance = length;
    _hasInitializedPathDistance = true;
    _lastPosition = _enemy.transform().position();
    _distanceTravelled = 0.0f;
}

void TacEnemyMoveToPointState::TryMidwayRoll() {
    if (_hasTriedRollThisRun || !_enemy.CanRollWhileSwitching() || !_hasInitializedPathDistance ||
        _runTotalDistance <= 0.01f)
        return;
    // On a 10 m path with a trigger progress of 0.5, the roll is tried once 5 m have been covered.
    if (_distanceTravelled / _runTotalDistance < _enemy.RollTriggerProgress()) return;
    // Marked before the attempt, so a roll that does not start is not tried again on the next
    // frame.
    _hasTriedRollThisRun = true;
    TryStartRoll(_enemy, _isPlayingRollAnimation, _rollAnimationTimer);
}

void TacEnemyMoveToPointState::Exit() {
    _enemy.StopMoving();
    _hasReachedTarget = false;
    ResetRollState();
    engine::Log::Info("TacEnemyMoveToPointState: Exited.");
}

}  // namespace game
