// Raising and spreading the alarm: recursively through neighbours, once per enemy, counted in enemies rather
// than colliders, re-spread while the alerted enemy moves, and from impacts and damage.

#include <vector>

#include "engine/core/Transform.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacEnemy.h"

namespace game::enemy_tests {
namespace {

TEST_F(EnemyWorld, AlarmSpreadsThroughAChainOfNeighboursAndReachesEachEnemyOnce) {
    // 4 m apart with a 6 m search: each enemy reaches only the next one, so the far end hears it only through
    // the neighbours' own first alarms. The last one stands alone, out of reach of everybody.
    std::vector<TacEnemy*> chain;
    for (int i = 0; i < 4; ++i)
        chain.push_back(&MakeEnemy({.name = "Chain " + std::to_string(i), .position = {-12.0f + 4.0f * i, 0, 0}}));
    TacEnemy& loner = MakeEnemy({.name = "Loner", .position = {10, 0, 10}});
    Step();

    chain[0]->TriggerAlertState();
    for (TacEnemy* enemy : chain) EXPECT_EQ(StateName(*enemy), "Alert") << enemy->name();
    EXPECT_EQ(StateName(loner), "Idle");
    EXPECT_EQ(LogCount("Enemy entered Alert State"), 4u);

    // Every later alarm, from any source, is ignored: an enemy is alerted at most once in its life.
    for (TacEnemy* enemy : chain) {
        enemy->ForceAlertState();
        enemy->TriggerAlertFromWorldPoint(enemy->transform().position());
    }
    EXPECT_EQ(LogCount("Enemy entered Alert State"), 4u);
}

TEST_F(EnemyWorld, NeighbourSearchCountsEnemiesNotTheirColliders) {
    // Room for two neighbours, while every enemy carries a capsule and a dozen hit zones on the searched
    // layer: neither the searcher's own colliders nor the nearest neighbour's may take the second one's slot.
    alert->alertBufferSize = 2;
    TacEnemy& searcher = MakeEnemy({.name = "Searcher", .hitZones = 12});
    alert = std::make_shared<TacEnemyAlertConfig>();
    alert->canSpreadAlert = false;  // the neighbours do not pass it on, so only the searcher's search counts
    TacEnemy& nearest = MakeEnemy({.name = "Nearest", .position = {1.0f, 0, 0}, .hitZones = 12});
    TacEnemy& second = MakeEnemy({.name = "Second", .position = {0, 0, 5.0f}, .hitZones = 12});
    TacEnemy& third = MakeEnemy({.name = "Third", .position = {0, 0, -5.5f}, .hitZones = 12});
    Step();

    searcher.TriggerAlertState();

    EXPECT_TRUE(nearest.HasBeenAlertedOnce());
    EXPECT_TRUE(second.HasBeenAlertedOnce());
    EXPECT_FALSE(third.HasBeenAlertedOnce()) << "two slots reach the two nearest enemies, not more";
}

TEST_F(EnemyWorld, AlertedEnemyThatMovesReAlertsTheEnemiesItPasses) {
    TacEnemy& runner = MakeEnemy({.name = "Runner", .position = {-10, 0, 0}});
    TacEnemy& bystander = MakeEnemy({.name = "Bystander", .position = {5, 0, 0}});
    Step();
    runner.TriggerAlertState();
    ASSERT_FALSE(bystander.HasBeenAlertedOnce()) << "15 m away: out of reach";

    // Standing still, the periodic check finds no movement and searches no more.
    StepSeconds(1.0f);
    EXPECT_FALSE(bystander.HasBeenAlertedOnce());

    // Once it has moved by more than the threshold into reach, the next check (every 0.25 s) spreads again.
    runner.transform().SetPosition({2, 0, 0});
    StepSeconds(alert->alertSpreadCheckInterval + 0.05f);
    EXPECT_TRUE(bystander.HasBeenAlertedOnce());
}

TEST_F(EnemyWorld, AlertAssetIsCorrectedInMemoryForEveryEnemySharingIt) {
    alert->alertBufferSize = 0;
    alert->alertSpreadCheckInterval = 0.0f;
    alert->alertSpreadMoveThreshold = -1.0f;
    MakeEnemy();
    EXPECT_EQ(alert->alertBufferSize, 1);
    EXPECT_FLOAT_EQ(alert->alertSpreadCheckInterval, 0.05f);
    EXPECT_FLOAT_EQ(alert->alertSpreadMoveThreshold, 0.05f);
}

TEST_F(EnemyWorld, ImpactsAlertWithinTheRadiusAndAskForTheMassAlert) {
    alert->canSpreadAlert = false;
    TacEnemy& enemy = MakeEnemy();
    int massAlerts = 0;
    enemy.onMassAlertRequested.Subscribe([&massAlerts](TacEnemy&) { ++massAlerts; });
    Step();

    const engine::Vector3 at = enemy.transform().position();
    enemy.TriggerAlertFromWorldPoint(at + engine::Vector3{0, 0, alert->alertRadius + 0.01f});
    EXPECT_FALSE(enemy.HasBeenAlertedOnce());
    EXPECT_EQ(massAlerts, 0);
    enemy.TriggerAlertFromWorldPoint(at + engine::Vector3{0, 0, alert->alertRadius});  // the edge counts
    EXPECT_TRUE(enemy.IsAlerted());
    EXPECT_EQ(massAlerts, 1);
}

TEST_F(EnemyWorld, DamageAlertsFirstSoAKillingShotStillRaisesTheAlarm) {
    TacEnemy& victim = MakeEnemy({.name = "Victim"});
    TacEnemy& neighbour = MakeEnemy({.name = "Neighbour", .position = {3, 0, 0}});
    int massAlerts = 0;
    victim.onMassAlertRequested.Subscribe([&massAlerts](TacEnemy&) { ++massAlerts; });
    Step();

    // The health raises damaged, then died, in one call.
    victim.HandleDamaged(EnemyBodyPart::Head, 1000.0f, {0, 1.6f, 0}, {0, 0, -1}, 40.0f, {});
    victim.OnDeath();

    EXPECT_TRUE(victim.HasBeenAlertedOnce());
    EXPECT_TRUE(victim.IsDead());
    EXPECT_EQ(massAlerts, 1);
    EXPECT_TRUE(neighbour.IsAlerted()) << "the victim's alarm spread before it died";
}

}  // namespace
}  // namespace game::enemy_tests
