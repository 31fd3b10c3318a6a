/*
 * Counts hits and kills by kind and works out whole percentages from two counts.
 */
#include "game/context/MissionStatsTracker.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace game {

void MissionStatsTracker::RegisterShotHit(bool isHeadshot) {
    ++_shotsHit;
    if (isHeadshot) ++_totalHeadshots;
}

void MissionStatsTracker::RegisterEnemyKilled(bool wasHeadshot, bool wasExplosive, bool wasMoving) {
    ++_enemiesKilled;
    if (wasHeadshot) ++_headshotKills;
    if (wasExplosive) ++_explosiveKills;
    if (wasMoving) ++_killedMovingTarget;
}

int MissionStatsTracker::Percent(int part, int whole) {
    if (whole <= 0) return 0;
    // 1 of 8 gives 12.5, rounded to 12; one shot whose blast strikes three zones gives 300,
    // clamped to 100.
    const float ratio = static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
    return std::clamp(engine::Mathf::RoundToInt(ratio), 0, 100);
}

}  // namespace game
