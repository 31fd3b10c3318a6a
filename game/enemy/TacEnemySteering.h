#pragma once
// The steps several behaviour states share: turning an enemy towards where it walks or towards its target,
// arriving exactly on a point, the running animation with its optional roll, and the fallback of a state that
// found no cover. Free functions over a TacEnemy, called from state updates (game time).

#include "engine/math/Vector3.h"

namespace game {

class TacEnemy;

// Turns towards the agent's horizontal desired velocity by at most degreesPerSecond x frame time; no turn when
// the enemy hardly wants to move (squared speed 0.001 or less) or has no agent.
void TurnTowardsMovement(TacEnemy& enemy, float degreesPerSecond);
// Turns towards the horizontal direction to the player target at CoverRotationSpeed; skipped without a target
// or when it is practically overhead.
void FacePlayer(TacEnemy& enemy);
// Stops, puts the enemy on the point's horizontal position at its own height and warps its agent there.
void ArriveAt(TacEnemy& enemy, engine::Vector3 point);
// The running animation: limping with a leg injury (any roll cancelled), else the roll while its timer runs
// down, else the plain run.
void UpdateRunAnimation(TacEnemy& enemy, bool& isPlayingRoll, float& rollTimer);
// Starts a roll with probability RollChance: the roll timer and the roll animation. Draws one random number.
void TryStartRoll(TacEnemy& enemy, bool& isPlayingRoll, float& rollTimer);
// Stops moving, then patrols when the enemy has valid patrol points, else idles.
void FallBackToPatrolOrIdle(TacEnemy& enemy);

}  // namespace game
