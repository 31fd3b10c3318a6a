#pragma once
// TacEnemyPatrolState: walks the enemy's patrol route, waiting PatrolWaitTime at each point. Enemies may share
// a route: a point held by another is skipped, and a waiting enemy frees its point before choosing the next,
// so when every other point is held it takes its own again. The point index survives between visits, so the
// route goes on where it stopped. With no free point to go to the enemy idles.

#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacEnemy;
class TacPatrolPoint;

class TacEnemyPatrolState final : public ITacEnemyState {
public:
    explicit TacEnemyPatrolState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override;
    void Exit() override;

    float waitDuration() const;  // s, the enemy's PatrolWaitTime
    // The first index from `startIndex` on (wrapping, each index once) whose point is assigned and held by no
    // one (this enemy included); -1 when there is none.
    int GetNextAvailablePatrolPointIndex(int startIndex) const;
    bool ReservePatrolPoint(int index);
    // The point at `index`, nullptr for a negative or out-of-range index or a missing point.
    TacPatrolPoint* GetPatrolPoint(int index) const;
    void MoveToCurrentPoint();
    void SetPatrolAnimation();
    void ReleaseCurrentPatrolPoint();

    int currentPointIndex() const { return _currentPointIndex; }
    bool isWaiting() const { return _isWaiting; }

private:
    // Takes the next free point after the current one and walks to it; idles when there is none.
    bool AdvanceToNextPoint();

    TacEnemy& _enemy;
    int _currentPointIndex = -1;
    float _waitTimer = 0.0f;
    bool _isWaiting = false;
};

}  // namespace game
