// The controller's reactions to its health: the knock-down direction of a hit, the first injury and the
// recovery from it, death, the boss hit reaction and the fade timer.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacPatrolPoint.h"
#include "game/level/GameplayHandler.h"

namespace game::enemy_tests {
namespace {

using engine::Vector3;

// One table row: where the hit lands around the enemy, and the direction and animator trigger that
// must follow from it.
struct DirectionCase {
    const char* name;
    Vector3 localOffset;  // hit point relative to the enemy, in its own frame (it faces +Z locally)
    EnemyHitReactionDirection expected;
    const char* trigger;
};

// GoogleTest picks this overload up when it prints a parameter, so a failing row shows its name
// instead of raw bytes.
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the world fixture with the table, so each row runs in its own fresh engine.
class HitDirectionTable : public EnemyWorld, public ::testing::WithParamInterface<DirectionCase> {};

// No frame runs between the hit and the checks, so the direction, the state and the trigger must
// all be set inside OnInjured itself.
TEST_P(HitDirectionTable, InjuryKnocksTheEnemyDownTowardsTheSideOfTheHit) {
    const DirectionCase& c = GetParam();
    // Turned to face world +X, so a world-frame answer would be wrong for every side.
    TacEnemy& enemy = MakeEnemy({.yawDegrees = 90.0f});
    Step();
    const engine::Transform& t = enemy.transform();
    // The offset is turned with the enemy before it is added. At yaw 90 the local front offset
    // (0.2, 1, 2) becomes (2, 1, -0.2) in the world, which a world-frame test would take for a hit
    // from the right.
    const Vector3 hitPoint = t.position() + t.TransformDirection(c.localOffset);

    enemy.OnInjured(EnemyBodyPart::LeftUpperLeg, hitPoint);

    EXPECT_EQ(enemy.LastHitReactionDirection(), c.expected);
    EXPECT_EQ(StateName(enemy), "InjuredRecover");
    // All four triggers are checked, so a second one set beside the expected one fails the row
    // too.
    for (const char* trigger : {"KnockDown_Forward", "KnockDown_Backward", "KnockDown_Left", "KnockDown_Right"})
        EXPECT_EQ(AnimBool(enemy, trigger), std::string(trigger) == c.trigger) << trigger;
}

// Each directional row has one dominant horizontal axis and a smaller value on the other, such as
// 2.0 sideways against 0.5 ahead for Right, so the larger part must decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitDirectionTable,
    ::testing::Values(
        DirectionCase{"Front", {0.2f, 1.0f, 2.0f}, EnemyHitReactionDirection::Forward, "KnockDown_Forward"},
        DirectionCase{"Back", {-0.2f, 1.0f, -2.0f}, EnemyHitReactionDirection::Backward, "KnockDown_Backward"},
        DirectionCase{"Right", {2.0f, 1.0f, 0.5f}, EnemyHitReactionDirection::Right, "KnockDown_Right"},
        DirectionCase{"Left", {-2.0f, 1.0f, -0.5f}, EnemyHitReactionDirection::Left, "KnockDown_Left"},
        // On the enemy's own position there is no direction: the fall is backwards.
        DirectionCase{"OnTheSpot", {0.0f, 0.0f, 0.0f}, EnemyHitReactionDirection::Backward, "KnockDown_Backward"}),
    [](const ::testing::TestParamInfo<DirectionCase>& param) { return std::string(param.param.name); });

// The enemy moves from untouched to injured once, and that single step also shuts out later
// alarms.
TEST_F(EnemyWorld, HeadAndChestNeverInjureAndOnlyTheFirstInjuryCounts) {
    TacEnemy& enemy = MakeEnemy();
    Step();
    enemy.OnInjured(EnemyBodyPart::Head, {0, 1.6f, 1});
    enemy.OnInjured(EnemyBodyPart::Chest, {0, 1.3f, 1});
    EXPECT_FALSE(enemy.IsInjured());
    EXPECT_EQ(StateName(enemy), "Idle");

    enemy.OnInjured(EnemyBodyPart::RightForearm, {1, 1, 0});
    ASSERT_TRUE(enemy.IsInjured());
    EXPECT_TRUE(enemy.HasLegInjury()) << "an arm injury limps too";
    StepSeconds(0.5f);
    // This hit lands on the other side and on another limb, half a second into the recovery, so it
    // differs from the first in more than time.
    enemy.OnInjured(EnemyBodyPart::LeftLowerLeg, {-1, 0.3f, 0});
    // The log is counted because entering the recovery again would leave the state name unchanged
    // and hide a restart.
    EXPECT_EQ(LogCount("Enemy entered Injured Recover State"), 1u) << "a second injury is ignored";

    // An injured enemy ignores every later alarm.
    enemy.TriggerAlertState();
    // The alarm point is the enemy's own position, so distance cannot be the reason it is ignored.
    enemy.TriggerAlertFromWorldPoint(enemy.transform().position());
    EXPECT_FALSE(enemy.HasBeenAlertedOnce());
}

// Follows one injury through its whole course: knocked down, standing up, limping to the cover and
// fighting from there.
TEST_F(EnemyWorld, InjuredEnemyStandsUpThenLimpsToCover) {
    AddCover({0, 0, 8});
    TacEnemy& enemy = MakeEnemy();
    Step();
    enemy.OnInjured(EnemyBodyPart::LeftUpperLeg, {0, 1, 1});
    ASSERT_EQ(StateName(enemy), "InjuredRecover");

    // Stops 0.1 s short of the end of the knock-down; the next 0.2 s carry the clock to 0.1 s past
    // it, so the trigger is pinned between the two checks.
    StepSeconds(injured->knockDownDuration - 0.1f);
    EXPECT_FALSE(AnimBool(enemy, "StandUp"));
    StepSeconds(0.2f);
    EXPECT_TRUE(AnimBool(enemy, "StandUp")) << "stands up after the knock-down";
    EXPECT_EQ(StateName(enemy), "InjuredRecover");

    // The clock already stands 0.1 s into standing up, so a full standUpDuration ends about 0.1 s
    // after the recovery is over.
    StepSeconds(injured->standUpDuration);
    ASSERT_EQ(StateName(enemy), "TakeCover");
    EXPECT_TRUE(AnimBool(enemy, "IsInjuredLimp"));
    EXPECT_FALSE(AnimBool(enemy, "IsMovingToCover"));
    // The limp keeps the configured cover speed and scales it by the injury multiplier, so
    // changing either config value moves the expected speed with it.
    EXPECT_NEAR(enemy.NavMeshAgentComponent()->speed, cover->coverMoveSpeed * injured->injuredCoverSpeedMultiplier,
                1e-4f);
    EXPECT_TRUE(StepUntil([&] { return StateName(enemy) == "Combat"; })) << "reaches the cover limping";
}

// No cover is added, so the two enemies differ only in whether they have a patrol route to fall
// back on.
TEST_F(EnemyWorld, InjuryRecoveryWithoutCoverPatrolsOrIdles) {
    AddPatrolPoint({-3, 0, 3});
    AddPatrolPoint({3, 0, 3});
    TacEnemy& patroller = MakeEnemy({.name = "Patroller"});
    TacEnemy& stander = MakeEnemy({.name = "Stander", .position = {6, 0, 0}, .withPatrol = false});
    Step();
    patroller.OnInjured(EnemyBodyPart::Hips, {0, 1, 1});
    stander.OnInjured(EnemyBodyPart::Hips, {6, 1, 1});
    // Both phases plus a margin of 0.05 s, which is three frames at 60 per second, so the change
    // of state has happened by the checks.
    StepSeconds(injured->knockDownDuration + injured->standUpDuration + 0.05f);
    EXPECT_EQ(StateName(patroller), "Patrol");
    EXPECT_TRUE(AnimBool(patroller, "IsInjuredLimp"));
    EXPECT_EQ(StateName(stander), "Idle");
}

// The alert and the knock-down end in the same choice, made in one place.
TEST_F(EnemyWorld, AReactionEndsInCoverThenPatrolThenIdle) {
    // The three enemies share one world, but the flags withhold covers or patrol points, so each
    // has one choice fewer than the enemy before it.
    AddCover({-4, 0, 6});
    AddPatrolPoint({-3, 0, 3});
    AddPatrolPoint({3, 0, 3});
    TacEnemy& both = MakeEnemy({.name = "Both"});
    TacEnemy& patrolOnly = MakeEnemy({.name = "Patrol Only", .position = {4, 0, 0}, .withCovers = false});
    TacEnemy& neither = MakeEnemy({.name = "Neither", .position = {8, 0, 0}, .withCovers = false, .withPatrol = false});
    Step();
    // The choice is asked for directly, without an alarm or injury, and compared with the enemy's
    // own state objects.
    EXPECT_EQ(both.StateAfterReaction(), both.GetTakeCoverState());
    EXPECT_EQ(patrolOnly.StateAfterReaction(), patrolOnly.GetPatrolState());
    EXPECT_EQ(neither.StateAfterReaction(), neither.GetIdleState());
}

// Gives the enemy a cover, a weapon, an alert and a recorded hit first, so that death has
// something to release, stop and pass on.
TEST_F(EnemyWorld, DeathStopsEverythingOnceAndHandsTheLastHitToTheRagdoll) {
    TacCoverPoint& held = AddCover({0, 0, 6});
    GameplayHandler& handler = MakeLevel(1);
    TacEnemy& enemy = MakeEnemy();
    FakeWeapon weapon;
    ArmWith(enemy, weapon);
    int ragdolls = 0;
    TacEnemyDeathInfo seen;
    // The info is copied out of the callback so it can be checked after OnDeath has returned.
    enemy.onRagdollRequested.Subscribe([&](const TacEnemyDeathInfo& info) {
        ++ragdolls;
        seen = info;
    });
    Step();
    ASSERT_TRUE(enemy.TryOccupyCoverPoint(&held));
    enemy.TriggerAlertState();

    // Death takes no arguments, so the limb, the bullet direction and the 55 m checked below can
    // only come from this hit.
    enemy.HandleDamaged(EnemyBodyPart::RightLowerLeg, 30.0f, {0.1f, 0.3f, 0.2f}, {0, 0, -1}, 55.0f, {});
    enemy.OnDeath();
    // The repeated call must change nothing: the ragdoll request and the log line are both still
    // counted once.
    enemy.OnDeath();

    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(ragdolls, 1);
    EXPECT_EQ(seen.bodyPart, EnemyBodyPart::RightLowerLeg);
    EXPECT_FLOAT_EQ(seen.distanceToShooter, 55.0f);
    EXPECT_EQ(seen.bulletDirection, (Vector3{0, 0, -1}));
    EXPECT_EQ(LogCount("Enemy died"), 1u);
    EXPECT_FALSE(held.IsOccupied()) << "a dead enemy frees its cover";
    EXPECT_GE(weapon.stops, 1);
    EXPECT_FALSE(enemy.NavMeshAgentComponent()->enabled());
    for (const char* flag : {"IsIdle", "IsAlert", "IsMovingToCover", "IsInCover"}) EXPECT_FALSE(AnimBool(enemy, flag));
    EXPECT_TRUE(handler.releaseFor2SecondToUnZoomPanelShownOnce) << "first kill of global level 1";

    // Dead is final: no more state updates, no alarm, no pause effect on the animation.
    StepSeconds(alert->alertDuration + 0.5f);
    // A living enemy would have left the alert once alertDuration ran out; the name stays because
    // the state is neither updated nor replaced.
    EXPECT_EQ(StateName(enemy), "Alert");
    enemy.SetPaused(true);
    EXPECT_FLOAT_EQ(enemy.EnemyAnimator()->speed(), 1.0f);
}

// Covers two timers that the enemy runs itself: the short hit effect on animator layer 2 and the
// delay before a body fades.
TEST_F(EnemyWorld, BodyFadesFourSecondsAfterTheFadeStartsAndBossHitReactionDoesNotStack) {
    TacEnemy& enemy = MakeEnemy();
    int fades = 0;
    enemy.onFadeRequested.Subscribe([&fades] { ++fades; });
    Step();

    enemy.HandleHitReaction();
    // The second call comes while the first effect is running; one hitEffectDelay must still end
    // both.
    enemy.HandleHitReaction();
    EXPECT_TRUE(enemy.InHitEffect());
    EXPECT_FLOAT_EQ(enemy.EnemyAnimator()->GetLayerWeight(2), 1.0f);
    StepSeconds(enemy.hitEffectDelay + 0.05f);
    EXPECT_FALSE(enemy.InHitEffect());
    EXPECT_FLOAT_EQ(enemy.EnemyAnimator()->GetLayerWeight(2), 0.0f);

    enemy.OnDeath();
    enemy.FadeBody();
    // 3.9 s is just short of the four seconds and the next 0.2 s reach 4.1 s, so the request must
    // fall between the two checks, and only once.
    StepSeconds(3.9f);
    EXPECT_EQ(fades, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(fades, 1);
}

// Checks the three ways a layer weight can change: at once, over time, and over time while another
// blend is still running.
TEST_F(EnemyWorld, LayerBlendSetsAtOnceWithoutDurationAndRestartsFromTheCurrentWeight) {
    TacEnemy& enemy = MakeEnemy();
    Step();
    engine::Animator& animator = *enemy.EnemyAnimator();
    enemy.ChangeLayerWeight(1, 1, 0.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);

    // Fades from 1 to 0 over one second, so half a second leaves about 0.5; the tolerance of 0.05
    // allows for three frames of drift.
    enemy.ChangeLayerWeight(1, 0, 1.0f);
    StepSeconds(0.5f);
    const float halfway = animator.GetLayerWeight(1);
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    // A new blend replaces the running one and starts where it left the weight.
    enemy.ChangeLayerWeight(1, 1, 1.0f);
    Step();
    // One frame covers 1/60 of the way left: from 0.5 that gives about 0.508, while a blend
    // restarted from 0 would show about 0.017.
    EXPECT_NEAR(animator.GetLayerWeight(1), halfway + (1.0f - halfway) / 60.0f, 0.01f);
    // By now the first blend would also have run out, so a weight of exactly 1 shows that it did
    // not pull the layer back down.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f) << "the old blend towards 0 no longer runs";
}

}  // namespace
}  // namespace game::enemy_tests
