// The encounter as a level plays it: parts and waves in order, each death counted once, the completion 2 s after
// the last death through the level's outcome authority, and what a bad configuration does.

#include <functional>
#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/encounter/EncounterFixture.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/encounter/TacSpawnPointRegistry.h"
#include "game/encounter/TacVanReference.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using testing::EncounterFixture;

std::shared_ptr<TacEnemyEncounterConfig> Config(std::vector<std::optional<EncounterPart>> parts) {
    auto config = std::make_shared<TacEnemyEncounterConfig>();
    config->parts = std::move(parts);
    return config;
}

// A van of one seat that drives when told and finishes when the test says so.
class FakeVan final : public engine::Component, public ITacVanDropController {
public:
    engine::Ref<engine::Transform> seat;
    engine::Ref<TacEnemy> seated;
    std::vector<engine::Vector3> path;
    std::function<void()> onFinished;

    std::size_t PassengerSlotCount() const override { return 1; }
    engine::Transform* SeatAnchor(std::size_t index) const override { return index == 0 ? seat.Get() : nullptr; }
    bool TryAssignPassengerToSlot(TacEnemy& enemy, int slotIndex) override {
        if (slotIndex != 0 || seated) return false;
        seated = enemy;
        return true;
    }
    bool TryAssignPassengerToFirstFreeSlot(TacEnemy& enemy, int& slotIndex) override {
        slotIndex = 0;
        return TryAssignPassengerToSlot(enemy, 0);
    }
    void StartDriveAndDropSequence(std::vector<engine::Vector3> points, std::function<void()> finished) override {
        path = std::move(points);
        onFinished = std::move(finished);
    }
};

constexpr const char* kTestVan = "Test Van";

void RegisterTestVan() {
    engine::Templates::Register(
        {kTestVan, false, [](engine::GameObject& root) {
             auto& van = root.AddComponent<FakeVan>();
             van.seat = engine::GameObject::Create(
                            {.name = "Seat", .parent = &root.transform(), .localPosition = {0.0f, 1.0f, 0.0f}})
                            .transform();
             root.AddComponent<TacVanReference>().van = engine::Ref<ITacVanDropController>(&van);
         }});
}

const std::vector<testing::Point> kPoints = {{"A", {0.0f, 0.0f, 20.0f}},
                                             {"B", {5.0f, 0.0f, 20.0f}},
                                             {"C", {-5.0f, 0.0f, 40.0f}},
                                             {"Centre", {0.0f, 0.0f, 60.0f}}};

// Three parts, the middle one a wave: each part starts only when the last enemy of the one before has died, at
// its own points; the incoming alert shows for the later parts only; the level completes 2 s after the last
// death, once, and saves the progress.
TEST_F(EncounterFixture, PartsAndWavesPlayInOrderAndTheLevelCompletesTwoSecondsAfterTheLastDeath) {
    BuildLevel(Config({Part("Gate", {Single("A"), Single("B")}), Part("Yard", {}, {Wave("Centre", 3)}),
                       Part("Boss", {Single("C")})}),
               kPoints);
    engine.Step(2);
    ASSERT_TRUE(spawner->IsEncounterStarted());
    EXPECT_EQ(handler->EnemyEncounterSpawner(), spawner);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 0);
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Spawning Part 1 - Gate"), 1u);
    std::vector<TacEnemy*> gate = Alive();
    ASSERT_EQ(gate.size(), 2u);
    EXPECT_EQ(spawner->EnemiesLeft(), 2 + 3 + 1) << "the living and those of the parts to come";
    EXPECT_EQ(gate[0]->transform().position(), (engine::Vector3{0.0f, 0.0f, 20.0f}));
    EXPECT_EQ(gate[1]->transform().position(), (engine::Vector3{5.0f, 0.0f, 20.0f}));
    EXPECT_EQ(gate[0]->PlayerTarget(), levels->allLvlsPlayerSpawnLocation[0].Get());
    StepSeconds(2.0f);
    EXPECT_FALSE(incomingPanel->activeSelf());

    Kill(*gate[0]);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 0);
    EXPECT_TRUE(spawner->IsLastEnemyInEncounter() == false);
    EXPECT_EQ(spawner->EnemiesLeft(), 5);
    Kill(*gate[1]);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 1);
    std::vector<TacEnemy*> yard = Alive();
    ASSERT_EQ(yard.size(), 3u);
    EXPECT_EQ(spawner->EnemiesLeft(), 4);
    for (std::size_t i = 0; i < yard.size(); ++i) {
        const engine::Vector3 p = yard[i]->transform().position();
        EXPECT_LE(engine::Vector3::Distance(p, {0.0f, 0.0f, 60.0f}), 6.0f + 1e-4f);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(engine::Vector3::Distance(p, yard[j]->transform().position()), 1.75f);
    }
    StepSeconds(1.6f);
    EXPECT_TRUE(incomingPanel->activeSelf());

    for (TacEnemy* enemy : yard) Kill(*enemy);
    ASSERT_EQ(spawner->GetCurrentPartIndex(), 2);
    ASSERT_EQ(Alive().size(), 1u);
    EXPECT_TRUE(spawner->IsLastEnemyInEncounter());
    EXPECT_EQ(Alive()[0]->transform().position(), (engine::Vector3{-5.0f, 0.0f, 40.0f}));

    EXPECT_EQ(spawner->EnemiesLeft(), 1);
    Kill(*Alive()[0]);
    EXPECT_TRUE(spawner->IsEncounterComplete());
    EXPECT_EQ(spawner->EnemiesLeft(), 0);
    EXPECT_TRUE(levels->IsWon());
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Encounter complete."), 1u);
    StepSeconds(1.9f);
    EXPECT_FALSE(levels->IsLevelCompleted());
    EXPECT_FALSE(completePanel->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(levels->IsLevelCompleted());
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 3);

    // Nothing more: no part after the completion, no second completion.
    spawner->SpawnNextPart();
    StepSeconds(3.0f);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 3);
    EXPECT_TRUE(Alive().empty());
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Encounter complete."), 1u);
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 3);
}

// A death reaches the spawner once, and only for an enemy it still counts.
TEST_F(EncounterFixture, DeathsAreCountedOnce) {
    BuildLevel(Config({Part("One", {Single("A"), Single("B")}), Part("Two", {Single("C")})}), kPoints);
    engine.Step(2);
    std::vector<TacEnemy*> first = Alive();
    ASSERT_EQ(first.size(), 2u);

    Kill(*first[0]);
    spawner->HandleEnemyDied(first[0]);  // a repeated report of the same death
    Kill(*first[0]);                     // and a hit on the body
    EXPECT_EQ(spawner->GetAliveEnemyCount(), 1);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 0);

    Kill(*first[1]);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 1);
    spawner->HandleEnemyDied(first[1]);
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 1);
    EXPECT_EQ(spawner->GetAliveEnemyCount(), 1);
    EXPECT_FALSE(spawner->IsEncounterComplete());
}

// The escape asks for the first living enemy: a first entry destroyed while others live hides nobody.
TEST_F(EncounterFixture, FirstAliveEnemyPassesOverADestroyedFirstEntry) {
    BuildLevel(Config({Part("One", {Single("A"), Single("B")})}), kPoints);
    engine.Step(2);
    std::vector<TacEnemy*> alive = Alive();
    ASSERT_EQ(alive.size(), 2u);
    TacEnemy* second = alive[1];
    engine::DestroyImmediate(&alive[0]->gameObject());
    EXPECT_EQ(spawner->GetFirstAliveEnemy(), second);
    Kill(*second);
    EXPECT_EQ(spawner->GetFirstAliveEnemy(), nullptr);
}

// A forced SpawnNextPart drops the enemies of the part in play: they stay in the level, but their deaths are
// no longer subscribed and no longer advance the encounter.
TEST_F(EncounterFixture, ForcedNextPartDropsAndUnsubscribesTheEnemiesInPlay) {
    BuildLevel(Config({Part("One", {Single("A"), Single("B")}), Part("Two", {Single("C")})}), kPoints);
    engine.Step(2);
    std::vector<TacEnemy*> dropped = Alive();
    ASSERT_EQ(dropped.size(), 2u);
    const std::size_t ownSubscribers = dropped[0]->GetComponent<TacEnemyHealth>()->OnDied.subscriberCount() - 1;

    spawner->SpawnNextPart();
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 1);
    ASSERT_EQ(Alive().size(), 1u);
    TacEnemy* counted = Alive()[0];
    for (TacEnemy* enemy : dropped) {
        EXPECT_TRUE(enemy->isActiveAndEnabled());
        EXPECT_EQ(enemy->GetComponent<TacEnemyHealth>()->OnDied.subscriberCount(), ownSubscribers);
    }

    for (TacEnemy* enemy : dropped) Kill(*enemy);
    EXPECT_EQ(Alive(), std::vector<TacEnemy*>{counted});
    EXPECT_FALSE(spawner->IsEncounterComplete());
    Kill(*counted);
    EXPECT_TRUE(spawner->IsEncounterComplete());
}

// The outcome authority decides: a level that failed first is never completed by the encounter; a failure
// after the last death (during the 2 s wait) is refused, and the completion follows.
TEST_F(EncounterFixture, NeverCompletesAfterAFailureAndAFailureCannotFollowTheLastDeath) {
    BuildLevel(Config({Part("Only", {Single("A")})}), kPoints);
    engine.Step(2);
    ASSERT_EQ(Alive().size(), 1u);
    ASSERT_TRUE(levels->FailLevel());
    Kill(*Alive()[0]);
    StepSeconds(3.0f);
    EXPECT_FALSE(spawner->IsEncounterComplete());
    EXPECT_EQ(LogCount("Encounter complete."), 0u);
    EXPECT_FALSE(levels->IsLevelCompleted());
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 2);
    spawner->SpawnNextPart();  // ended: nothing more
    EXPECT_TRUE(Alive().empty());
}

// Once the level's outcome is decided (lost, or won another way) no part follows: neither the last death of the
// part in play nor a forced SpawnNextPart brings the next part's enemies in.
class DecidedOutcome : public EncounterFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DecidedOutcome, NoPartFollowsIt) {
    const bool failed = GetParam();
    BuildLevel(Config({Part("One", {Single("A")}), Part("Two", {Single("C")})}), kPoints);
    engine.Step(2);
    ASSERT_EQ(Alive().size(), 1u);
    ASSERT_TRUE(failed ? levels->FailLevel() : levels->CompleteCurrentLevel());
    Kill(*Alive()[0]);
    spawner->SpawnNextPart();
    StepSeconds(3.0f);
    EXPECT_TRUE(Alive().empty());
    EXPECT_EQ(LogCount("Spawning Part 2"), 0u);
    EXPECT_FALSE(spawner->IsEncounterComplete());
}
INSTANTIATE_TEST_SUITE_P(LostOrWon, DecidedOutcome, ::testing::Bool());

TEST_F(EncounterFixture, TheRifleDestroyedDuringTheWaitDoesNotUndoTheWin) {
    BuildLevel(Config({Part("Only", {Single("A")})}), kPoints);
    engine.Step(2);
    Kill(*Alive()[0]);
    StepSeconds(1.0f);
    EXPECT_FALSE(handler->SetPlayerIsDead());
    EXPECT_FALSE(levels->FailLevel());
    StepSeconds(1.1f);
    EXPECT_TRUE(levels->IsLevelCompleted());
    EXPECT_FALSE(levels->IsLevelFailed());
    EXPECT_TRUE(completePanel->activeSelf());
}

// Configuration gaps are logged and skipped; the encounter goes on with what remains and still completes.
TEST_F(EncounterFixture, BadEntriesAreLoggedAndSkippedAndAnEmptyEncounterStillCompletes) {
    SingleSpawnData noTemplate = Single("A");
    noTemplate.enemyPrefab = "";
    WaveSpawnData zero = Wave("Centre", 0);
    BuildLevel(Config({std::nullopt,
                       Part("Broken", {noTemplate, Single(""), Single("Nowhere"), std::nullopt},
                            {zero, Wave("Nowhere", 2), Wave("", 1)}),
                       Part("Empty", {})}),
               kPoints);
    engine.Step(2);
    for (const char* text : {
             "TacEnemyEncounterSpawner: Part at index 0 is null. Skipping.",
             "TacEnemyEncounterSpawner: Single spawn 0 in part 'Broken' has no enemy prefab.",
             "TacEnemyEncounterSpawner: Single spawn 1 in part 'Broken' has empty spawnPointId.",
             "TacEnemyEncounterSpawner: Spawn point ID 'Nowhere' not found for part 'Broken'.",
             "TacEnemyEncounterSpawner: Wave spawn 0 in part 'Broken' has count <= 0.",
             "TacEnemyEncounterSpawner: Wave center point ID 'Nowhere' not found for part 'Broken'.",
             "TacEnemyEncounterSpawner: Wave spawn 2 in part 'Broken' has empty centerPointId.",
             "TacEnemyEncounterSpawner: Part 'Broken' spawned no valid enemies. Moving to next part.",
             "TacEnemyEncounterSpawner: Part 'Empty' spawned no valid enemies. Moving to next part.",
             "TacEnemyEncounterSpawner: Encounter complete.",
         })
        EXPECT_EQ(LogCount(text), 1u) << text;
    StepSeconds(2.1f);
    EXPECT_TRUE(levels->IsLevelCompleted());
}

// A missing configuration or registry stops the encounter before it starts, whichever way it is asked to.
TEST_F(EncounterFixture, MissingConfigurationOrRegistryLogsAndStartsNothing) {
    BuildLevel(nullptr, kPoints);
    engine.Step(2);
    spawner->SpawnNextPart();
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Encounter Config is missing."), 2u);
    EXPECT_FALSE(spawner->IsEncounterStarted());
    EXPECT_FALSE(spawner->IsLastEnemyInEncounter());
    EXPECT_EQ(spawner->GetFirstAliveEnemy(), nullptr);

    spawner->encounterConfig = Config({Part("One", {Single("A")})});
    spawner->spawnPointRegistry = nullptr;
    spawner->StartEncounter();
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Spawn Point Registry is missing."), 1u);
    spawner->spawnPointRegistry = registry;
    spawner->encounterConfig = Config({});
    spawner->StartEncounter();
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Encounter Config has no parts."), 1u);
    StepSeconds(3.0f);
    EXPECT_FALSE(spawner->IsEncounterStarted());
    EXPECT_FALSE(levels->IsLevelCompleted());
}

// A wave that cannot keep its spacing spawns fewer enemies, with one warning per missing enemy numbered from 1.
TEST_F(EncounterFixture, CrowdedWaveSpawnsFewerWithAWarningPerMissingEnemy) {
    BuildLevel(Config({Part("Tight", {}, {Wave("Centre", 5, 0.5f, 3.0f)})}), kPoints);
    engine.Step(2);
    EXPECT_EQ(Alive().size(), 1u);
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Could not find valid wave position for enemy " +
                           std::to_string(k) + "/5 in part 'Tight'."),
                  1u);
    EXPECT_EQ(LogCount("Could not find valid wave position for enemy 1/5"), 0u);
}

TEST_F(EncounterFixture, DuplicateSpawnPointIdKeepsTheFirstWithOneWarning) {
    std::vector<testing::Point> points = kPoints;
    points.push_back({"A", {50.0f, 0.0f, 0.0f}});
    BuildLevel(Config({Part("One", {Single("A")})}), points);
    engine.Step(2);
    EXPECT_EQ(LogCount("Duplicate spawn point ID found: A"), 1u);
    ASSERT_EQ(Alive().size(), 1u);
    EXPECT_EQ(Alive()[0]->transform().position(), (engine::Vector3{0.0f, 0.0f, 20.0f}));
}

// The mass alarm: once per encounter, never on global level 1, never on a double-kill set-up, and not for the
// enemies of later parts.
TEST_F(EncounterFixture, MassAlarmIsRaisedOnceAndSparesDoubleKillEnemies) {
    BuildLevel(Config({Part("One", {Single("A"), Single("B", true)}), Part("Two", {Single("C")})}), kPoints);
    engine.Step(2);
    std::vector<TacEnemy*> first = Alive();
    ASSERT_EQ(first.size(), 2u);
    spawner->TriggerAlertOnAllEnemies();
    EXPECT_TRUE(spawner->AlertTriggereOnAllEnemiesOnce());
    EXPECT_TRUE(first[0]->HasBeenAlertedOnce());
    EXPECT_FALSE(first[1]->HasBeenAlertedOnce());

    for (TacEnemy* enemy : first) Kill(*enemy);
    ASSERT_EQ(Alive().size(), 1u);
    spawner->TriggerAlertOnAllEnemies();
    EXPECT_FALSE(Alive()[0]->HasBeenAlertedOnce());
}

TEST_F(EncounterFixture, MassAlarmNeverOnGlobalLevelOne) {
    BuildLevel(Config({Part("One", {Single("A"), Single("B")})}), kPoints, 1);
    engine.Step(2);
    ASSERT_EQ(levels->GlobalLevel(), 1);
    spawner->TriggerAlertOnAllEnemies();
    EXPECT_FALSE(spawner->AlertTriggereOnAllEnemiesOnce());
    for (TacEnemy* enemy : Alive()) EXPECT_FALSE(enemy->HasBeenAlertedOnce());
}

// A van part: the passengers spawn paused in the seat, one that finds no free seat is destroyed and never
// counts, and the part is still spawning (deaths do not advance it) until the van reports its end.
TEST_F(EncounterFixture, VanPassengersCountOnlyWhenSeatedAndThePartWaitsForTheVan) {
    RegisterTestVan();
    EncounterPart vanPart = Part("Convoy", {});
    VanDropSpawnData drop;
    drop.vanPrefab = kTestVan;
    drop.startPointId = "A";
    drop.stopPointId = "C";
    drop.pathPointIds = {"B", "", "Nowhere"};
    for (int i = 0; i < 2; ++i) drop.passengers.emplace_back(EnemyVanPassengerData{.enemyPrefab = testing::kTestEnemy});
    vanPart.vanDrops.emplace_back(drop);
    BuildLevel(Config({Part("Lookout", {Single("A")}), vanPart}), kPoints);
    engine.Step(2);
    Kill(*Alive()[0]);

    ASSERT_TRUE(spawner->IsSpawningPart());
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Van path point ID 'Nowhere' not found."), 1u);
    EXPECT_EQ(LogCount("Could not assign passenger"), 1u);
    ASSERT_EQ(Alive().size(), 1u);
    TacEnemy* passenger = Alive()[0];
    EXPECT_TRUE(passenger->IsPaused());
    EXPECT_EQ(passenger->transform().position(), (engine::Vector3{0.0f, 1.0f, 20.0f}));

    engine::GameObject* vanObject = engine::GameObject::Find(kTestVan);
    ASSERT_NE(vanObject, nullptr);
    FakeVan* van = vanObject->GetComponent<FakeVan>();
    EXPECT_EQ(van->seated.Get(), passenger);
    EXPECT_EQ(van->path, (std::vector<engine::Vector3>{{5.0f, 0.0f, 20.0f}, {-5.0f, 0.0f, 40.0f}}));
    StepSeconds(5.0f);
    EXPECT_TRUE(spawner->IsSpawningPart());
    EXPECT_EQ(Alive().size(), 1u);  // the unseated passenger is gone for good

    Kill(*passenger);  // shot in the van: the part has not finished spawning, so nothing advances yet
    EXPECT_EQ(spawner->GetCurrentPartIndex(), 1);
    van->onFinished();
    engine.Step(2);
    EXPECT_FALSE(spawner->IsSpawningPart());
    EXPECT_EQ(LogCount("TacEnemyEncounterSpawner: Part 'Convoy' spawned no valid enemies. Moving to next part."), 1u);
    EXPECT_TRUE(spawner->IsEncounterComplete());
}

}  // namespace
}  // namespace game
