/*
 * Runs an enemy to a reserved cover point, frame by frame. Enter draws and reserves a point and
 * starts the run; Update checks that the point still exists, replaces it if not, and passes it to
 * MoveToCover. The roll depends on two steps in order: MeasureRun records the length of the path
 * once, then TryMidwayRoll compares the remaining distance with it. Arrival sets
 * _keepCurrentCoverReservedOnExit, which Exit reads to decide whether the reservation survives the
 * change of state.
 */
#include "game/enemy/TacTakeCoverState.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemySteering.h"

namespace game {

// Forgets the measured length and the roll attempt together, so the next run is measured afresh
// and gets its own single chance to roll.
void TacTakeCoverState::ClearRun() {
    _isPlayingRollAnimation = false;
    _rollAnimationTimer = 0.0f;
    _hasTriedRollThisCoverRun = false;
    _coverRunTotalDistance = 0.0f;
    _hasInitializedCoverPathDistance = false;
}

void TacTakeCoverState::Enter() {
    _hasReachedCover = false;
    _switchTimer = 0.0f;
    ClearRun();
    _keepCurrentCoverReservedOnExit = false;
    if (_enemy.HasValidCoverPoints()) {
        const int index = GetRandomAvailableCoverIndex(-1);
        // A failed reservation is not followed by another draw; the enemy goes straight to the
        // fallback.
        if (index >= 0 && ReserveCover(index)) {
            _currentCoverIndex = index;
            _enemy.SetAnimationState(_enemy.HasLegInjury() ? EnemyAnimationState::InjuredLimp
                                                           : EnemyAnimationState::MoveToCover);
            StartMovingToCover(*GetCoverPoint(index));
            engine::Log::Info("Enemy entered Take Cover State");
            return;
        }
    }
    FallbackState();
}

int TacTakeCoverState::GetRandomAvailableCoverIndex(int excludeIndex) {
    const auto& points = _enemy.CoverPoints();
    _candidates.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TacCoverPoint* point = points[i].Get();
        // The path check comes last, so it is made only for points that are assigned and free.
        if (static_cast<int>(i) == excludeIndex || point == nullptr || point->IsOccupied()) continue;
        if (IsCoverPointReachable(point)) _candidates.push_back(static_cast<int>(i));
    }
    if (_candidates.empty()) return -1;
    engine::Engine* engine = engine::Engine::TryCurrent();
    // The upper bound is exclusive, so the pick is a valid position in the list. With four points,
    // 1 occupied and 2 excluded, the candidates are 0 and 3, and a pick of 1 returns index 3.
    // Without an engine the first candidate is taken.
    const int pick = engine != nullptr ? engine->random().Range(0, static_cast<int>(_candidates.size())) : 0;
    return _candidates[static_cast<std::size_t>(pick)];
}

bool TacTakeCoverState::ReserveCover(int index) {
    return _enemy.TryOccupyCoverPoint(GetCoverPoint(index));
}

// Gives nullptr both for an index outside the list and for an entry whose point is gone, so Update
// needs one test for either case.
TacCoverPoint* TacTakeCoverState::GetCoverPoint(int index) const {
    const auto& points = _enemy.CoverPoints();
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<std::size_t>(index)].Get();
}

bool TacTakeCoverState::IsCoverPointReachable(const TacCoverPoint* coverPoint) {
    return _enemy.IsCoverPointReachable(coverPoint);
}

void TacTakeCoverState::StartMovingToCover(TacCoverPoint& coverPoint) {
    _enemy.CurrentCoverStatus = CoverStatus::MovingToCover;
    _hasReachedCover = false;
    ClearRun();
    _enemy.MoveTo(coverPoint.Position(), _enemy.HasLegInjury() ? _enemy.InjuredCoverSpeed() : _enemy.CoverMoveSpeed());
}

void TacTakeCoverState::ReleaseCurrentCover() {
    _enemy.ReleaseOwnedCoverPoint();
}

void TacTakeCoverState::FallbackState() {
    FallBackToPatrolOrIdle(_enemy);
}

void TacTakeCoverState::Update() {
    if (!_enemy.HasValidCoverPoints()) {
        ReleaseCurrentCover();
        FallbackState();
        return;
    }
    TacCoverPoint* point = GetCoverPoint(_currentCoverIndex);
    if (point == nullptr) {
        // Any earlier hold ends before the new draw, because the draw passes over occupied points,
        // including one held by this enemy.
        ReleaseCurrentCover();
        const int index = GetRandomAvailableCoverIndex(-1);
        if (index < 0 || !ReserveCover(index)) {
            FallbackState();
            return;
        }
        _currentCoverIndex = index;
        point = GetCoverPoint(index);
        if (point == nullptr) {
            ReleaseCurrentCover();
            FallbackState();
            return;
        }
        StartMovingToCover(*point);
    }
    MoveToCover(*point);
}

void TacTakeCoverState::MoveToCover(TacCoverPoint& coverPoint) {
    const engine::Vector3 target = coverPoint.Position();
    // The speed is chosen again each frame, so a leg injury suffered during the run takes effect
    // at the next update.
    _enemy.MoveTo(target, _enemy.HasLegInjury() ? _enemy.InjuredCoverSpeed() : _enemy.CoverMoveSpeed());
    if (_enemy.HasReachedDestination(_enemy.CoverReachedDistance())) {
        ArriveAt(_enemy, target);
        _hasReachedCover = true;
        _enemy.CurrentCoverStatus = CoverStatus::InCover;
        ClearRun();
        _enemy.SetAnimationState(EnemyAnimationState::InCover);
        // Must be set before ChangeState: Exit would otherwise release the cover the enemy is
        // about to fight from.
        _keepCurrentCoverReservedOnExit = true;
        _enemy.StateMachine().ChangeState(_enemy.GetCombatState());
        return;
    }
    if (!_enemy.HasLegInjury()) {
        MeasureRun();
        TryMidwayRoll();
    }
    TurnTowardsMovement(_enemy, _enemy.CoverRotationSpeed());
    UpdateRunAnimation(_enemy, _isPlayingRollAnimation, _rollAnimationTimer);
    _enemy.RunDoubleKillHook();
}

void TacTakeCoverState::MeasureRun() {
    if (_hasInitializedCoverPathDistance) return;
    const engine::NavMeshAgent* agent = _enemy.NavMeshAgentComponent();
    if (agent == nullptr || agent->pathPending()) return;
    const float remaining = agent->remainingDistance();
    // Written as a negated comparison so that NaN is rejected too. An unusable distance leaves the
    // run unmeasured, and the next frame tries again.
    if (!(remaining > 0.0f) || !std::isfinite(remaining)) return;
    _coverRunTotalDistance = remaining;
    _hasInitializedCoverPathDistance = true;
}

void TacTakeCoverState::TryMidwayRoll() {
    if (_hasTriedRollThisCoverRun || !_enemy.CanRollWhileSwitching() || !_hasInitializedCoverPathDistance ||
        _coverRunTotalDistance <= 0.01f)
        return;
    const engine::NavMeshAgent* agent = _enemy.NavMeshAgentComponent();
    if (agent == nullptr || agent->pathPending()) return;
    const float remaining = agent->remainingDistance();
    if (!(remaining >= 0.0f) || !std::isfinite(remaining)) return;
    // With a measured length of 10 and 6 remaining, progress is 0.4. A detour that makes the path
    // longer than measured gives a negative value.
    const float progress = (_coverRunTotalDistance - remaining) / _coverRunTotalDistance;
    if (progress < _enemy.RollTriggerProgress()) return;
    // Marked before the draw, so a failed draw also uses up the attempt. Drawing every frame
    // instead would make a roll almost certain: a chance of 0.3 repeated over ten frames succeeds
    // about 97% of the time.
    _hasTriedRollThisCoverRun = true;
    TryStartRoll(_enemy, _isPlayingRollAnimation, _rollAnimationTimer);
}

void TacTakeCoverState::Exit() {
    if (!_keepCurrentCoverReservedOnExit) ReleaseCurrentCover();
    _switchTimer = 0.0f;
    _hasReachedCover = false;
    ClearRun();
    _keepCurrentCoverReservedOnExit = false;
    _enemy.CurrentCoverStatus = CoverStatus::None;
    _enemy.StopMoving();
    engine::Log::Info("Enemy exited Take Cover State");
}

}  // namespace game
