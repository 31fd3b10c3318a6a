// Taking cover and fighting from it: the run, the reservation, the hiding and attacking phases, switching
// covers between phases, and the fallbacks when no cover can be used.

#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyCombatState.h"

namespace game::enemy_tests {
namespace {

using engine::Vector3;

class CoverWorld : public EnemyWorld {
protected:
    // Alerted at once; arrives in combat at some cover (fails the test otherwise).
    void RunToCombat(TacEnemy& enemy) {
        // The alarm is raised on this enemy directly, so the enemy needs its Start behind it:
        // callers run at least one Step between MakeEnemy and this.
        enemy.TriggerAlertState();
        // A fatal assertion leaves only this helper, not the test that called it. After a timeout
        // (20 s of game time by default) the failure is recorded, but the caller carries on with
        // an enemy that is not in combat.
        ASSERT_TRUE(StepUntil([&] { return StateName(enemy) == "Combat"; })) << StateName(enemy);
    }
    // Layer 1 is the aiming upper body in the fixture's controller and starts at weight 0, so any
    // weight above that was put there by the enemy.
    float AimWeight(const TacEnemy& enemy) const { return enemy.EnemyAnimator()->GetLayerWeight(1); }
};

TEST_F(CoverWorld, AlertedEnemyRunsToAReservedCoverAndHidesFirst) {
    TacCoverPoint& target = AddCover({4, 0, 8});
    TacEnemy& enemy = MakeEnemy();
    Step();
    enemy.TriggerAlertState();
    // The extra 0.05 s is three frames at 60 per second, enough for the change of state to have
    // happened whichever frame the alert ends on.
    StepSeconds(alert->alertDuration + 0.05f);
    ASSERT_EQ(StateName(enemy), "TakeCover");
    EXPECT_EQ(target.Occupier(), &enemy);
    EXPECT_EQ(enemy.CurrentCoverStatus, CoverStatus::MovingToCover);
    // A run that is already rolling shows the roll's bool instead of the running one, so either
    // proves the enemy is on its way.
    EXPECT_TRUE(AnimBool(enemy, "IsMovingToCover") || AnimBool(enemy, "IsRunningRoll"));

    ASSERT_TRUE(StepUntil([&] { return StateName(enemy) == "Combat"; }));
    const Vector3 at = enemy.transform().position();
    EXPECT_NEAR(at.x, 4.0f, 1e-3f) << "arrives exactly on the point";
    EXPECT_NEAR(at.z, 8.0f, 1e-3f);
    EXPECT_EQ(target.Occupier(), &enemy) << "the cover stays reserved during combat";
    EXPECT_EQ(enemy.CurrentCoverStatus, CoverStatus::None);
    EXPECT_TRUE(AnimBool(enemy, "IsInCover"));
    EXPECT_FALSE(AnimBool(enemy, "IsAiming")) << "the first phase at the first cover hides";
}

TEST_F(CoverWorld, WithoutSwitchingPhasesAlternateAtOneCoverAndAttacksWaitForTheBurst) {
    AddCover({-3, 0, 5});
    AddCover({3, 0, 5});
    TacEnemy& enemy = MakeEnemy();
    FakeWeapon weapon;
    weapon.burstSeconds = 4.0f;  // longer than the expose time: the phase waits for it
    ArmWith(enemy, weapon);
    Step();
    RunToCombat(enemy);
    const TacCoverPoint* first = enemy.OccupiedCoverPoint();
    const float phaseStart = engine::Time::time();

    // Hiding phase: 2.5 s, no burst.
    ASSERT_TRUE(StepUntil([&] { return AnimBool(enemy, "IsAiming"); }, 5.0f));
    // The start was read on the first frame that showed combat and the end on the first that
    // showed aiming, so the measured time can be off by a frame or so; 0.05 s allows three.
    EXPECT_NEAR(engine::Time::time() - phaseStart, enemy.combatHideDuration, 0.05f);
    EXPECT_EQ(weapon.bursts, 0) << "a hiding phase never fires";
    StepSeconds(0.6f);
    EXPECT_EQ(weapon.bursts, 1) << "the attacking phase fires one burst";
    EXPECT_FLOAT_EQ(AimWeight(enemy), 1.0f) << "the aiming layer blends in over 0.5 s";

    // Attacking phase: lasts until the burst (4 s) is over, well past the 2.2 s minimum.
    const float attackStart = engine::Time::time() - 0.6f;
    // About 0.6 s of the 4 s burst has passed here, so some 3.4 s remain, well inside the 6 s
    // limit.
    ASSERT_TRUE(StepUntil([&] { return AnimBool(enemy, "IsInCover"); }, 6.0f));
    EXPECT_NEAR(engine::Time::time() - attackStart, weapon.burstSeconds, 0.1f);
    EXPECT_EQ(StateName(enemy), "Combat");
    EXPECT_EQ(enemy.OccupiedCoverPoint(), first) << "no switching: the same cover";
    EXPECT_EQ(weapon.bursts, 1);

    // Next attack with a short burst: the minimum expose time rules.
    weapon.burstSeconds = 0.5f;
    // The fake weapon reads burstSeconds when a burst starts, so the shorter value takes effect
    // with this attack. The burst is over after 0.5 s and the expose time alone decides when the
    // phase ends.
    ASSERT_TRUE(StepUntil([&] { return AnimBool(enemy, "IsAiming"); }, 5.0f));
    const float shortStart = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return AnimBool(enemy, "IsInCover"); }, 5.0f));
    EXPECT_NEAR(engine::Time::time() - shortStart, enemy.combatExposeDuration, 0.05f);
    EXPECT_EQ(weapon.bursts, 2);
}

TEST_F(CoverWorld, SwitchingMovesToADifferentCoverAfterEachPhaseAndFreesTheOldOne) {
    cover->canSwitchCover = true;
    // With three covers, two others are left to choose from whenever the enemy gives one up.
    for (float x : {-6.0f, 0.0f, 6.0f}) AddCover({x, 0, 6});
    TacEnemy& enemy = MakeEnemy();
    FakeWeapon weapon;
    weapon.burstSeconds = 0.5f;
    ArmWith(enemy, weapon);
    Step();
    RunToCombat(enemy);

    std::set<const TacCoverPoint*> visited;
    bool attackedAtSecond = false;
    for (int phase = 0; phase < 3; ++phase) {
        TacCoverPoint* current = enemy.OccupiedCoverPoint();
        ASSERT_NE(current, nullptr);
        visited.insert(current);
        // The phase ends and the enemy runs to another cover, giving this one up.
        ASSERT_TRUE(StepUntil([&] { return StateName(enemy) == "TakeCover"; }, 8.0f)) << "phase " << phase;
        // The next cover is reserved by the time the run is visible, so the occupied point has
        // already changed here and the old one must be free.
        EXPECT_NE(enemy.OccupiedCoverPoint(), current);
        EXPECT_FALSE(current->IsOccupied()) << "phase " << phase;
        ASSERT_TRUE(StepUntil([&] { return StateName(enemy) == "Combat"; }));
        // Read on the first combat frame after the first run, before the new phase can end: the
        // pose must be set on entering combat, not later.
        if (phase == 0) attackedAtSecond = AnimBool(enemy, "IsAiming");
    }
    // Only neighbouring phases must use different covers. Going A, B, A is allowed and gives two
    // distinct entries for three phases.
    EXPECT_GE(visited.size(), 2u);
    EXPECT_TRUE(attackedAtSecond) << "the flipped pattern carries over: hide at the first cover, attack at the next";
}

TEST_F(CoverWorld, NoUsableCoverMeansPatrolIfPossibleElseIdleAndNeverWaiting) {
    // One cover held by someone else, one on the island that no path reaches.
    TacCoverPoint& taken = AddCover({0, 0, 6});
    // The floor ends at x = 15 and the island starts at x = 20, so this point is free but lies
    // across a 5 m gap.
    AddCover({23, 0, 0});
    // MakeEnemy hands over only the points that exist at that moment, so the holder, made before
    // the patrol points, gets both covers but no route.
    TacEnemy& holder = MakeEnemy({.name = "Holder", .position = {0, 0, 4}});
    AddPatrolPoint({-4, 0, -4});
    AddPatrolPoint({4, 0, -4});
    alert->canSpreadAlert = false;
    TacEnemy& patroller = MakeEnemy({.name = "Patroller", .position = {-8, 0, 0}});
    TacEnemy& stander = MakeEnemy({.name = "Stander", .position = {8, 0, 0}, .withPatrol = false});
    Step();
    // Reserved by hand before anyone is alerted, so both searches find this cover held.
    ASSERT_TRUE(holder.TryOccupyCoverPoint(&taken));

    patroller.TriggerAlertState();
    stander.TriggerAlertState();
    StepSeconds(alert->alertDuration + 0.1f);

    EXPECT_EQ(StateName(patroller), "Patrol");
    EXPECT_EQ(StateName(stander), "Idle");
    EXPECT_EQ(taken.Occupier(), &holder);
    // Looking at the final state would miss a run that began and was dropped again; the log shows
    // that it was never entered, not even for one frame.
    EXPECT_EQ(LogCount("Enemy entered Take Cover State"), 0u);

    // When the cover frees up later, nobody goes back for it by themselves.
    holder.ReleaseOwnedCoverPoint();
    StepSeconds(1.0f);
    EXPECT_EQ(StateName(stander), "Idle");
}

TEST_F(CoverWorld, CoverThatVanishesOnTheWayIsReplacedOrTheRunFallsBack) {
    // Both covers are equally far from the enemy at the origin, so the test asks the enemy which
    // one it took instead of assuming it.
    AddCover({-8, 0, 10});
    AddCover({8, 0, 10});
    TacEnemy& enemy = MakeEnemy();
    Step();
    enemy.TriggerAlertState();
    ASSERT_TRUE(StepUntil([&] { return StateName(enemy) == "TakeCover"; }));
    TacCoverPoint* first = enemy.OccupiedCoverPoint();
    ASSERT_NE(first, nullptr);
    // The cover is gone when this returns, so its pointer must not be followed again. The
    // fixture's list still holds it too: make no further enemy with covers in this test.
    engine::DestroyImmediate(&first->gameObject());
    Step();
    TacCoverPoint* second = enemy.OccupiedCoverPoint();
    ASSERT_NE(second, nullptr) << "picks the other cover";
    EXPECT_EQ(StateName(enemy), "TakeCover");

    engine::DestroyImmediate(&second->gameObject());
    Step();
    // Idle rather than Patrol, because this test adds no patrol points.
    EXPECT_EQ(StateName(enemy), "Idle") << "no cover left: falls back";
}

TEST_F(CoverWorld, RunRollsAtMostOnceAndNeverWhileLimping) {
    // A chance of 1 takes luck out of the test: the roll has to happen.
    roll->rollChance = 1.0f;
    roll->rollTriggerProgress = 0.3f;
    AddCover({0, 0, 12});
    TacEnemy& enemy = MakeEnemy({.position = {0, 0, -12}});
    Step();
    enemy.TriggerAlertState();
    // StepUntil calls the condition once per frame, so it can serve as a sampler: rollFrames
    // counts the frames spent rolling, and rollStarts only the changes from not rolling to
    // rolling.
    int rollFrames = 0, rollStarts = 0;
    bool wasRolling = false;
    ASSERT_TRUE(StepUntil([&] {
        const bool rolling = AnimBool(enemy, "IsRunningRoll");
        if (rolling) ++rollFrames;
        if (rolling && !wasRolling) ++rollStarts;
        wasRolling = rolling;
        return StateName(enemy) == "Combat";
    }));
    EXPECT_EQ(rollStarts, 1);
    // Frames become seconds at 60 per second, so 48 counted frames would be 0.8 s; the tolerance
    // is two frames.
    EXPECT_NEAR(rollFrames / 60.0f, roll->rollDuration, 2.0f / 60.0f);

    // Limping runs never roll.
    TacEnemy& limper = MakeEnemy({.name = "Limper", .position = {5, 0, -12}});
    // This cover is made after the limper, which therefore did not receive it and has to be given
    // it by hand.
    AddCover({5, 0, 12});
    limper.coverPoints.emplace_back(covers.back());
    Step();
    limper.OnInjured(EnemyBodyPart::LeftLowerLeg, {5, 0.3f, -11});
    // Remembers a roll seen on any frame, since the bool would be false again by the time combat
    // starts.
    bool limperRolled = false;
    ASSERT_TRUE(StepUntil([&] {
        limperRolled = limperRolled || AnimBool(limper, "IsRunningRoll");
        return StateName(limper) == "Combat";
    }));
    EXPECT_FALSE(limperRolled);
}

}  // namespace
}  // namespace game::enemy_tests
