// Fire control: which releases fire and with which bullet, as a table of scenes on the aim line; the bullet
// camera's start; the rotation of the bullet-camera variants through the saved index.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "content/bullets/BulletContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ballistics/PooledBullet.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/encounter/EnemyRoot.h"
#include "game/level/GameplayHandler.h"
#include "game/rifle/RifleFixture.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperFireController.h"
#include "game/state/DataSaver.h"

namespace game::rifle_test {
namespace {

// These strings must stay above kFireCases. Objects in one source file are initialised in order of
// definition, and the table copies both names while it is being built.
const std::string kPlain(content::kPlainBulletTemplate);
const std::string kFirstCamera(content::kBulletCameraTemplates[0]);

// The defaults describe a refused shot, so a row with just a name and a scene expects no bullet,
// no double kill and an enemy count that goes unchecked.
struct FireCase {
    const char* name = "";
    // Takes the fixture as an argument because the table is built before any fixture exists.
    std::function<void(RifleFixture&)> scene = {};
    bool lastEnemy = false;  // the encounter reports its last enemy
    bool fires = false;
    int enemyCount = 0;
    bool doubleKill = false;
    std::string bullet = {};     // template fired ("" when refused)
    const char* logs = nullptr;  // a line the shot must log
};

class FireControlTest : public RifleFixture, public ::testing::WithParamInterface<FireCase> {
protected:
    // Spawned while the fixture is constructed, so the rifle already exists when the row's scene
    // places its objects.
    RifleParts rifle = SpawnRifle();
};

TEST_P(FireControlTest, ReleaseFiresOnlyAtEnemiesAndPicksTheBullet) {
    const FireCase& c = GetParam();
    c.scene(*this);
    if (c.lastEnemy) rifle.fire->lastEnemyQuery = [] { return true; };
    // The readings below are taken after the scene is set and the scope is up, so that any
    // difference found later comes from TryFire alone.
    RaiseScopeFully();
    const float cooldownBefore = rifle.fire->nextFireTime();
    // A refused row names no bullet, so the plain pool is counted instead and must come out
    // unchanged.
    const int idleBefore = pool->IdleCount(c.bullet.empty() ? kPlain : c.bullet);
    const std::string labelBefore = AmmoLabel();

    const bool fired = rifle.fire->TryFire();

    EXPECT_EQ(fired, c.fires);
    // Checked for refusals too: a double kill flagged before the launch failed would show up here.
    EXPECT_EQ(handler->doingDoubleKill, c.doubleKill);
    if (!c.fires) {
        EXPECT_EQ(rifle.fire->ammoInMag(), 1) << "a refusal leaves ammunition, cooldown and display alone";
        EXPECT_EQ(rifle.fire->nextFireTime(), cooldownBefore);
        EXPECT_EQ(AmmoLabel(), labelBefore);
        EXPECT_EQ(pool->IdleCount(kPlain), idleBefore);
        return;
    }
    EXPECT_EQ(rifle.fire->lastEnemyCount(), c.enemyCount);
    EXPECT_EQ(rifle.fire->lastBulletTemplate(), c.bullet);
    EXPECT_EQ(pool->IdleCount(c.bullet), idleBefore - 1) << "the bullet came from the pool";
    if (c.logs != nullptr) {
        EXPECT_TRUE(log.Contains(c.logs)) << c.logs;
    }
}

// Enemy zones are 0.3 m deep on the aim line; health 100 dies from one kar98 shot.
const FireCase kFireCases[] = {
    {"EmptyScenery", [](RifleFixture& f) { f.Wall("Wall", 40.0f); }},
    {"EnemyThreeMetresFromTheAimPoint",
     [](RifleFixture& f) {
         // This row and the next differ in the enemy's offset from the aim line: at 3.5 the shot
         // at the wall is refused, at 1.2 it fires.
         f.Wall("Wall", 40.0f);
         f.Enemy("Far", 39.0f, 3.5f);
     }},
    {"EnemyOneMetreFromTheAimPoint",
     [](RifleFixture& f) {
         f.Wall("Wall", 40.0f);
         // The shot is allowed although the enemy count stays 0, since the wall, not the enemy, is
         // what the aim line meets.
         f.Enemy("Near", 39.0f, 1.2f);
     },
     false, true, 0, false, kPlain, "Cover blocked enemy count at: Wall"},
    {"ExplosiveWithNoEnemyNear", [](RifleFixture& f) { f.Explosive("Barrel", 30.0f); }, false, true, 0, false, kPlain},
    {"SpentExplosive", [](RifleFixture& f) { f.Explosive("Barrel", 30.0f).canBlast = false; }},
    {"OneEnemyWithoutEncounter", [](RifleFixture& f) { f.Filmable(f.Enemy("Guard", 50.0f)); }, false, true, 1, false,
     kPlain, "Visible Enemy Hits (no cover): 1"},
    {"TwoEnemiesInLine",
     [](RifleFixture& f) {
         // Filming is allowed on the front enemy alone, which is enough for a camera bullet. It is
         // the first variant because no index has been saved yet.
         f.Filmable(f.Enemy("Front", 50.0f));
         f.Enemy("Back", 55.0f);
     },
     false, true, 2, true, kFirstCamera, "Visible Enemy Hits (no cover): 2"},
    {"TwoInLineNotFilmable",
     [](RifleFixture& f) {
         // Without a filmable enemy the double kill still counts, but the bullet falls back to the
         // plain one.
         f.Enemy("Front", 50.0f);
         f.Enemy("Back", 55.0f);
     },
     false, true, 2, true, kPlain},
    {"CrateBetweenTwoEnemies",
     [](RifleFixture& f) {
         f.Filmable(f.Enemy("Front", 50.0f));
         // Cover ends the count: the enemy at 50 is counted before the crate at 52, the one at 55
         // is not, so there is no double kill.
         f.Crate("Crate", 52.0f);
         f.Enemy("Back", 55.0f);
     },
     false, true, 1, false, kPlain, "Cover blocked enemy count at: Crate"},
    {"TwoZonesOfOneEnemyCountOnce",
     [](RifleFixture& f) {
         engine::GameObjectDef def;
         def.name = "Soldier";
         engine::GameObject& root = engine::GameObject::Create(def);
         // Both zones lie on the aim line, but they share this root and so count as one enemy.
         // Counted by zone, the row would give 2 and a double kill.
         root.AddComponent<EnemyRoot>();
         f.Enemy("Chest", 50.0f).transform().SetParent(&root.transform());
         f.Enemy("Back Plate", 50.5f).transform().SetParent(&root.transform());
     },
     false, true, 1, false, kPlain},
    {"TwoInLineWithNoCameraBulletLeft",
     [](RifleFixture& f) {
         f.Filmable(f.Enemy("Front", 50.0f));
         f.Enemy("Back", 55.0f);
         // Empties the camera pool, parking the copies far below the aim line. The chosen camera
         // bullet is then unavailable, and the shot is refused rather than fired with a plain one.
         for (int i = 0; i < content::kBulletCameraPoolSize; ++i)
             PooledBullet::SpawnFrom(*f.pool, kFirstCamera, {0.0f, -50.0f, 0.0f}, engine::Quaternion::Identity());
     }},  // refused, and no double kill without a launched bullet
    {"LastEnemyKillableInClearView", [](RifleFixture& f) { f.Filmable(f.Enemy("Boss", 80.0f)); }, true, true, 1, false,
     kFirstCamera},
    {"LastEnemySurvivesTheShot", [](RifleFixture& f) { f.Filmable(f.Enemy("Boss", 80.0f, 0.0f, 500.0f)); }, true, true,
     1, false, kPlain},
    {"LastEnemyRefusesTheCamera", [](RifleFixture& f) { f.Filmable(f.Enemy("Boss", 80.0f)).allow = false; }, true, true,
     1, false, kPlain},
    {"LastEnemyBehindCover",
     [](RifleFixture& f) {
         // The crate stands one metre in front of the boss, so even a last, filmable enemy gets no
         // camera and is not counted, yet the shot still leaves.
         f.Crate("Sandbag", 49.0f);
         f.Filmable(f.Enemy("Boss", 50.0f));
     },
     true, true, 0, false, kPlain, "Cinematic blocked by cover: Sandbag"},
};

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Scenes, FireControlTest, ::testing::ValuesIn(kFireCases),
                         [](const ::testing::TestParamInfo<FireCase>& param) { return std::string(param.param.name); });

class BulletCameraTest : public RifleFixture {};

TEST_F(BulletCameraTest, ACameraShotStartsTheCameraAtTheFirstEnemyAndHidesThePauseButton) {
    const RifleParts rifle = SpawnRifle();
    // With a single variant in the list the rotation can land on nothing else, so the shot must
    // use the spy's template.
    rifle.fire->cinematicBulletTemplates = {std::string(kSpyCameraBullet)};
    Filmable(Enemy("Front", 50.0f));
    Enemy("Back", 55.0f);
    // Shown first, so that finding it hidden after the shot proves the shot hid it.
    pauseButton->SetActive(true);
    RaiseScopeFully();

    ASSERT_TRUE(rifle.fire->TryFire());
    EXPECT_TRUE(rifle.fire->lastShotWasCameraShot());
    EXPECT_TRUE(handler->doingCinematic);
    EXPECT_TRUE(handler->doingDoubleKill);
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_TRUE(rifle.scope->GunBarrel->activeSelf());

    // The spy camera is on the copy that was just handed out.
    const engine::GameObject* copy = engine::GameObject::Find(kSpyCameraBullet);  // idle copies are inactive
    ASSERT_NE(copy, nullptr);
    const auto* spy = copy->GetComponent<SpyBulletCamera>();
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(spy->resets, 1);
    EXPECT_EQ(spy->starts, 1);
    EXPECT_TRUE(spy->hadBrain);
    EXPECT_FALSE(spy->hadBullet) << "the sequence starts without a bullet";
    EXPECT_NEAR(spy->start.z, rifle.fire->firePoint->position().z, 1e-4f);
    // The zone is 0.3 deep and centred at 50, so its near face is at 50 - 0.15 = 49.85.
    EXPECT_NEAR(spy->target.z, 50.0f - 0.15f, 1e-3f) << "the front face of the first enemy";
}

TEST_F(BulletCameraTest, NoShotLeavesWhileACameraShotIsInProgress) {
    const RifleParts rifle = SpawnRifle();
    Enemy("Target", 50.0f);
    RaiseScopeFully();
    // Set by hand with a valid target in view, so the flag is the one reason for the refusal. Once
    // it is cleared, the same round fires.
    handler->doingCinematic = true;
    EXPECT_FALSE(rifle.fire->TryFire()) << "a second camera would tie with the first and clear its flag";
    handler->doingCinematic = false;
    EXPECT_TRUE(rifle.fire->TryFire());
}

TEST_F(BulletCameraTest, VariantsRotateFromShotToShotAndAcrossRuns) {
    RifleParts rifle = SpawnRifle();
    SniperFireController& fire = *rifle.fire;
    // Each call saves the index it returns, so three variants give 0, 1, 2 and wrap to 0. That
    // last 0 is what the next rifle continues from.
    for (int expected : {0, 1, 2, 0}) EXPECT_EQ(fire.GetNextCinematicBulletIndex(), expected);
    engine::DestroyImmediate(rifle.root);
    rifle = SpawnRifle();  // the saved index outlives the rifle
    EXPECT_EQ(rifle.fire->GetNextCinematicBulletIndex(), 1);

    struct Case {
        int stored;
        int next;
    };
    // The expected index is stored + 1 modulo 3, kept non-negative: -5 gives -4, which wraps to 2,
    // and 7 gives 8, which wraps to 2. INT_MAX is here because adding 1 to it as an int would
    // overflow.
    for (const Case& c : {Case{-1, 0}, Case{2, 0}, Case{-5, 2}, Case{7, 2}, Case{INT_MAX, 2}, Case{INT_MIN, 2}}) {
        DataSaver::SetLastCinematicBulletIndex(c.stored);
        const int next = rifle.fire->GetNextCinematicBulletIndex();
        EXPECT_EQ(next, c.next) << "stored " << c.stored;
        // The wrapped index is written back, so a stored value out of range is replaced after one
        // call.
        EXPECT_EQ(DataSaver::GetLastCinematicBulletIndex(), next) << "stored " << c.stored;
    }

    // An empty list leaves nothing to take a remainder by. The call returns 0, which is then not a
    // valid position in the list, and the stored 4 stays.
    rifle.fire->cinematicBulletTemplates.clear();
    DataSaver::SetLastCinematicBulletIndex(4);
    EXPECT_EQ(rifle.fire->GetNextCinematicBulletIndex(), 0);
    EXPECT_EQ(DataSaver::GetLastCinematicBulletIndex(), 4) << "without variants nothing is saved";
}

}  // namespace
}  // namespace game::rifle_test
