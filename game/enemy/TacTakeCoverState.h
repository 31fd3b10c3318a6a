#pragma once
// TacTakeCoverState: the enemy reserves a random free cover that a complete navigation path reaches and runs
// there (limping after an injury, sometimes rolling once past RollTriggerProgress of the run), then fights from
// it (combat). The cover reached stays reserved through combat; leaving this state any other way frees it.
// Without a usable cover it falls back to patrol or idle; a cover that vanishes on the way is replaced.

#include <vector>

#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacCoverPoint;
class TacEnemy;

class TacTakeCoverState final : public ITacEnemyState {
public:
    explicit TacTakeCoverState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override;
    void Exit() override;

    // In array order, every index other than excludeIndex whose point is assigned, held by no one (this enemy
    // included) and reached by a complete path; one of them uniformly at random, or -1.
    int GetRandomAvailableCoverIndex(int excludeIndex);
    bool ReserveCover(int index);
    TacCoverPoint* GetCoverPoint(int index) const;
    void StartMovingToCover(TacCoverPoint& coverPoint);
    // One frame of the run: re-issue the destination, arrive (and change to combat) or steer, roll, animate.
    void MoveToCover(TacCoverPoint& coverPoint);
    void ReleaseCurrentCover();
    void FallbackState();
    bool IsCoverPointReachable(const TacCoverPoint* coverPoint);

    int currentCoverIndex() const { return _currentCoverIndex; }
    bool hasReachedCover() const { return _hasReachedCover; }
    bool isPlayingRollAnimation() const { return _isPlayingRollAnimation; }
    bool hasTriedRollThisCoverRun() const { return _hasTriedRollThisCoverRun; }
    float coverRunTotalDistance() const { return _coverRunTotalDistance; }

private:
    void ClearRun();
    void MeasureRun();
    void TryMidwayRoll();

    TacEnemy& _enemy;
    int _currentCoverIndex = -1;
    bool _hasReachedCover = false;
    float _switchTimer = 0.0f;
    bool _isPlayingRollAnimation = false;
    float _rollAnimationTimer = 0.0f;
    bool _hasTriedRollThisCoverRun = false;
    float _coverRunTotalDistance = 0.0f;
    bool _hasInitializedCoverPathDistance = false;
    bool _keepCurrentCoverReservedOnExit = false;
    std::vector<int> _candidates;  // scratch of the cover draw
};

}  // namespace game
