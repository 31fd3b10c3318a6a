// The pool: copies made once and inactive, handed out at a pose, never grown, returned once however often
// returned, destroyed copies skipped, foreign objects destroyed, one pool per scene, and a copy that is not a
// bullet sent back.
#include "game/ballistics/Pooler.h"

#include <set>

#include "BallisticsFixture.h"
#include "engine/core/Template.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Pool entries name their template by string, and the same name is the key for Spawn, IdleCount
// and HasPool. The expected warnings spell this template out as Player Bullet, so pointing the
// constant at another template means changing those texts too.
constexpr std::string_view kBullet = content::kPlainBulletTemplate;

class PoolerTest : public BallisticsFixture {};

// The addresses of the copies are gathered before the first Spawn, so each later spawn can be
// checked by identity: a copy made on demand would not be in the set.
TEST_F(PoolerTest, PreCreatesInactiveTaggedCopiesAndNeverGrows) {
    GameObject& container = MakeObject("Bullets");
    Pooler& pool = MakePool({Pooler::Pool{"bullets", std::string(kBullet), 3, &container.transform()}});
    EXPECT_EQ(Pooler::Instance.Get(), &pool);

    std::set<GameObject*> made;
    // Three is the size in the entry. The copies are children of the container because the entry
    // names it as their parent.
    ASSERT_EQ(container.transform().childCount(), 3u);
    for (engine::Transform* child : container.transform().children()) {
        GameObject& copy = child->gameObject();
        EXPECT_FALSE(copy.activeSelf()) << "pre-created copies wait inactive";
        ASSERT_NE(copy.GetComponent<PoolIdentity>(), nullptr);
        EXPECT_EQ(copy.GetComponent<PoolIdentity>()->key(), kBullet);
        EXPECT_TRUE(copy.GetComponent<PoolIdentity>()->idle());
        made.insert(&copy);
    }

    // A pose away from the origin and turned by 90 degrees, so a copy left at its default pose
    // would fail the checks below.
    const Vector3 muzzle{1.0f, 2.0f, 3.0f};
    const auto facing = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = pool.Spawn(kBullet, muzzle, facing);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(made.count(copy)) << "only pre-created copies are handed out";
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_FALSE(copy->GetComponent<PoolIdentity>()->idle());
        // Spawn was given no parent, so the copy leaves the container it was created under.
        EXPECT_EQ(copy->transform().parent(), nullptr);
        EXPECT_LT(Vector3::Distance(copy->transform().position(), muzzle), 1e-5f);
        EXPECT_LT(engine::Quaternion::Angle(copy->transform().rotation(), facing), 0.01f);
    }
    // The three copies are all out, so the fourth request gets null and a warning, not a new
    // object.
    EXPECT_EQ(pool.Spawn(kBullet, muzzle, facing), nullptr);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "Pool empty for Player Bullet. Increase pool size."));
    EXPECT_EQ(pool.IdleCount(kBullet), 0);
}

// A copy pushed twice would make the pool of two count three idle copies and let one object be
// handed to two callers. The first half checks the count, the second half checks the objects.
TEST_F(PoolerTest, ReturnsAreIdempotent) {
    Pooler& pool = BulletPool(2);
    GameObject& parent = MakeObject("Parent");
    GameObject* first = pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity(), &parent.transform());
    ASSERT_NE(first, nullptr);
    pool.Despawn(first);
    pool.Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &parent.transform()) << "a returned copy keeps its parent";
    EXPECT_EQ(pool.IdleCount(kBullet), 2) << "returned twice, returned once";

    // Draining the pool shows what the count cannot: the two copies are different objects, and no
    // third entry is left behind them.
    GameObject* a = pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity());
    GameObject* b = pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity());
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
}

TEST_F(PoolerTest, RefusedSpawnsLogAndGiveNothing) {
    Pooler& pool = BulletPool(2);
    // The next check counts messages of every level, so whatever was logged during set-up has to
    // go first.
    logCapture.Clear();
    EXPECT_EQ(pool.Spawn("", Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(logCapture.Count(), 0u) << "no template is not a configuration gap";

    // An unknown name, unlike an empty one, is reported.
    EXPECT_EQ(pool.Spawn("Rocket", Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "No pool configured for Rocket"));

    // A copy destroyed behind the pool's back is skipped, not reported as an empty pool.
    GameObject* top = pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity());
    ASSERT_NE(top, nullptr);
    // The copy goes back before it is destroyed, so the pool still lists it as idle when it dies.
    pool.Despawn(top);
    engine::DestroyImmediate(top);
    logCapture.Clear();
    // One of the two copies is gone. This call passes over it and gives the survivor without a
    // warning; the next call finds nothing left and does warn.
    EXPECT_NE(pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(logCapture.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "Pool empty for Player Bullet. Increase pool size."));
}

// A pool drained under load warns once per burst, then reports how many requests it refused once it can give
// again; the next time it runs dry is a new burst with its own warning.
TEST_F(PoolerTest, AnEmptyPoolWarnsOncePerBurstWithTheCount) {
    // With a single copy out, every further request is refused until it comes back.
    Pooler& pool = BulletPool(1);
    GameObject* only = pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity());
    ASSERT_NE(only, nullptr);
    logCapture.Clear();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(logCapture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "Pool empty for Player Bullet. Increase pool size."));
    // The refusals are counted although one warning was logged: 50 calls, 1 message, count 50.
    EXPECT_EQ(pool.RefusedInBurst(kBullet), 50);

    pool.Despawn(only);
    // The log is cleared after the return, so the message expected below must come from the next
    // successful Spawn and not from Despawn.
    logCapture.Clear();
    only = pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity());
    ASSERT_NE(only, nullptr);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "Pool empty for Player Bullet: 50 requests refused"));
    // Reporting the count also resets it, which is what lets the next refusal start a new burst.
    EXPECT_EQ(pool.RefusedInBurst(kBullet), 0);

    logCapture.Clear();
    EXPECT_EQ(pool.Spawn(kBullet, Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "Pool empty for Player Bullet. Increase pool size."));
}

TEST_F(PoolerTest, ObjectsFromNoPoolAreDestroyed) {
    Pooler& pool = BulletPool(1);
    // The reference can be asked whether its object still lives; a plain pointer would dangle
    // after the destruction.
    const engine::Ref<GameObject> stranger(&MakeObject("Stranger"));
    pool.Despawn(stranger.Get());
    pool.Despawn(nullptr);
    // The destruction may be deferred, so a frame is stepped before looking.
    StepFrames(1);
    EXPECT_FALSE(stranger.IsAlive());
    // Neither the stranger nor the null was put among the idle copies.
    EXPECT_EQ(pool.IdleCount(kBullet), 1);
}

TEST_F(PoolerTest, SharedTemplatesShareOneStackAndASecondPoolRemovesItself) {
    // Entries with the same template add up: 2 + 3 = 5. The entry without a template contributes
    // nothing, although it asks for 5.
    Pooler& pool = MakePool({Pooler::Pool{"a", std::string(kBullet), 2, {}},
                             Pooler::Pool{"b", std::string(kBullet), 3, {}}, Pooler::Pool{"empty", "", 5, {}}});
    EXPECT_EQ(pool.IdleCount(kBullet), 5);

    // The second pool's 4 copies must not reach the first one's count, and the instance must stay
    // with the first even before the second is gone.
    const engine::Ref<Pooler> second(&MakePool({Pooler::Pool{"c", std::string(kBullet), 4, {}}}, "Second Pool"));
    EXPECT_EQ(Pooler::Instance.Get(), &pool);
    StepFrames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(pool.IdleCount(kBullet), 5);
}

TEST_F(PoolerTest, BadEntriesAreReportedAndSkipped) {
    // The two bad entries end differently: an unknown template leaves no key at all, while a
    // negative size leaves a known key with zero copies.
    Pooler& pool = MakePool(
        {Pooler::Pool{"ghost", "No Such Template", 2, {}}, Pooler::Pool{"negative", std::string(kBullet), -1, {}}});
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "No Such Template"));
    EXPECT_TRUE(logCapture.Contains(LogLevel::Warning, "Pooler: pool 'negative' asks for -1 copies"));
    EXPECT_FALSE(pool.HasPool("No Such Template"));
    EXPECT_TRUE(pool.HasPool(kBullet));
    EXPECT_EQ(pool.IdleCount(kBullet), 0);
}

TEST_F(PoolerTest, ASpawnedCopyWithoutABulletGoesBackToThePool) {
    // Nothing is put on this template, so its copies carry no PooledBullet.
    engine::Templates::Register(engine::Template{"Not A Bullet", true, {}});
    Pooler& pool = MakePool({Pooler::Pool{"odd", "Not A Bullet", 1, {}}});
    logCapture.Clear();
    // SpawnFrom has to take a copy out before it can find the component missing, so on failure it
    // must hand the copy back. With a pool of one, a lost copy would show at once as a count of 0.
    EXPECT_EQ(PooledBullet::SpawnFrom(pool, "Not A Bullet", Vector3::Zero(), engine::Quaternion::Identity()), nullptr);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "template 'Not A Bullet' has no PooledBullet"));
    EXPECT_EQ(pool.IdleCount("Not A Bullet"), 1);
    GameObject* again = pool.Spawn("Not A Bullet", Vector3::Zero(), engine::Quaternion::Identity());
    ASSERT_NE(again, nullptr) << "the copy was returned, not lost";
}

}  // namespace
}  // namespace game::testing
