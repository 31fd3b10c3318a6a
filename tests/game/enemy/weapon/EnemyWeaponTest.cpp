// Enemy weapon and bullets: bursts of N bullets at the rifle, the firing flag on every way a burst ends, the
// shooter's own body left out of its bullets' sweeps, pooled bullets returned once, the pool found late.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/CombatFixture.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/damage/TacEnemyHitbox.h"
#include "game/enemy/weapon/IEnemyBulletTarget.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"
#include "game/enemy/weapon/TacEnemyWeapon.h"
#include "game/level/GameplayHandler.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/health/WeaponHealthSystem.h"
#include "game/services/AudioTestKit.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// How long a burst of n bullets keeps the weapon busy at 60 frames a second: each wait ends at the first frame
// that reaches it, so the 0.5 s wind-up takes 30 frames and each 0.125 s spacing 8.
float BurstSeconds(int bullets) {
    return static_cast<float>(30 + 8 * bullets) * kFrame;
}

// A scene with a level, the bullet pool, a rifle 20 m ahead of an armed enemy aiming perfectly, 1 damage a bullet.
class EnemyWeaponTest : public CombatFixture {
protected:
    void SetUp() override {
        level = BuildLevel(2);
        pool = &BuildPool();
        rifle = BuildRifle({0.0f, 1.4f, 20.0f}, 1000.0f, level.handler);
        enemy = BuildEnemy({.withWeapon = true});
        weapon = enemy.weapon;
        weapon->inaccuracyAngle = 0.0f;
        weapon->bulletDamage = 1.0f;
        StepSeconds(0.1f);
    }
    engine::Transform& Target() const { return rifle.controller->transform(); }
    float RifleDamage() const { return 1000.0f - rifle.health->GetCurrentHealth(); }
    std::size_t Shots() { return ClipStarts(*engineInstance, "EnemyShoot"); }
    // Steps until the burst is over (at most `limit` s); returns the seconds it took.
    float RunOutBurst(float limit = 3.0f) {
        float elapsed = 0.0f;
        while (weapon->IsFiring() && elapsed < limit) {
            StepSeconds(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }

    LevelParts level;
    TacEnemyBulletPool* pool = nullptr;
    RifleParts rifle;
    EnemyParts enemy;
    TacEnemyWeapon* weapon = nullptr;
};

TEST_F(EnemyWeaponTest, ABurstFiresItsCountOfBulletsAtTheRifle) {
    struct Case {
        int min, max;
        int low, high;  // bullets expected
    };
    const Case cases[] = {{1, 1, 1, 1}, {4, 4, 4, 4}, {3, 7, 3, 7}, {5, 2, 5, 5}, {-2, -1, 0, 0}};
    EXPECT_FALSE(level.healthGroup->activeSelf());  // hidden at level start
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        weapon->minBulletsPerBurst = c.min;
        weapon->maxBulletsPerBurst = c.max;
        const float damageBefore = RifleDamage();
        const std::size_t shotsBefore = Shots();
        weapon->StartBurstAt(&Target());
        EXPECT_TRUE(weapon->IsFiring());
        EXPECT_TRUE(enemy.enemy->IsWeaponBusy());
        const float busy = RunOutBurst();
        StepSeconds(1.0f);  // the last bullet flies 20 m

        const int fired = static_cast<int>(Shots() - shotsBefore);
        EXPECT_GE(fired, c.low);
        EXPECT_LE(fired, c.high);
        EXPECT_FLOAT_EQ(RifleDamage() - damageBefore, static_cast<float>(fired));  // every one struck
        // Busy for the wind-up and one spacing per bullet (0.125 s at 8 shots/s).
        EXPECT_NEAR(busy, BurstSeconds(fired), 1.5f * kFrame);
        EXPECT_FALSE(enemy.enemy->IsWeaponBusy());
    }
    EXPECT_TRUE(level.healthGroup->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Apply Player Damage Here..."));
    EXPECT_EQ(pool->availableCount(), pool->totalCount());  // every bullet went home
}

TEST_F(EnemyWeaponTest, ANewBurstReplacesTheRunningOne) {
    weapon->minBulletsPerBurst = weapon->maxBulletsPerBurst = 5;
    weapon->StartBurstAt(&Target());
    StepSeconds(0.6f);
    const std::size_t firstShots = Shots();
    weapon->StartBurstAt(&Target());
    EXPECT_TRUE(weapon->IsFiring());
    StepSeconds(0.7f);  // past the end of the first burst: the second is still winding through
    EXPECT_TRUE(weapon->IsFiring());
    const float rest = RunOutBurst();
    EXPECT_NEAR(0.7f + rest, BurstSeconds(5), 1.5f * kFrame);
    EXPECT_EQ(Shots() - firstShots, 5u);
}

TEST_F(EnemyWeaponTest, NoBulletLeavesOnceThePlayerIsDeadButTheBurstRunsItsCourse) {
    weapon->minBulletsPerBurst = weapon->maxBulletsPerBurst = 3;
    ASSERT_TRUE(level.handler->SetPlayerIsDead());
    const std::size_t idle = pool->availableCount();
    weapon->StartBurstAt(&Target());
    EXPECT_NEAR(RunOutBurst(), BurstSeconds(3), 1.5f * kFrame);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(pool->availableCount(), idle);
}

TEST_F(EnemyWeaponTest, WithoutTargetFirePointOrPoolThereIsNoBurst) {
    weapon->StartBurstAt(nullptr);
    EXPECT_FALSE(weapon->IsFiring());
    auto muzzle = weapon->firePoint;
    weapon->firePoint.Reset();
    weapon->StartBurstAt(&Target());
    EXPECT_FALSE(weapon->IsFiring());
    weapon->firePoint = muzzle;
    engine::DestroyImmediate(&pool->gameObject());
    weapon->StartBurstAt(&Target());
    EXPECT_FALSE(weapon->IsFiring());
}

TEST_F(EnemyWeaponTest, AWeaponMadeBeforeThePoolFindsItWhenABurstStarts) {
    engine::DestroyImmediate(&pool->gameObject());
    EnemyParts early = BuildEnemy({.name = "Early", .position = {2.0f, 0.0f, 0.0f}, .withWeapon = true});
    EXPECT_FALSE(early.weapon->bulletPool);
    TacEnemyBulletPool& late = BuildPool(3);
    early.weapon->inaccuracyAngle = 0.0f;
    early.weapon->minBulletsPerBurst = early.weapon->maxBulletsPerBurst = 2;
    early.weapon->StartBurstAt(&Target());
    EXPECT_TRUE(early.weapon->IsFiring());
    StepSeconds(1.5f);
    EXPECT_EQ(early.weapon->bulletPool.Get(), &late);
    EXPECT_EQ(Shots(), 2u);
}

TEST_F(EnemyWeaponTest, TheShooterNeverStopsItsOwnBulletsButOthersDo) {
    // The muzzle sits behind the shooter's own chest, so every bullet starts inside or behind its body.
    EnemyParts shooter = BuildEnemy(
        {.name = "Shooter", .position = {5.0f, 0.0f, 0.0f}, .withWeapon = true, .muzzle = {0.0f, 1.3f, -0.5f}});
    RifleParts ahead = BuildRifle({5.0f, 1.3f, 20.0f}, 100.0f, level.handler);
    EnemyParts bystander = BuildEnemy({.name = "Bystander", .position = {5.0f, 0.0f, 10.0f}});
    StepSeconds(0.1f);
    shooter.weapon->inaccuracyAngle = 0.0f;
    shooter.weapon->minBulletsPerBurst = shooter.weapon->maxBulletsPerBurst = 1;

    // Another enemy in the line stops the bullet: a plain miss, and enemies do not hurt each other.
    shooter.weapon->StartBurstAt(&ahead.controller->transform());
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(ahead.health->GetCurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(bystander.health->CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(shooter.health->CurrentHealth(), 100.0f);

    // With the line clear, the bullet passes through the shooter's own body and reaches the rifle.
    bystander.root->transform().SetPosition({-10.0f, 0.0f, 10.0f});
    shooter.weapon->StartBurstAt(&ahead.controller->transform());
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(ahead.health->GetCurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(shooter.health->CurrentHealth(), 100.0f);
}

// A friendly character's health, as the bullet sees it.
class FriendlyStub final : public engine::Behaviour, public IEnemyBulletTarget {
public:
    FriendlyStub() : Behaviour(engine::FrameHooks::None) {}
    void TakeDamage(float damage) override { taken += damage; }
    float taken = 0.0f;
};

TEST_F(EnemyWeaponTest, OnlyTheRifleAndFriendlyCharactersTakeBulletDamage) {
    auto place = [](const char* name, Vector3 at, bool tagged) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(
            engine::GameObjectDef{.name = name, .localPosition = at, .tag = tagged ? "Player" : "Untagged"});
        object.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
        return object;
    };
    FriendlyStub& friendly = place("Friendly", {20.0f, 1.0f, 10.0f}, true).AddComponent<FriendlyStub>();
    FriendlyStub& untagged = place("Untagged Friendly", {30.0f, 1.0f, 10.0f}, false).AddComponent<FriendlyStub>();
    place("Tagged Crate", {40.0f, 1.0f, 10.0f}, true);
    auto fireAt = [this](Vector3 target) {
        TacEnemyBullet* bullet = pool->GetBullet();
        const Vector3 from = target - Vector3{0.0f, 0.0f, 10.0f};
        bullet->transform().SetPosition(from);
        bullet->Fire(target - from, 55.0f, 7.0f, 4.0f, engine::Ref<engine::GameObject>());
        return bullet;
    };
    fireAt({20.0f, 1.0f, 10.0f});
    fireAt({30.0f, 1.0f, 10.0f});
    fireAt({40.0f, 1.0f, 10.0f});
    TacEnemyBullet* atRifle = fireAt(Target().position());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(friendly.taken, 7.0f);
    EXPECT_FLOAT_EQ(untagged.taken, 0.0f);
    EXPECT_FLOAT_EQ(RifleDamage(), 7.0f);
    EXPECT_FALSE(atRifle->hitCollider->enabled());  // off once it struck the rifle
    EXPECT_EQ(CountLines(log, LogLevel::Info, "Apply Player Damage Here..."), 4u);
    EXPECT_EQ(pool->availableCount(), pool->totalCount());
}

TEST_F(EnemyWeaponTest, ABulletReturnedTwiceIsQueuedOnceAndAMissReturnsAfterItsLifetime) {
    TacEnemyBulletPool& small = BuildPool(2);
    EXPECT_EQ(TacEnemyBulletPool::Instance.Get(), &small);  // the last pool made
    TacEnemyBullet* first = small.GetBullet();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().activeSelf());
    small.ReturnBullet(first);
    small.ReturnBullet(first);
    first->ReturnToPool();
    small.ReturnBullet(nullptr);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(small.availableCount(), 2u);
    TacEnemyBullet* a = small.GetBullet();
    TacEnemyBullet* b = small.GetBullet();
    EXPECT_NE(a, b);
    EXPECT_EQ(small.availableCount(), 0u);
    TacEnemyBullet* c = small.GetBullet();  // grows by one
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(small.totalCount(), 3u);

    // Into empty sky: back in the pool once its lifetime is over, not before.
    c->transform().SetPosition({0.0f, 50.0f, 0.0f});
    c->Fire(Vector3::Up(), 55.0f, 1.0f, 2.0f, engine::Ref<engine::GameObject>());
    StepSeconds(1.9f);
    EXPECT_TRUE(c->gameObject().activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(c->gameObject().activeSelf());
    // a and b, handed out but never fired, had no lifetime and went home at their first frame.
    EXPECT_EQ(small.availableCount(), 3u);
}

// Every way a burst can end leaves the weapon idle, so the combat state never waits for ever.
struct InterruptCase {
    const char* name;
    void (*interrupt)(EnemyParts& enemy, RifleParts& rifle);
    float settle;  // s allowed for the burst to notice
};

class EnemyWeaponInterruptTest : public EnemyWeaponTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(EnemyWeaponInterruptTest, ClearsTheFiringFlag) {
    const InterruptCase& c = GetParam();
    weapon->minBulletsPerBurst = weapon->maxBulletsPerBurst = 5;
    weapon->StartBurstAt(&Target());
    StepSeconds(0.6f);  // wind-up over, the first bullet out
    ASSERT_TRUE(weapon->IsFiring());
    const std::size_t shots = Shots();
    EXPECT_GE(shots, 1u);

    c.interrupt(enemy, rifle);
    StepSeconds(c.settle);
    EXPECT_FALSE(weapon->IsFiring());
    EXPECT_FALSE(enemy.enemy->IsWeaponBusy());
    StepSeconds(1.0f);
    EXPECT_EQ(Shots(), shots);  // nothing more was fired
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EnemyWeaponInterruptTest,
    ::testing::Values(
        InterruptCase{"Stopped", [](EnemyParts& e, RifleParts&) { e.weapon->StopFiring(); }, 0.0f},
        InterruptCase{
            "Died",
            [](EnemyParts& e, RifleParts&) {
                e.Zone(EnemyBodyPart::Head).ApplyDamage(500.0f, Vector3::Zero(), Vector3::Forward(), 20.0f, false);
            },
            0.0f},
        InterruptCase{"Paused", [](EnemyParts& e, RifleParts&) { e.enemy->SetPaused(true); }, 0.0f},
        InterruptCase{"TargetGone", [](EnemyParts&, RifleParts& r) { engine::Destroy(r.root); }, 0.2f},
        InterruptCase{"Deactivated", [](EnemyParts& e, RifleParts&) { e.root->SetActive(false); }, 0.0f},
        InterruptCase{"WeaponDisabled", [](EnemyParts& e, RifleParts&) { e.weapon->SetEnabled(false); }, 0.0f}),
    CaseName<InterruptCase>);

}  // namespace
}  // namespace game::testing
