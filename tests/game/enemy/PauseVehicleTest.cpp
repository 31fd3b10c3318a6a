// Pausing with owners, and riding in a van: boarding, leaving the seat and landing on the navigation mesh.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacEnemy.h"

namespace game::enemy_tests {
namespace {

using engine::GameObject;
using engine::Vector3;

TEST_F(EnemyWorld, EachPauseOwnerReleasesOnlyItsOwnHold) {
    TacEnemy& enemy = MakeEnemy();
    FakeWeapon weapon;
    ArmWith(enemy, weapon);
    Step();
    enemy.TriggerAlertState();

    enemy.SetPaused(true, PauseOwner::Other);
    enemy.SetPaused(true);  // the bullet camera freezes the enemy along its shot
    EXPECT_GE(weapon.stops, 1);
    enemy.SetPaused(false);  // the camera lets go: another hold remains
    EXPECT_TRUE(enemy.IsPaused());
    EXPECT_FLOAT_EQ(enemy.EnemyAnimator()->speed(), 0.0f);
    EXPECT_TRUE(enemy.NavMeshAgentComponent()->isStopped);

    // Frozen: the alert timer does not run.
    StepSeconds(alert->alertDuration + 0.5f);
    EXPECT_EQ(StateName(enemy), "Alert");

    enemy.SetPaused(false, PauseOwner::Other);
    EXPECT_FALSE(enemy.IsPaused());
    EXPECT_FLOAT_EQ(enemy.EnemyAnimator()->speed(), 1.0f);
    EXPECT_FALSE(enemy.NavMeshAgentComponent()->isStopped);
    StepSeconds(alert->alertDuration + 0.1f);
    EXPECT_EQ(StateName(enemy), "Idle");
}

TEST_F(EnemyWorld, PassengerRidesFrozenThroughABulletCameraAndLandsOnTheMesh) {
    GameObject& van = GameObject::Create(engine::GameObjectDef{.name = "Van", .localPosition = {-5, 1.2f, 0}});
    GameObject& seat = GameObject::Create(
        engine::GameObjectDef{.name = "Seat", .parent = &van.transform(), .localPosition = {0.5f, 0.3f, -1}});
    GameObject& parent = GameObject::Create("Spawned Enemies");
    TacEnemy& passenger =
        MakeEnemy({.name = "Passenger", .spawned = true, .alertedOnSpawn = false, .startPaused = true});
    passenger.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(passenger.IsPausedBy(PauseOwner::Spawner));
    passenger.EnterVehicleMode(&seat.transform());
    Step();

    EXPECT_TRUE(passenger.IsInVehicleMode());
    EXPECT_EQ(passenger.transform().parent(), &seat.transform());
    EXPECT_EQ(passenger.transform().position(), seat.transform().position()) << "sits exactly on the seat";
    EXPECT_FALSE(passenger.NavMeshAgentComponent()->enabled());
    EXPECT_EQ(StateName(passenger), "Idle") << "the start still runs for a paused enemy";

    // A bullet-camera shot through the van freezes and releases the passenger: it stays frozen, riding.
    passenger.SetPaused(true);
    passenger.SetPaused(false);
    EXPECT_TRUE(passenger.IsPaused());
    EXPECT_FLOAT_EQ(passenger.EnemyAnimator()->speed(), 0.0f);

    // The van drives 6 m on, stops and lets it out.
    van.transform().SetPosition({1, 1.2f, 0});
    const Vector3 worldBefore = passenger.transform().position();
    passenger.ExitVehicleMode();
    EXPECT_FALSE(passenger.IsInVehicleMode());
    EXPECT_EQ(passenger.transform().parent(), &parent.transform());
    EXPECT_EQ(passenger.transform().position(), worldBefore) << "leaving the seat keeps the world pose";
    EXPECT_TRUE(passenger.IsPaused()) << "still frozen until placed";

    EXPECT_FALSE(passenger.PlaceOnNavMeshAndEnable({40, 0, 40}, 2.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Passenger: Could not find NavMesh near desired vehicle exit position."));
    EXPECT_TRUE(passenger.IsPaused());

    ASSERT_TRUE(passenger.PlaceOnNavMeshAndEnable({2, 0.5f, 2}, 2.0f));
    EXPECT_FALSE(passenger.IsPaused()) << "the drop ends the ride and the start hold";
    engine::NavMeshAgent* agent = passenger.NavMeshAgentComponent();
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(passenger.transform().position().x, 2.0f, 0.05f);

    // The van's alarm on drop reaches it, and it now acts like any other enemy.
    passenger.ForceAlertState();
    EXPECT_EQ(StateName(passenger), "Alert");
}

TEST_F(EnemyWorld, DeadEnemiesRefuseTheVanAndIgnorePauses) {
    TacEnemy& enemy = MakeEnemy();
    GameObject& seat = GameObject::Create("Seat");
    Step();
    enemy.OnDeath();
    enemy.EnterVehicleMode(&seat.transform());
    EXPECT_FALSE(enemy.IsInVehicleMode());
    EXPECT_FALSE(enemy.PlaceOnNavMeshAndEnable({0, 0, 0}, 2.0f));
    enemy.SetPaused(true);
    EXPECT_FLOAT_EQ(enemy.EnemyAnimator()->speed(), 1.0f);
}

}  // namespace
}  // namespace game::enemy_tests
