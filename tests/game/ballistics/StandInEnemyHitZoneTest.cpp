// The stand-in hit zone: built on the Enemy layer with a flesh marker, records what it is given, predicts and
// reports its fall once, and refuses nonsense.
#include "game/ballistics/StandInEnemyHitZone.h"

#include <cmath>
#include <limits>

#include "BallisticsFixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;

class StandInEnemyHitZoneTest : public BallisticsFixture {};

TEST_F(StandInEnemyHitZoneTest, RecordsDamageAndFallsOnce) {
    StandInTargetDef def;
    def.name = "Dummy";
    def.bodyPart = EnemyBodyPart::Head;
    def.health = 150.0f;
    StandInEnemyHitZone& zone = StandInEnemyHitZone::Create(def);
    EXPECT_EQ(zone.gameObject().layer(), engine::Layers::Enemy);
    ASSERT_NE(zone.GetComponent<SurfaceTypeProvider>(), nullptr);
    EXPECT_EQ(zone.GetComponent<SurfaceTypeProvider>()->surfaceType, SurfaceType::EnemyFlesh);
    EXPECT_NE(zone.GetComponent<engine::BoxCollider>(), nullptr);
    // The counter is subscribed before any damage, so it would catch a death reported too early as
    // well as a repeated one.
    int died = 0;
    zone.OnDied.Subscribe([&] { ++died; });

    EXPECT_FALSE(zone.WillDieFromDamage(100.0f, true));
    zone.ApplyDamage(100.0f, Vector3{0, 1, 2}, Vector3::Forward(), 2.5f, false);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Info, "StandInEnemyHitZone: Dummy took 100 damage on the Head at 2.5 m"));
    // Health is 150 - 100 = 50 by now, so damage equal to what is left already counts as lethal.
    EXPECT_TRUE(zone.WillDieFromDamage(50.0f, false));
    zone.ApplyDamage(60.0f, Vector3{0, 1, 2}, Vector3::Forward(), 2.5f, true);
    // This hit lands after death. It is still recorded, giving three hits and 100 + 60 + 10 = 170
    // total damage, more than the 150 health, but OnDied stays at one call.
    zone.ApplyDamage(10.0f, Vector3{0, 1, 2}, Vector3::Forward(), 2.5f, false);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(zone.isDead());
    EXPECT_FALSE(zone.WillDieFromDamage(1000.0f, true)) << "the fallen do not fall again";
    ASSERT_EQ(zone.hits().size(), 3u);
    EXPECT_TRUE(zone.hits()[1].isExplosiveDamage);
    EXPECT_FLOAT_EQ(zone.totalDamage(), 170.0f);

    // NaN compares false with everything, so a plain test for negative amounts would let it
    // through. Both bad amounts must log an error and leave the hit list at three.
    zone.ApplyDamage(std::numeric_limits<float>::quiet_NaN(), Vector3::Zero(), Vector3::Forward(), 1.0f, false);
    zone.ApplyDamage(-1.0f, Vector3::Zero(), Vector3::Forward(), 1.0f, false);
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 2u);
    EXPECT_EQ(zone.hits().size(), 3u);
}

}  // namespace
}  // namespace game::testing
