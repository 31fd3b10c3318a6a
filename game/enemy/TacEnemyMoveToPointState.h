#pragma once
// TacEnemyMoveToPointState: the escaping prisoner. Entered on the enemy's first frame with a reserved cover
// point a complete path reaches; the enemy runs there (rolling at most once, past RollTriggerProgress of the
// distance actually travelled along the measured path). Reaching it loses the level for the player, through
// the level's outcome authority (nothing happens if the level is already decided). An enemy without a
// navigation agent can never get there: it warns once instead of arriving.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemy/ITacEnemyState.h"

namespace game {

class TacCoverPoint;
class TacEnemy;

class TacEnemyMoveToPointState final : public ITacEnemyState {
public:
    explicit TacEnemyMoveToPointState(TacEnemy& enemy) : _enemy(enemy) {}
    void Enter() override;
    void Update() override;
    void Exit() override;

    void SetTargetPoint(TacCoverPoint* point);
    TacCoverPoint* targetPoint() const;
    bool hasReachedTarget() const { return _hasReachedTarget; }
    bool isPlayingRollAnimation() const { return _isPlayingRollAnimation; }
    bool hasTriedRollThisRun() const { return _hasTriedRollThisRun; }
    float runTotalDistance() const { return _runTotalDistance; }
    float distanceTravelled() const { return _distanceTravelled; }

private:
    void ResetRollState();
    void MeasurePath();
    void TryMidwayRoll();
    void ReportEscape();

    TacEnemy& _enemy;
    engine::Ref<TacCoverPoint> _targetPoint;
    bool _hasReachedTarget = false;
    bool _isPlayingRollAnimation = false;
    float _rollAnimationTimer = 0.0f;
    bool _hasTriedRollThisRun = false;
    float _runTotalDistance = 0.0f;
    bool _hasInitializedPathDistance = false;
    float _distanceTravelled = 0.0f;
    engine::Vector3 _lastPosition;
    bool _warnedNoAgent = false;
};

}  // namespace game
