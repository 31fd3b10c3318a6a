/*
 * Walks from one free patrol point to the next, with a timed wait at each. AdvanceToNextPoint is
 * the hub: it searches, reserves and starts the walk, both on entry and after each wait. Update
 * then alternates between walking and waiting through _isWaiting. The enemy holds the reservation
 * itself, so the state only asks it to take or free points.
 */
#include "game/enemy/TacEnemyPatrolState.h"

#include "engine/core/Time.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemySteering.h"
#include "game/enemy/TacPatrolPoint.h"

namespace game {

float TacEnemyPatrolState::waitDuration() const {
    return _enemy.PatrolWaitTime();
}

void TacEnemyPatrolState::Enter() {
    _isWaiting = false;
    _waitTimer = 0.0f;
    SetPatrolAnimation();
    // The second test already reserves a point and starts walking, so success needs nothing
    // further; either failure leads to idle.
    if (_enemy.HasValidPatrolPoints() && AdvanceToNextPoint()) return;
    _enemy.StateMachine().ChangeState(_enemy.GetIdleState());
}

bool TacEnemyPatrolState::AdvanceToNextPoint() {
    // The index starts at -1, so the first search begins at point 0. A search that finds nothing
    // stores -1 again, and the next one starts from the beginning of the route.
    _currentPointIndex = GetNextAvailablePatrolPointIndex(_currentPointIndex + 1);
    if (_currentPointIndex < 0 || !ReservePatrolPoint(_currentPointIndex)) return false;
    MoveToCurrentPoint();
    return true;
}

int TacEnemyPatrolState::GetNextAvailablePatrolPointIndex(int startIndex) const {
    const auto& points = _enemy.PatrolPoints();
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        // Wraps past the end: with 4 points and a start of 4, the order is 0, 1, 2, 3.
        int index = (startIndex + i) % count;
        // The remainder of a negative start is negative or zero in C++, so it is shifted back into
        // range.
        if (index < 0) index += count;
        const TacPatrolPoint* point = points[static_cast<std::size_t>(index)].Get();
        if (point != nullptr && !point->IsOccupied()) return index;
    }
    return -1;
}

bool TacEnemyPatrolState::ReservePatrolPoint(int index) {
    return _enemy.TryOccupyPatrolPoint(GetPatrolPoint(index));
}

TacPatrolPoint* TacEnemyPatrolState::GetPatrolPoint(int index) const {
    const auto& points = _enemy.PatrolPoints();
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<std::size_t>(index)].Get();
}

void TacEnemyPatrolState::MoveToCurrentPoint() {
    if (const TacPatrolPoint* point = GetPatrolPoint(_currentPointIndex))
        _enemy.MoveTo(point->Position(), _enemy.PatrolSpeed());
}

void TacEnemyPatrolState::SetPatrolAnimation() {
    _enemy.SetAnimationState(_enemy.HasLegInjury() ? EnemyAnimationState::InjuredLimp : EnemyAnimationState::Patrol);
}

void TacEnemyPatrolState::ReleaseCurrentPatrolPoint() {
    _enemy.ReleaseOwnedPatrolPoint();
}

void TacEnemyPatrolState::Update() {
    if (!_enemy.HasValidPatrolPoints()) return;
    if (_isWaiting) {
        _waitTimer += engine::Time::deltaTime();
        // With a wait of 2 s and frames of 0.5 s, the enemy moves on in the fourth frame after
        // arrival.
        if (_waitTimer < _enemy.PatrolWaitTime()) return;
        _isWaiting = false;
        // Has to precede the search, which skips occupied points, this enemy's own included.
        ReleaseCurrentPatrolPoint();
        if (AdvanceToNextPoint()) {
            SetPatrolAnimation();
        } else {
            _enemy.StateMachine().ChangeState(_enemy.GetIdleState());
        }
        return;
    }
    // A point that vanished halts the walk where it is until the state is left.
    if (GetPatrolPoint(_currentPointIndex) == nullptr) return;
    TurnTowardsMovement(_enemy, _enemy.PatrolRotationSpeed());
    if (_enemy.HasReachedDestination(_enemy.PointReachedDistance())) {
        _isWaiting = true;
        _waitTimer = 0.0f;
        // Clears the stored target as well, so choosing this same point again after the wait
        // requests a new path.
        _enemy.StopMoving();
        _enemy.SetAnimationState(EnemyAnimationState::Idle);
    }
}

void TacEnemyPatrolState::Exit() {
    _isWaiting = false;
    _enemy.StopMoving();
    // Frees the point for other enemies as soon as the patrol is broken off.
    ReleaseCurrentPatrolPoint();
}

}  // namespace game
