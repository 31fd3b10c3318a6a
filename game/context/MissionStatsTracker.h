#pragma once
// MissionStatsTracker: the shot statistics of one level in play, which the level-complete screen reports and
// pays for. The rifle counts every shot, the enemies' damage every hit and every death; one tracker lives in
// each gameplay scene and the static Instance is the one created last (empty once its object is gone, so a
// level without a tracker simply counts nothing). Accuracies are whole percentages: the ratio is worked out in
// single precision, rounded half to even and clamped to 0..100. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class MissionStatsTracker final : public engine::Behaviour {
public:
    MissionStatsTracker() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<MissionStatsTracker> Instance;

    void RegisterShotFired() { ++_totalShots; }
    // One hit on an enemy (each zone an explosion strikes counts as one).
    void RegisterShotHit(bool isHeadshot);
    void RegisterEnemyKilled(bool wasHeadshot, bool wasExplosive, bool wasMoving);

    int EnemiesKilled() const { return _enemiesKilled; }
    int TotalShots() const { return _totalShots; }
    int ShotsHit() const { return _shotsHit; }
    int TotalHeadshots() const { return _totalHeadshots; }
    int HeadshotKills() const { return _headshotKills; }
    int MovingTargets() const { return _killedMovingTarget; }
    int ExplosiveKill() const { return _explosiveKills; }
    // 0 without a shot.
    int HitAccuracy() const { return Percent(_shotsHit, _totalShots); }
    // 0 without a hit.
    int HeadshotAccuracy() const { return Percent(_totalHeadshots, _shotsHit); }

    // part / whole × 100 in single precision, half to even, clamped to 0..100; 0 when whole <= 0.
    static int Percent(int part, int whole);

protected:
    void Awake() override { Instance = this; }

private:
    int _enemiesKilled = 0;
    int _totalShots = 0;
    int _shotsHit = 0;
    int _totalHeadshots = 0;
    int _headshotKills = 0;
    int _killedMovingTarget = 0;
    int _explosiveKills = 0;
};

}  // namespace game
