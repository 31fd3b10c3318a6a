// The escaping prisoner: reaching its point loses the level once; without a navigation agent it never gets
// there.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyMoveToPointState.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/services/GameplayUIPanels.h"

namespace game::enemy_tests {
namespace {

// Follows the prisoner from spawn to arrival and checks that one arrival reaches the handler, the
// level state and the fail panel together.
TEST_F(EnemyWorld, PrisonerReachingItsPointFailsTheLevelOnce) {
    GameplayHandler& handler = MakeLevel(3);
    TacCoverPoint& exit = AddCover({0, 0, 7});
    TacEnemy& prisoner = MakeEnemy({.name = "Prisoner", .spawned = true, .moveToPointOnSpawn = true});
    Step();
    ASSERT_EQ(StateName(prisoner), "MoveToPoint");
    EXPECT_EQ(exit.Occupier(), &prisoner);
    // The expected text stops after the x coordinate, so the test does not depend on how the rest
    // of the point is printed.
    EXPECT_TRUE(log.Contains("TacEnemyMoveToPointState: Moving to point at (0.00, "));

    ASSERT_TRUE(StepUntil([&] { return prisoner.GetMoveToPointState()->hasReachedTarget(); }));
    EXPECT_TRUE(handler.PlayerIsDead());
    EXPECT_TRUE(levels->IsLevelFailed());
    EXPECT_TRUE(panels->MissionFailedPanel->activeSelf());
    EXPECT_EQ(LogCount("Prisoner Escaped!"), 1u);
    // The prisoner must end within a millimetre of the point's z of 7, so stopping merely close to
    // it would not pass.
    EXPECT_NEAR(prisoner.transform().position().z, 7.0f, 1e-3f);
    EXPECT_TRUE(AnimBool(prisoner, "IsIdle"));
}

TEST_F(EnemyWorld, PrisonerArrivingAfterTheLevelIsDecidedChangesNothing) {
    GameplayHandler& handler = MakeLevel(3);
    AddCover({0, 0, 5});
    TacEnemy& prisoner = MakeEnemy({.name = "Prisoner", .spawned = true, .moveToPointOnSpawn = true});
    Step();
    // This has to come after the prisoner has set off and before it arrives, since the test is
    // about which of the two outcomes is decided first.
    levels->MarkEncounterComplete();  // the last enemy died first: the level is won

    ASSERT_TRUE(StepUntil([&] { return prisoner.GetMoveToPointState()->hasReachedTarget(); }));
    // The arrival itself is still noticed and logged; only its effect on the level is held back.
    EXPECT_EQ(LogCount("Prisoner Escaped!"), 1u);
    EXPECT_FALSE(levels->IsLevelFailed());
    EXPECT_FALSE(handler.PlayerIsDead());
    EXPECT_FALSE(panels->MissionFailedPanel->activeSelf());
}

TEST_F(EnemyWorld, PrisonerWithoutAnAgentNeverArrivesAndWarnsOnce) {
    MakeLevel(3);
    TacCoverPoint& exit = AddCover({0, 0, 5});
    // moveToPointOnSpawn is left out, so the start does not choose the state and the test can
    // enter it by hand below.
    TacEnemy& prisoner = MakeEnemy({.name = "Prisoner", .withAgent = false, .spawned = true});
    Step();
    // No agent, so no path: it could not pick a point itself; hand it one as if it had.
    ASSERT_TRUE(prisoner.TryOccupyCoverPoint(&exit));
    // The target must be set before the state is entered, because entering without one falls
    // straight back to Idle.
    prisoner.GetMoveToPointState()->SetTargetPoint(&exit);
    prisoner.StateMachine().ChangeState(prisoner.GetMoveToPointState());

    StepSeconds(3.0f);
    EXPECT_FALSE(prisoner.GetMoveToPointState()->hasReachedTarget());
    EXPECT_FALSE(levels->IsLevelFailed());
    EXPECT_EQ(LogCount("Prisoner Escaped!"), 0u);
    // Three seconds are many updates, so a count of one shows that the warning is not repeated on
    // each frame.
    EXPECT_EQ(LogCount("No NavMeshAgent; the point can never be reached."), 1u);
}

TEST_F(EnemyWorld, PrisonerWhosePointVanishesIdles) {
    TacCoverPoint& exit = AddCover({0, 0, 9});
    TacEnemy& prisoner = MakeEnemy({.name = "Prisoner", .spawned = true, .moveToPointOnSpawn = true});
    Step();
    ASSERT_EQ(StateName(prisoner), "MoveToPoint");
    // The point is destroyed at once and not at the end of a frame, so the very next step already
    // finds it gone.
    engine::DestroyImmediate(&exit.gameObject());
    Step();
    EXPECT_EQ(StateName(prisoner), "Idle");
    EXPECT_TRUE(log.Contains("TacEnemyMoveToPointState: Exited."));

    // Entered again without a target: the warning, then idle.
    prisoner.StateMachine().ChangeState(prisoner.GetMoveToPointState());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "TacEnemyMoveToPointState: No target point assigned. Falling back to Idle."));
    // No step runs between the change and this check, so the fall back to Idle happens inside the
    // ChangeState call itself.
    EXPECT_EQ(StateName(prisoner), "Idle");
}

}  // namespace
}  // namespace game::enemy_tests
