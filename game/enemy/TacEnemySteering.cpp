/*
 * Turns enemies, lands them on points and picks their running animation on behalf of the behaviour
 * states. Both turn functions work out a horizontal direction, give up when it is too short, and
 * hand it to TurnTowards, which applies one frame's share of the turn. The roll flag and timer
 * belong to the calling state and come in by reference: TryStartRoll sets them, and
 * UpdateRunAnimation counts them down on later frames.
 */
#include "game/enemy/TacEnemySteering.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemy/TacEnemy.h"

namespace game {

namespace {

constexpr float kFacingToleranceDegrees = 0.01f;

// The direction must not be zero, as it has to define a rotation; both callers check its length
// first. At 180 degrees per second and a 0.02 s frame the step is at most 3.6 degrees.
void TurnTowards(TacEnemy& enemy, engine::Vector3 horizontalDirection, float degreesPerSecond) {
    engine::Transform& transform = enemy.transform();
    const engine::Quaternion target = engine::Quaternion::LookRotation(horizontalDirection);
    const engine::Quaternion current = transform.rotation();
    // Already facing there: leave the transform untouched, so nothing downstream sees it as moved.
    if (engine::Quaternion::Angle(current, target) < kFacingToleranceDegrees) return;
    transform.SetRotation(
        engine::Quaternion::RotateTowards(current, target, degreesPerSecond * engine::Time::deltaTime()));
}

}  // namespace

void TurnTowardsMovement(TacEnemy& enemy, float degreesPerSecond) {
    const engine::NavMeshAgent* agent = enemy.NavMeshAgentComponent();
    if (agent == nullptr) return;
    engine::Vector3 direction = agent->desiredVelocity();
    // Without its height the direction keeps the enemy upright on slopes. The length test comes
    // after this, so purely vertical movement causes no turn.
    direction.y = 0.0f;
    if (direction.SqrMagnitude() <= 0.001f) return;
    TurnTowards(enemy, direction, degreesPerSecond);
}

void FacePlayer(TacEnemy& enemy) {
    const engine::Transform* target = enemy.PlayerTarget();
    if (target == nullptr) return;
    engine::Vector3 direction = target->position() - enemy.transform().position();
    direction.y = 0.0f;
    if (direction.SqrMagnitude() <= 0.0001f) return;
    TurnTowards(enemy, direction, enemy.CoverRotationSpeed());
}

void ArriveAt(TacEnemy& enemy, engine::Vector3 point) {
    enemy.StopMoving();
    engine::Transform& transform = enemy.transform();
    const engine::Vector3 landed{point.x, transform.position().y, point.z};
    transform.SetPosition(landed);
    if (engine::NavMeshAgent* agent = enemy.NavMeshAgentComponent(); agent != nullptr && agent->isActiveAndEnabled())
        agent->Warp(landed);
}

void UpdateRunAnimation(TacEnemy& enemy, bool& isPlayingRoll, float& rollTimer) {
    if (enemy.HasLegInjury()) {
        isPlayingRoll = false;
        rollTimer = 0.0f;
        enemy.SetAnimationState(EnemyAnimationState::InjuredLimp);
        return;
    }
    if (isPlayingRoll) {
        rollTimer -= engine::Time::deltaTime();
        // With 0.05 s left and 0.02 s frames the timer reads 0.03, 0.01, then below zero: two more
        // frames of roll, and the third goes on to the run.
        if (rollTimer > 0.0f) {
            enemy.SetAnimationState(EnemyAnimationState::RunningRoll);
            return;
        }
        isPlayingRoll = false;
        rollTimer = 0.0f;
    }
    enemy.SetAnimationState(EnemyAnimationState::MoveToCover);
}

void TryStartRoll(TacEnemy& enemy, bool& isPlayingRoll, float& rollTimer) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Without an engine the draw is 1, so a roll then needs a RollChance of at least 1.
    const float draw = engine != nullptr ? engine->random().Value() : 1.0f;
    if (draw > enemy.RollChance()) return;
    isPlayingRoll = true;
    rollTimer = enemy.RollDuration();
    enemy.SetAnimationState(EnemyAnimationState::RunningRoll);
}

void FallBackToPatrolOrIdle(TacEnemy& enemy) {
    enemy.StopMoving();
    enemy.StateMachine().ChangeState(enemy.HasValidPatrolPoints() ? enemy.GetPatrolState() : enemy.GetIdleState());
}

}  // namespace game
