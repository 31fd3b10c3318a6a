// The van of the encounters: it drives its path, stands still while something is ahead (never for its own
// body or passengers), lets its passengers out one by one, and reports the end of its sequence exactly once,
// also when it is destroyed on the way; a passenger killed on its way out stays where it fell.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/enemies/VanTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/encounter/EncounterFixture.h"
#include "game/encounter/TacVanDropController.h"
#include "game/enemy/TacEnemy.h"

namespace game {
namespace {

using testing::EncounterFixture;

class VanDropTest : public EncounterFixture {
protected:
    VanDropTest() {
        engine.GetOrAddSubsystem<engine::PhysicsWorld>();
        engine::Templates::Register({std::string(content::kVanTemplate), false, content::BuildVan});
        BuildLevel(nullptr, {});
        engine.Step();
        engine::GameObject* object =
            engine::Instantiate(std::string(content::kVanTemplate), {0.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
        vanObject = object;
        van = object->GetComponent<TacVanDropController>();
        van->delayBetweenPassengers = 0.0f;
    }
    TacEnemy& Seat() {
        engine::GameObject* root = engine::Instantiate(testing::kTestEnemy, {}, engine::Quaternion::Identity());
        TacEnemy* enemy = root->GetComponent<TacEnemy>();
        int slot = -1;
        EXPECT_TRUE(van->TryAssignPassengerToFirstFreeSlot(*enemy, slot));
        return *enemy;
    }
    void Start(std::vector<engine::Vector3> path) {
        vanObject->SetActive(true);
        van->StartDriveAndDropSequence(std::move(path), [this] { ++finished; });
    }

    engine::GameObject* vanObject = nullptr;
    TacVanDropController* van = nullptr;
    int finished = 0;
};

TEST_F(VanDropTest, ABlockedVanWaitsAndGoesOnWhenTheWayClears) {
    TacEnemy& passenger = Seat();  // seated ahead of the sweep's origin: never an obstacle
    engine::GameObject& wall = engine::GameObject::Create(
        {.name = "Wall", .localPosition = {0.0f, 1.0f, 8.0f}, .layer = engine::Layers::Cover});
    wall.AddComponent<engine::BoxCollider>().SetSize({4.0f, 2.0f, 0.5f});
    Start({{0.0f, 0.0f, 20.0f}});
    StepSeconds(6.0f);
    const float stoppedAt = vanObject->transform().position().z;
    EXPECT_LT(stoppedAt, 8.0f - 2.5f);  // the front of the sweep, not the van, met the wall
    EXPECT_GT(stoppedAt, 1.0f);
    EXPECT_NEAR(van->CurrentMoveSpeed(), 0.0f, 0.05f);
    EXPECT_EQ(finished, 0);

    engine::DestroyImmediate(&wall);
    StepSeconds(8.0f);
    EXPECT_NEAR(vanObject->transform().position().z, 20.0f, 0.4f);
    EXPECT_EQ(vanObject->transform().position().y, 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(passenger.IsInVehicleMode());
    EXPECT_FALSE(passenger.IsPausedBy(PauseOwner::Vehicle));
    EXPECT_FALSE(van->PassengerSlots()[0].HasPassenger());
    // Wheels roll by whole turns only: the angle stays within one turn however far the van went.
    for (const auto& wheel : van->wheels) {
        EXPECT_GE(wheel.currentRollAngle, 0.0f);
        EXPECT_LT(wheel.currentRollAngle, 360.0f);
    }
}

TEST_F(VanDropTest, AVanDestroyedOnTheWayStillReportsItsEndOnce) {
    Seat();
    Start({{0.0f, 0.0f, 40.0f}});
    StepSeconds(1.0f);
    EXPECT_TRUE(van->IsDriving());
    engine::DestroyImmediate(vanObject);
    engine.Step(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(VanDropTest, APassengerKilledOnItsWayOutStaysWhereItFell) {
    TacEnemy& first = Seat();
    TacEnemy& second = Seat();
    van->passengerExitMoveSpeed = 0.5f;  // a long walk to the door
    Start({{0.0f, 0.0f, 1.0f}});
    // Drive, the door's delays, then the first passenger is on its way out.
    StepSeconds(2.5f);
    ASSERT_FALSE(first.IsInVehicleMode());
    ASSERT_TRUE(first.IsPausedBy(PauseOwner::Vehicle));
    Kill(first);
    const engine::Vector3 fell = first.transform().position();
    StepSeconds(10.0f);
    EXPECT_EQ(first.transform().position(), fell);
    EXPECT_TRUE(first.IsPausedBy(PauseOwner::Vehicle));  // never placed or un-paused
    EXPECT_FALSE(van->PassengerSlots()[0].HasPassenger());
    // The next passenger still gets out, and the van reports its end once.
    EXPECT_FALSE(second.IsInVehicleMode());
    EXPECT_EQ(finished, 1);
}

TEST_F(VanDropTest, SlotsRefuseTakenOnesAndBadIndices) {
    TacEnemy& first = Seat();
    EXPECT_FALSE(van->TryAssignPassengerToSlot(first, 0));  // taken
    EXPECT_FALSE(van->TryAssignPassengerToSlot(first, -1));
    EXPECT_FALSE(van->TryAssignPassengerToSlot(first, 99));
    EXPECT_TRUE(first.IsInVehicleMode());
}

}  // namespace
}  // namespace game
