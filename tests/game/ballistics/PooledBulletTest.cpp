// The player's bullet: damage fixed at launch and decaying per struck collider, hits applied only when the bullet
// has flown that far (in game time), piercing in distance order, what stops it and what happens on arrival,
// the bullet-camera shot (freeze ownership, homing, lifetime), struck objects that vanish, and bad launches.
#include "game/ballistics/PooledBullet.h"

#include <cmath>

#include "BallisticsFixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::Ref;

class PooledBulletTest : public BallisticsFixture {};

struct DecayCase {
    const char* name;
    float decay;
    float minDamage;
    // Empty leaves the bullet's own damageDecayFactor in force; a value goes to a second launch
    // and replaces it for that flight.
    std::optional<float> overrideDecay;
    bool secondZoneOnFirst;          // the first enemy has a second zone right behind the first
    // order and damage run in parallel: damage[i] belongs to order[i]. Zones whose share falls
    // below minDamage are left out of both, though they still show flesh.
    std::vector<std::string> order;  // zones damaged, in order
    std::vector<float> damage;       // what each of them took
};

class DamageDecay : public PooledBulletTest, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(DamageDecay, IsFixedAtLaunchPerStruckColliderAndLandsInDistanceOrder) {
    const DecayCase& c = GetParam();
    Pooler& pool = BulletPool();
    // Made out of order on purpose: the cast, not creation, decides the order.
    Target("C", 40.0f);
    Target("A", 20.0f);
    Target("B", 30.0f);
    // A is 0.3 m deep and ends at 20.15; this zone's face is at 20.31 - 0.15 = 20.16, so it is a
    // separate collider struck next.
    if (c.secondZoneOnFirst) Target("A back", 20.31f);

    const Ref<PooledBullet> bullet = Fire(pool, 100.0f, [&](PooledBullet& b) {
        b.damageDecayFactor = c.decay;
        b.minDamageToApply = c.minDamage;
    });
    // Fire has already launched the bullet, so this is a relaunch of a live one. It must replace
    // the earlier hit list: the count below stays at three instead of doubling.
    if (c.overrideDecay)
        bullet->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), 100.0f, std::nullopt, c.overrideDecay);
    ASSERT_TRUE(bullet);
    const std::size_t zones = c.secondZoneOnFirst ? 4u : 3u;
    ASSERT_EQ(bullet->PendingHits().size(), zones);
    EXPECT_TRUE(struck.empty()) << "nothing lands at launch";

    // The bullet covers 2 m per frame (120 m/s at 1/60 s), so 300 m take 150 frames.
    EXPECT_EQ(FlyUntilReturned(*bullet), 150) << "no stopping hit: returned at the end of its 300 m";
    EXPECT_EQ(struck, c.order);
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        const auto* zone = GameObject::Find(c.order[i])->GetComponent<StandInEnemyHitZone>();
        ASSERT_EQ(zone->hits().size(), 1u) << c.order[i];
        EXPECT_NEAR(zone->hits()[0].damage, c.damage[i], 1e-3f) << c.order[i];
        EXPECT_NEAR(zone->hits()[0].distanceToShooter, zone->hits()[0].hitPoint.z, 1e-3f);
        EXPECT_EQ(zone->hits()[0].bulletDirection, Vector3::Forward());
        EXPECT_FALSE(zone->hits()[0].isExplosiveDamage);
    }
    // Every struck zone shows flesh, damaged or not; nothing else shows an impact.
    ASSERT_EQ(spawner->impacts.size(), zones);
    for (const auto& impact : spawner->impacts) EXPECT_EQ(impact.surface, SurfaceType::EnemyFlesh);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageDecay,
    ::testing::Values(DecayCase{"Default", 0.8f, 1.0f, std::nullopt, false, {"A", "B", "C"}, {100.0f, 80.0f, 64.0f}},
                      DecayCase{"BelowMinimum", 0.5f, 50.0f, std::nullopt, false, {"A", "B"}, {100.0f, 50.0f}},
                      DecayCase{"OverrideNoDecay", 0.8f, 1.0f, 1.0f, false, {"A", "B", "C"}, {100.0f, 100.0f, 100.0f}},
                      DecayCase{"TwoZonesOfOneEnemyBothCount",
                                0.8f,
                                1.0f,
                                std::nullopt,
                                true,
                                {"A", "A back", "B", "C"},
                                {100.0f, 80.0f, 64.0f, 51.2f}}),
    [](const ::testing::TestParamInfo<DecayCase>& param) { return std::string(param.param.name); });

class Arrival : public PooledBulletTest, public ::testing::WithParamInterface<float> {};

// Frame by frame, a zone is struck exactly on the first frame the distance flown reaches it, never earlier,
// also in slow motion (a 0.1 time scale covers 12 m per second of real time).
TEST_P(Arrival, EachHitLandsWhenTheBulletReachesIt) {
    const float timeScale = GetParam();
    engine::Time::SetTimeScale(timeScale);
    Pooler& pool = BulletPool();
    auto& near = Target("Near", 30.0f);
    auto& far = Target("Far", 60.0f);
    Wall("Wall", 70.0f);
    const Ref<PooledBullet> bullet = Fire(pool);
    ASSERT_TRUE(bullet);
    const GameObject& tracer = *bullet->objectsToDisable;
    // Pending hits are in distance order, so 0 is Near (30 - 0.15 = 29.85) and 1 is Far (59.85).
    // Both are read before stepping, while the list is still complete.
    const float nearAt = bullet->PendingHits()[0].originalHit.distance;
    const float farAt = bullet->PendingHits()[1].originalHit.distance;
    EXPECT_NEAR(nearAt, 29.85f, 1e-3f);

    int frame = 0;
    int nearFrame = -1;
    // The wall's face at 69.5 m is reached in frame 35 at normal speed and frame 348 in slow
    // motion, so 2000 merely stops the loop if the bullet fails to return.
    while (!Returned(*bullet) && frame < 2000) {
        StepFrames(1);
        ++frame;
        if (Returned(*bullet)) break;
        const float flown = bullet->Travelled();
        EXPECT_EQ(!near.hits().empty(), flown >= nearAt) << "frame " << frame << " flown " << flown;
        EXPECT_EQ(!far.hits().empty(), flown >= farAt) << "frame " << frame << " flown " << flown;
        EXPECT_EQ(tracer.activeSelf(), near.hits().empty()) << "the tracer goes once it damaged someone";
        if (nearFrame < 0 && !near.hits().empty()) nearFrame = frame;
        // Reached in slow motion alone, since the normal flight ends by frame 35: 60 frames of 0.2
        // m make 12 m.
        if (frame == 60) {
            EXPECT_NEAR(flown, 120.0f * timeScale, 1e-2f);
        }
    }
    // Normal: 29.85 / 2 = 14.925, so frame 15. Slow motion: 29.85 / 0.2 = 149.25, so frame 150.
    // The small subtraction keeps rounding error from pushing a whole quotient up by one frame.
    EXPECT_EQ(nearFrame, static_cast<int>(std::ceil(29.85f / (2.0f * timeScale) - 1e-3f)));
    EXPECT_EQ(far.hits().size(), 1u);
    EXPECT_TRUE(Returned(*bullet)) << "the bullet ends at the wall";
    EXPECT_EQ(spawner->impacts.size(), 2u) << "flesh twice, and no wall impact after striking characters";

    // Reused, the bullet shows its tracer again.
    const Ref<PooledBullet> again = Fire(pool);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->objectsToDisable->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Arrival, ::testing::Values(1.0f, 0.1f),
                         [](const ::testing::TestParamInfo<float>& param) {
                             // Test names may hold letters and digits but no dot, so the scale is
                             // spelt out. Comparing floats with == is exact here because the value
                             // comes straight from the same literal.
                             return param.param == 1.0f ? std::string("Normal") : std::string("SlowMotion");
                         });

enum class Scene { MarkedWall, PlainWall, CharacterThenWall, Nothing, Explosive, SpentExplosive };

struct StopCase {
    const char* name;
    Scene scene;
    // Surfaces passed to the impact spawner, in order; a live explosive adds none, as the bullet
    // calls Blast on it instead.
    std::vector<SurfaceType> impacts;
    std::vector<std::string> struck;
    int alertsNearWall;
    // Final value of the barrel's counter, which includes the 1 preset for a spent one. Read only
    // where the scene has a barrel.
    int blasts;
};

class Stopping : public PooledBulletTest, public ::testing::WithParamInterface<StopCase> {};

// What stops the bullet, and what it does when it gets there. "Near" stands 5.4 m from the wall's face, "Far"
// 15 m from it, both off the line.
TEST_P(Stopping, DecidesTheEndOfTheFlight) {
    const StopCase& c = GetParam();
    Pooler& pool = BulletPool();
    SpyEnemy& near = Enemy("Near", 44.0f, 3.0f);
    SpyEnemy& far = Enemy("Far", 39.5f, 15.0f);
    SpyBlastable* barrel = nullptr;
    switch (c.scene) {
        case Scene::MarkedWall:
            Wall("Wall", 40.0f, SurfaceType::Metal);
            break;
        case Scene::PlainWall:
            Wall("Wall", 40.0f);
            break;
        case Scene::CharacterThenWall:
            Target("A", 20.0f);
            Wall("Wall", 40.0f);
            Target("Behind", 60.0f);
            break;
        case Scene::Nothing:
            break;
        case Scene::Explosive:
        case Scene::SpentExplosive:
            barrel = &Wall("Barrel", 40.0f, std::nullopt, engine::Layers::Blastable).AddComponent<SpyBlastable>();
            // One counted blast makes the spy's CanBlast return false, as onceOnly is set.
            if (c.scene == Scene::SpentExplosive) barrel->blasts = 1;
            Target("Behind", 55.0f);  // 11 m from "Near": out of a body hit's alert radius
            Wall("Wall", 60.0f);
            break;
    }
    const Ref<PooledBullet> bullet = Fire(pool);
    ASSERT_TRUE(bullet);
    EXPECT_GT(FlyUntilReturned(*bullet), 0);

    std::vector<SurfaceType> impacts;
    for (const auto& impact : spawner->impacts) impacts.push_back(impact.surface);
    EXPECT_EQ(impacts, c.impacts);
    EXPECT_EQ(struck, c.struck);
    EXPECT_EQ(static_cast<int>(near.alerts.size()), c.alertsNearWall);
    EXPECT_TRUE(far.alerts.empty());
    if (barrel != nullptr) {
        EXPECT_EQ(barrel->blasts, c.blasts);
        if (c.scene == Scene::Explosive) {
            EXPECT_TRUE(barrel->hadSpawner);
        }
    }
    if (!c.impacts.empty() && c.struck.empty()) {
        EXPECT_NEAR(spawner->impacts[0].point.z, 39.5f, 1e-3f);
    }
}

// Shows the rule by pairs: a wall with no struck character gives an impact and one alert, while
// the same wall after A gives neither. The live barrel stops the bullet, blasts once and alerts
// Near. The spent one is passed, so Behind is struck and the counter stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stopping,
    ::testing::Values(
        StopCase{"MarkedWall", Scene::MarkedWall, {SurfaceType::Metal}, {}, 1, 0},
        StopCase{"UnmarkedWallIsConcrete", Scene::PlainWall, {SurfaceType::Concrete}, {}, 1, 0},
        StopCase{"CharacterThenWallVanishesQuietly", Scene::CharacterThenWall, {SurfaceType::EnemyFlesh}, {"A"}, 0, 0},
        StopCase{"NothingOnTheLineShowsNothing", Scene::Nothing, {}, {}, 0, 0},
        StopCase{"ExplosiveStopsAndBlasts", Scene::Explosive, {}, {}, 1, 1},
        StopCase{"SpentExplosiveLetsItPass", Scene::SpentExplosive, {SurfaceType::EnemyFlesh}, {"Behind"}, 0, 1}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// A camera shot freezes the enemies on its line that nobody else froze (also beyond the wall), homes onto the
// live position of each struck part while feeding the camera, shows no wall impact, lives until maxLife, and
// lets go of exactly the enemies it froze.
TEST_F(PooledBulletTest, CameraShotFreezesItsOwnAndHomesOntoTheLivePart) {
    Pooler& pool = BulletPool();
    auto& camera = MakeObject("Bullet Camera").AddComponent<SpyBulletCamera>();
    SpyEnemy& first = Enemy("First", 20.0f);
    SpyEnemy& seated = Enemy("Seated", 40.0f);
    seated.paused = true;  // paused by its van, not by the bullet
    Wall("Wall", 60.0f);
    SpyEnemy& beyond = Enemy("Beyond", 70.0f);

    // The camera is set in tune, which Fire runs before the launch; it has to be there by then,
    // because the freezing below is checked with no frame stepped.
    const Ref<PooledBullet> bullet = Fire(pool, 100.0f, [&](PooledBullet& b) { b.cinematicBulletCams = &camera; });
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->IsCameraShot());
    EXPECT_TRUE(first.paused);
    EXPECT_TRUE(beyond.paused) << "enemies beyond the stopping hit are frozen too";
    // Counts calls rather than reading paused, since a redundant SetPaused(true) would leave the
    // flag looking right.
    EXPECT_EQ(seated.pauseCalls, 0) << "an enemy someone else paused is left alone";
    Vector3 firstPoint;
    ASSERT_TRUE(bullet->TryGetFirstEnemyPoint(firstPoint));
    EXPECT_NEAR(firstPoint.z, 19.85f, 1e-3f);

    // The struck part steps aside after the shot; the bullet follows it.
    GameObject::Find("First")->transform().SetPosition(Vector3{0.5f, 0.0f, 20.0f});
    ASSERT_TRUE(bullet->TryGetFirstEnemyPoint(firstPoint));
    EXPECT_NEAR(firstPoint.x, 0.5f, 1e-4f);
    const auto* firstZone = GameObject::Find("First Zone")->GetComponent<StandInEnemyHitZone>();
    // 60 frames are 1 s and up to 120 m of flight, enough to pass both zones and reach the wall at
    // 59.5.
    StepFrames(60);
    ASSERT_EQ(firstZone->hits().size(), 1u);
    EXPECT_NEAR(firstZone->hits()[0].hitPoint.x, 0.5f, 1e-4f) << "struck where the part is now";
    // Beyond was frozen but is not struck, as the wall comes first. Seated is struck although
    // somebody else paused it.
    EXPECT_EQ(struck, (std::vector<std::string>{"First Zone", "Seated Zone"}));
    EXPECT_EQ(camera.lookAts, (std::vector<std::string>{"First Zone", "Seated Zone"}));
    EXPECT_GT(camera.impacts.size(), 10u) << "the camera hears of the live point every frame while homing";

    EXPECT_FALSE(Returned(*bullet)) << "a camera bullet outlives its arrival";
    const int frames = FlyUntilReturned(*bullet);
    // 3 s are 180 frames, of which 60 have been stepped above; the tolerance of 1 takes up
    // rounding in the summed frame times.
    EXPECT_NEAR(frames, 120, 1) << "returned when its 3 s of life run out";
    EXPECT_EQ(spawner->impacts.size(), 2u) << "flesh only: no impact at the wall";
    EXPECT_FALSE(first.paused);
    EXPECT_FALSE(beyond.paused);
    EXPECT_TRUE(seated.paused) << "only its own freezes are lifted";
}

// A camera alone does not make a camera shot: with no character on the line the bullet leaves its
// impact on the wall and returns on arrival (29.5 m at 2 m per frame, so frame 15) rather than at
// the end of its life.
TEST_F(PooledBulletTest, CameraBulletThatStruckNobodyIsAPlainShot) {
    Pooler& pool = BulletPool();
    auto& camera = MakeObject("Bullet Camera").AddComponent<SpyBulletCamera>();
    Wall("Wall", 30.0f, SurfaceType::Wood);
    const Ref<PooledBullet> bullet = Fire(pool, 100.0f, [&](PooledBullet& b) { b.cinematicBulletCams = &camera; });
    ASSERT_TRUE(bullet);
    EXPECT_FALSE(bullet->IsCameraShot());
    Vector3 point;
    EXPECT_FALSE(bullet->TryGetFirstEnemyPoint(point));
    EXPECT_EQ(FlyUntilReturned(*bullet), 15);
    ASSERT_EQ(spawner->impacts.size(), 1u);
    EXPECT_EQ(spawner->impacts[0].surface, SurfaceType::Wood);
    EXPECT_TRUE(camera.impacts.empty());
}

TEST_F(PooledBulletTest, StruckZoneGoneBeforeArrivalIsStruckAtItsRecordedPoint) {
    Pooler& pool = BulletPool();
    auto& doomed = Target("Doomed", 30.0f);
    Wall("Wall", 50.0f);
    const Ref<PooledBullet> bullet = Fire(pool);
    ASSERT_TRUE(bullet);
    // Destroyed after the cast but before arrival, so the pending hit refers to a collider that is
    // gone and the point has to come from the recorded hit, 30 - 0.15 = 29.85.
    engine::DestroyImmediate(&doomed.gameObject());
    Vector3 point;
    ASSERT_TRUE(bullet->TryGetFirstEnemyPoint(point));
    EXPECT_NEAR(point.z, 29.85f, 1e-3f);

    EXPECT_GT(FlyUntilReturned(*bullet), 0);
    // The lost zone still counts as a struck character: its flesh impact is shown, and the wall at
    // 49.5 m adds none.
    ASSERT_EQ(spawner->impacts.size(), 1u);
    EXPECT_EQ(spawner->impacts[0].collider, "<gone>");
    EXPECT_NEAR(spawner->impacts[0].point.z, 29.85f, 1e-3f);
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u);
}

// A hit can end the level and return or even relaunch this very bullet from inside its own flight; the old
// flight then stops at once and the new one runs normally.
TEST_F(PooledBulletTest, AHitThatReturnsAndRelaunchesTheBulletEndsTheOldFlight) {
    Pooler& pool = BulletPool(1);
    auto& first = Target("A", 20.0f);
    Target("B", 40.0f);
    Wall("Wall", 60.0f);
    Ref<PooledBullet> bullet = Fire(pool);
    ASSERT_TRUE(bullet);
    bool relaunched = false;
    // Called while the bullet is still processing its flight. Without the relaunched flag, the
    // second flight's hit on A would relaunch again, and so on without end.
    first.OnDamaged.Subscribe([&](const StandInEnemyHitZone::RecordedHit&) {
        if (relaunched) return;
        relaunched = true;
        bullet->DespawnSelf();
        bullet = Fire(pool);  // the only copy: the same bullet, launched anew from the muzzle
    });
    // The reference is taken from the old Ref before the handler reassigns bullet. It stays right
    // because the pool of one hands out the same object again.
    ASSERT_GT(FlyUntilReturned(*bullet), 0);
    EXPECT_TRUE(relaunched);
    EXPECT_EQ(struck, (std::vector<std::string>{"A", "A", "B"})) << "the first flight never reached B";
    EXPECT_EQ(spawner->impacts.size(), 3u);
}

enum class BadLaunch { NotFiniteOrigin, ZeroDirection, NegativeDamage, BadOverrideDistance, BadAuthoredDecay };

struct BadCase {
    const char* name;
    BadLaunch launch;
    LogLevel level;
    const char* text;
    // Total over both shots, so 2 means that each launch still flew and struck, and 0 that neither
    // did damage.
    std::size_t damagedHits;  // hits the target records
};

class BadLaunches : public PooledBulletTest, public ::testing::WithParamInterface<BadCase> {};

// Fires the same bad launch twice to tell the two kinds of report apart: bad arguments are logged
// per launch, a bad authored value once. In both shots the bullet must find its way back to the
// pool, even when the launch was refused.
TEST_P(BadLaunches, AreReportedAndEndSafely) {
    const BadCase& c = GetParam();
    Pooler& pool = BulletPool();
    auto& target = Target("A", 20.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int shot = 0; shot < 2; ++shot) {
        PooledBullet* bullet = PooledBullet::SpawnFrom(pool, content::kPlainBulletTemplate, Vector3::Zero(),
                                                       engine::Quaternion::Identity());
        ASSERT_NE(bullet, nullptr);
        bullet->Init(&pool, spawner);
        switch (c.launch) {
            case BadLaunch::NotFiniteOrigin:
                bullet->LaunchPiercing(Vector3{nan, 0, 0}, Vector3::Forward(), 100);
                break;
            case BadLaunch::ZeroDirection:
                bullet->LaunchPiercing(Vector3::Zero(), Vector3::Zero(), 100);
                break;
            case BadLaunch::NegativeDamage:
                bullet->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), -5);
                break;
            case BadLaunch::BadOverrideDistance:
                bullet->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), 100, -1.0f);
                break;
            case BadLaunch::BadAuthoredDecay:
                bullet->damageDecayFactor = 1.5f;
                bullet->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), 100);
                break;
        }
        EXPECT_GT(FlyUntilReturned(*bullet), 0);
    }
    std::size_t reports = 0;
    for (const auto& record : logCapture.Records())
        reports += record.level == c.level && record.text.find(c.text) != std::string::npos;
    EXPECT_EQ(reports, c.launch == BadLaunch::BadAuthoredDecay ? 1u : 2u) << "authored values are reported once";
    EXPECT_EQ(target.hits().size(), c.damagedHits);
}

// Two outcomes: a bad origin, direction or damage leaves the target without a hit, while a bad
// override distance or authored decay is reported and the shot still strikes. The text column is a
// part of the message, found with a substring search.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLaunches,
    ::testing::Values(
        BadCase{"NotFiniteOrigin", BadLaunch::NotFiniteOrigin, LogLevel::Error, "launch refused", 0},
        BadCase{"ZeroDirection", BadLaunch::ZeroDirection, LogLevel::Warning, "zero direction", 0},
        BadCase{"NegativeDamage", BadLaunch::NegativeDamage, LogLevel::Warning, "negative damage", 0},
        BadCase{"BadOverrideDistance", BadLaunch::BadOverrideDistance, LogLevel::Error, "override distance", 2},
        BadCase{"BadAuthoredDecay", BadLaunch::BadAuthoredDecay, LogLevel::Warning, "damageDecayFactor 1.5", 2}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::testing
