/*
 * Builds a small level in code so that encounter tests can run the real spawner without level
 * files. The constructor registers a bare enemy under the name kTestEnemy; Single and Wave put
 * that name into spawn data, and Part groups the data for the config handed to BuildLevel.
 * BuildLevel then wires the level core, one layout, the spawn points and the spawner together. It
 * has to run before Alive or Kill is of use, since the spawner and its enemies come from there.
 */
#include "game/encounter/EncounterFixture.h"
#include "game/services/AudioTestKit.h"

#include <cmath>

#include "content/level/LevelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/context/SniperLevelConfig.h"
#include "game/encounter/EnemyRoot.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/encounter/TacEnemyReference.h"
#include "game/encounter/TacSpawnPoint.h"
#include "game/encounter/TacSpawnPointRegistry.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/MissionData.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/DataSaver.h"

namespace game::testing {

using engine::GameObject;

EncounterFixture::EncounterFixture() {
    engine::Log::SetStderrEnabled(false);
    testing::InstallTestAudio(engine);
    // The configs are made inside the builder, so each run gets its own default set and a test can
    // change one enemy's values without touching another's. The reference's enemy link comes last
    // because it needs the TacEnemy added above it.
    engine::Templates::Register({kTestEnemy, true, [](GameObject& root) {
                                     auto& reference = root.AddComponent<TacEnemyReference>();
                                     root.AddComponent<EnemyRoot>();
                                     auto& enemy = root.AddComponent<TacEnemy>();
                                     enemy.alertConfig = std::make_shared<TacEnemyAlertConfig>();
                                     enemy.coverConfig = std::make_shared<TacEnemyCoverConfig>();
                                     enemy.injuredConfig = std::make_shared<TacEnemyInjuredConfig>();
                                     enemy.patrolConfig = std::make_shared<TacEnemyPatrolConfig>();
                                     enemy.rollConfig = std::make_shared<TacEnemyRollConfig>();
                                     auto& health = root.AddComponent<TacEnemyHealth>();
                                     health.healthConfig = std::make_shared<TacEnemyHealthConfig>();
                                     reference.enemy = enemy;
                                 }});
}

EncounterFixture::~EncounterFixture() {
    // The constructor's switch is static and outlives the fixture, so it is turned back on for the
    // tests that follow.
    engine::Log::SetStderrEnabled(true);
}

void EncounterFixture::BuildLevel(std::shared_ptr<TacEnemyEncounterConfig> config, const std::vector<Point>& points,
                                  int level) {
    // The save is set before any object exists, so level code that reads it while starting up
    // finds the chosen level.
    DataSaver::SetCurrentMission(1);
    DataSaver::SetCurrentMissionLevel(level);
    engine::BuildScope scope;

    const content::LevelCore core = content::BuildLevelCore();
    handler = core.handler;
    levels = core.levels;
    panels = core.panels;
    completePanel = panels->MissionCompletePanel.Get();
    incomingPanel = panels->AlertIncomingEnemiesPanel.Get();

    // Created inactive, and no line here switches it on. The rifle spot, the spawn points and the
    // spawner hang below it and stay inactive with it.
    layout = &GameObject::Create(engine::GameObjectDef{.name = "Layout", .active = false});
    GameObject& spot = GameObject::Create(
        {.name = "Rifle Spot", .parent = &layout->transform(), .localPosition = {0.0f, 10.0f, -30.0f}});
    // These three lists get one entry each, so index 0 means this layout in all of them.
    levels->allLevelsConfig.push_back(std::make_shared<SniperLevelConfig>());
    levels->allLevels.emplace_back(*layout);
    levels->allLvlsPlayerSpawnLocation.emplace_back(spot.transform());
    auto mission = std::make_shared<MissionDataSO>();
    mission->missionNumber = 1;
    // Levels 1 to 10 have data, with level 7 at index 6; a level argument outside that range
    // matches no entry.
    for (int l = 1; l <= 10; ++l) {
        LevelData data;
        data.levelNumber = l;
        mission->levels.push_back(data);
    }
    levels->allMissionData.push_back(mission);

    GameObject& encounter = GameObject::Create({.name = "Encounter", .parent = &layout->transform()});
    registry = &encounter.AddComponent<TacSpawnPointRegistry>();
    for (const Point& p : points) {
        GameObject& object = GameObject::Create(
            {.name = "Spawn " + p.id, .parent = &encounter.transform(), .localPosition = p.position});
        auto& point = object.AddComponent<TacSpawnPoint>();
        point.spawnId = p.id;
        registry->spawnPoints.emplace_back(point);
    }
    GameObject& enemies = GameObject::Create({.name = "Enemies", .parent = &layout->transform()});
    spawner = &encounter.AddComponent<TacEnemyEncounterSpawner>();
    spawner->gameplayHandler = handler;
    // The config is shared, not copied: a test that kept its own pointer can still change what the
    // spawner reads.
    spawner->encounterConfig = std::move(config);
    spawner->spawnPointRegistry = registry;
    spawner->spawnedEnemiesParent = enemies.transform();
    spawner->playerTarget = spot.transform();
}

void EncounterFixture::StepSeconds(float seconds) {
    // Rounds to whole frames of 1/60 s: 0.33 s is 19.8, so 20 frames, while 0.008 s is 0.48 and
    // steps none.
    engine.Step(static_cast<int>(std::lround(seconds * 60.0f)));
}

void EncounterFixture::Kill(TacEnemy& enemy) {
    TacEnemyHealth* health = enemy.GetComponent<TacEnemyHealth>();
    // A failed ASSERT leaves only Kill, so the calling test carries on.
    ASSERT_NE(health, nullptr);
    health->ApplyDamage(10000.0f, EnemyBodyPart::Head, enemy.transform().position(), {0.0f, 0.0f, 1.0f}, 50.0f, {},
                        false);
    // Checked without a step in between, so death has to take effect within ApplyDamage itself.
    ASSERT_TRUE(health->IsDead());
}

std::vector<TacEnemy*> EncounterFixture::Alive() const {
    // A separate list, so a test can kill enemies while looping over it. The pointers are raw and
    // own nothing; ask again after stepping.
    std::vector<TacEnemy*> alive;
    for (const auto& enemy : spawner->AliveEnemies())
        if (enemy) alive.push_back(enemy.Get());
    return alive;
}

std::size_t EncounterFixture::LogCount(const std::string& fragment) const {
    std::size_t n = 0;
    // Counts records, not occurrences: a record holding the fragment twice adds one, and an empty
    // fragment matches every record.
    for (const engine::LogRecord& record : log.Records())
        if (record.text.find(fragment) != std::string::npos) ++n;
    return n;
}

SingleSpawnData EncounterFixture::Single(std::string pointId, bool doubleKill) {
    SingleSpawnData spawn;
    spawn.enemyPrefab = kTestEnemy;
    spawn.spawnPointId = std::move(pointId);
    spawn.isDoubleKillOriented = doubleKill;
    return spawn;
}

WaveSpawnData EncounterFixture::Wave(std::string centerId, int count, float radius, float spacing) {
    WaveSpawnData wave;
    wave.enemyPrefab = kTestEnemy;
    wave.centerPointId = std::move(centerId);
    wave.count = count;
    wave.radius = radius;
    // Nothing checks that the numbers fit: in a radius of 1 no two enemies can stand more than 2
    // apart, so a spacing of 3 cannot be met.
    wave.minDistanceBetweenEnemies = spacing;
    return wave;
}

EncounterPart EncounterFixture::Part(std::string name, std::vector<std::optional<SingleSpawnData>> singles,
                                     std::vector<std::optional<WaveSpawnData>> waves) {
    EncounterPart part;
    part.partName = std::move(name);
    // Empty optionals pass through as they are, so a test can include a blank entry.
    part.singleSpawns = std::move(singles);
    part.waveSpawns = std::move(waves);
    return part;
}

}  // namespace game::testing
