// Patrol routes shared by several enemies.

#include "engine/core/Transform.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyPatrolState.h"
#include "game/enemy/TacPatrolPoint.h"

namespace game::enemy_tests {
namespace {

// Two enemies start between four points and must share them for the whole run. The invariant is
// checked on every frame rather than at the end, because two enemies claiming one point for a
// moment would leave no trace later.
TEST_F(EnemyWorld, EnemiesSharingARouteNeverHoldTheSamePointAndTheRouteGoesOn) {
    patrol->startWithPatrol = true;
    patrol->patrolWaitTime = 0.3f;
    AddPatrolPoint({-5, 0, -5});
    AddPatrolPoint({5, 0, -5});
    AddPatrolPoint({5, 0, 5});
    AddPatrolPoint({-5, 0, 5});
    TacEnemy& a = MakeEnemy({.name = "A", .position = {-2, 0, 0}});
    TacEnemy& b = MakeEnemy({.name = "B", .position = {2, 0, 0}});
    Step();
    ASSERT_EQ(StateName(a), "Patrol");
    ASSERT_EQ(StateName(b), "Patrol");

    int visitsA = 0;
    TacPatrolPoint* lastA = nullptr;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Step();
        TacPatrolPoint* pa = a.OccupiedPatrolPoint();
        TacPatrolPoint* pb = b.OccupiedPatrolPoint();
        // Both pointers may be null at once, and two nulls compare equal, so the null test keeps
        // that from counting as a shared point.
        ASSERT_FALSE(pa != nullptr && pa == pb) << "frame " << frame;
        // lastA is not cleared while the enemy holds nothing, so freeing a point and taking the
        // same one again adds no visit.
        if (pa != nullptr && pa != lastA) {
            ++visitsA;
            lastA = pa;
        }
    }
    EXPECT_GE(visitsA, 4) << "keeps walking the route";
    EXPECT_EQ(StateName(a), "Patrol");
}

TEST_F(EnemyWorld, RouteWhoseOnlyPointIsHeldSendsTheNewcomerToIdle) {
    patrol->startWithPatrol = true;
    TacPatrolPoint& only = AddPatrolPoint({0, 0, 6});
    TacEnemy& owner = MakeEnemy({.name = "Owner", .position = {0, 0, 3}});
    Step();
    // The owner is still about 3 m away, so a point is claimed when it is chosen and not on
    // arrival.
    ASSERT_EQ(only.Occupier(), &owner);

    TacEnemy& newcomer = MakeEnemy({.name = "Newcomer", .position = {4, 0, 0}});
    Step();
    EXPECT_EQ(StateName(newcomer), "Idle");

    // The owner waits at its point, frees it, finds every other point held (there is none) and takes it again.
    ASSERT_TRUE(StepUntil([&] {
        auto* state = static_cast<const TacEnemyPatrolState*>(owner.GetPatrolState());
        return state->isWaiting();
    }));
    StepSeconds(patrol->patrolWaitTime + 0.1f);
    EXPECT_EQ(only.Occupier(), &owner);
    EXPECT_EQ(StateName(owner), "Patrol");
}

}  // namespace
}  // namespace game::enemy_tests
