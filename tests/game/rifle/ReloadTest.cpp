// Ammunition, the automatic reload (the scope stays up through the start delay, then the reload takes it
// down and locks it until the magazine is full again), the fire cooldown, and the bullet actually flying
// along the aim line to the target.

#include <gtest/gtest.h>

#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/rifle/RifleFixture.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperFireController.h"

namespace game::rifle_test {
namespace {

class ReloadTest : public RifleFixture {};

TEST_F(ReloadTest, AnEmptyMagazineReloadsWithTheScopeUpThenDown) {
    const RifleParts rifle = SpawnRifle();  // one round, reload after 1.2 s taking 2.2 s
    ScopeZoomController& scope = *rifle.scope;
    SniperFireController& fire = *rifle.fire;
    StandInEnemyHitZone& target = Enemy("Target", 60.0f);
    EXPECT_EQ(AmmoLabel(), "1/1");
    EXPECT_FALSE(ReloadButtonShown());

    RaiseScopeFully();
    Up();
    EXPECT_EQ(fire.ammoInMag(), 0);
    EXPECT_EQ(AmmoLabel(), "0/1");
    EXPECT_TRUE(fire.isReloading());
    EXPECT_TRUE(scope.AimLocked());

    StepGameSeconds(1.0f);
    EXPECT_TRUE(scope.IsFullyScoped()) << "the release's exit is ignored while the reload holds the scope up";
    ASSERT_EQ(target.hits().size(), 1u) << "the bullet flew down the aim line";
    EXPECT_FLOAT_EQ(target.hits()[0].damage, 100.0f);

    StepGameSeconds(0.25f);
    EXPECT_FALSE(scope.IsScoped()) << "the reload takes the scope down after its start delay";
    Down();
    EXPECT_FALSE(scope.IsScoped()) << "touching during the reload does not raise the scope";
    Up();
    EXPECT_EQ(fire.ammoInMag(), 0);

    StepGameSeconds(2.0f);
    EXPECT_TRUE(fire.isReloading());
    StepGameSeconds(0.2f);
    EXPECT_FALSE(fire.isReloading());
    EXPECT_FALSE(scope.AimLocked());
    EXPECT_EQ(fire.ammoInMag(), 1);
    EXPECT_EQ(AmmoLabel(), "1/1");
    EXPECT_FALSE(ReloadButtonShown());
    Down();
    EXPECT_TRUE(scope.IsScoped());
}

TEST_F(ReloadTest, AFullMagazineFiresOnceEveryCooldown) {
    const RifleParts rifle = SpawnRifle("Rifle m24");  // five rounds, 0.9 s between shots
    SniperFireController& fire = *rifle.fire;
    Enemy("Target", 60.0f, 0.0f, 10000.0f);
    EXPECT_EQ(AmmoLabel(), "5/5");

    RaiseScopeFully();
    EXPECT_TRUE(fire.TryFire());
    EXPECT_TRUE(ReloadButtonShown()) << "a partly empty magazine offers the reload button";
    StepGameSeconds(0.8f);
    EXPECT_FALSE(fire.TryFire()) << "still cooling down";
    EXPECT_EQ(AmmoLabel(), "4/5");
    StepGameSeconds(0.15f);
    EXPECT_TRUE(fire.TryFire());
    EXPECT_EQ(AmmoLabel(), "3/5");
    EXPECT_FALSE(fire.isReloading());
}

}  // namespace
}  // namespace game::rifle_test
