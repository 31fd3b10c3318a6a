// Each layout's encounter played on one of its maps, as the game builds it: the map's and the layout's scenery,
// the encounter built from its file, the navigation baked when the level shows the layout. The enemies stand on
// the mesh, take cover when alarmed and shoot from there, and the level completes once every part has been shot
// down.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/level/EnvironmentBuilder.h"
#include "content/level/LevelContentData.h"
#include "content/level/LevelKit.h"
#include "engine/animation/AnimationSubsystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/context/SniperLevelConfig.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/MissionData.h"
#include "game/services/AudioTestKit.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using engine::GameObject;
using engine::GameObjectDef;

// One row of the test table: a layout and the map it is played on. The name serves only as the
// test's suffix.
struct LayoutCase {
    const char* name;
    const char* layout;  // under levels/layouts/
    const char* map;     // under levels/maps/
};

// Plays a complete level built from the asset files for one layout and map pair. The constructor
// prepares the subsystems and templates, Build assembles the level and fills the pointers below,
// and the test then drives everything by stepping frames. Build has to run first, because the
// pointers are null until then.
class LayoutEncounter : public ::testing::TestWithParam<LayoutCase> {
protected:
    LayoutEncounter() {
        engine::Log::SetStderrEnabled(false);
        engine.AddSubsystem<engine::PhysicsWorld>();
        engine.AddSubsystem<engine::NavigationSystem>();
        testing::InstallTestAudio(engine);
        engine::AnimationSubsystem::Of(engine);
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        content::RegisterEnemyContent();
        // A rifle template with a single empty child named Rig. Build refers to it by name, so it
        // is registered here first; enemies are killed through their health, so no rifle has to
        // fire.
        engine::Templates::Register({"Bare Rifle", true, [](GameObject& root) {
                                         GameObject::Create({.name = "Rig", .parent = &root.transform()});
                                     }});
    }
    ~LayoutEncounter() override { engine::Log::SetStderrEnabled(true); }

    void Build(const LayoutCase& c) {
        // The progress is set before any part of the level is built, so the level starts from
        // mission 1, level 2.
        DataSaver::SetCurrentMission(1);
        DataSaver::SetCurrentMissionLevel(2);  // past the first level, so the mass alarm is live
        engine::BuildScope scope;
        auto map = engine::Assets::Load<content::MapData>(std::string("levels/maps/") + c.map);
        // Map props get no parent and stand on their own, while the layout's props further down
        // become its children and are shown or hidden with it.
        for (const content::PropData& prop : map->environment) content::BuildProp(prop, nullptr);

        const content::LevelCore core = content::BuildLevelCore({.weapons = {{"kar98", "Bare Rifle"}}});
        handler = core.handler;
        levels = core.levels;
        complete = core.panels->MissionCompletePanel.Get();

        const std::string layoutFile = std::string("levels/layouts/") + c.layout;
        auto data = engine::Assets::Load<content::LevelLayoutData>(layoutFile);
        // Created inactive, and nothing in Build activates it. The scenery, rifle spot and
        // encounter are therefore all in place before the level shows the layout.
        GameObject& layout = GameObject::Create(GameObjectDef{.name = data->name, .active = false});
        for (const content::PropData& prop : data->props) content::BuildProp(prop, &layout.transform());
        // The pose is local to the layout. This one transform is used twice: it is handed to the
        // encounter builder and listed as the player's spawn location.
        GameObject& spot = GameObject::Create(GameObjectDef{.name = "Rifle Spot",
                                                            .parent = &layout.transform(),
                                                            .localPosition = data->rifleSpot.position,
                                                            .localRotation = data->rifleSpot.rotation});
        spawner = content::BuildLayoutEncounter(layout, layoutFile, &spot.transform());
        // These three lists run in parallel: the layout's config, object and spawn location must
        // sit at the same index, here 0.
        levels->allLevelsConfig.push_back(std::make_shared<SniperLevelConfig>());
        levels->allLevels.emplace_back(layout);
        levels->allLvlsPlayerSpawnLocation.emplace_back(spot.transform());
        auto mission = std::make_shared<MissionDataSO>();
        mission->missionNumber = 1;
        // Levels 1 to 10 all get an entry, so both the current level 2 and the one after it exist
        // in the mission.
        for (int l = 1; l <= 10; ++l) {
            LevelData level;
            level.levelNumber = l;
            mission->levels.push_back(level);
        }
        levels->allMissionData.push_back(mission);
    }

    // Returns a copy in the spawner's order, leaving out references whose enemy has been
    // destroyed.
    std::vector<TacEnemy*> Alive() const {
        std::vector<TacEnemy*> alive;
        for (const auto& enemy : spawner->AliveEnemies())
            if (enemy) alive.push_back(enemy.Get());
        return alive;
    }
    // 60 steps make one second. Rounding matters: 2.1f * 60.0f lands just under 126, and a plain
    // cast would run 125 steps.
    void StepSeconds(float seconds) { engine.Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::LogCapture log;
    engine::Engine engine;
    GameplayHandler* handler = nullptr;
    GameplayLevelHandler* levels = nullptr;
    GameObject* complete = nullptr;
    TacEnemyEncounterSpawner* spawner = nullptr;
};

TEST_P(LayoutEncounter, EnemiesStandOnTheMeshFightFromCoverAndTheLevelCompletes) {
    Build(GetParam());
    ASSERT_NE(spawner, nullptr);
    engine.Step(3);
    ASSERT_TRUE(spawner->IsEncounterStarted());
    std::vector<TacEnemy*> first = Alive();
    ASSERT_FALSE(first.empty());
    // An agent off the baked mesh could not walk to cover, so a badly placed spawn point shows up
    // here, with the enemy's name.
    for (TacEnemy* enemy : first) {
        ASSERT_NE(enemy->NavMeshAgentComponent(), nullptr);
        EXPECT_TRUE(enemy->NavMeshAgentComponent()->isOnNavMesh()) << enemy->name();
    }

    // The alarm: every enemy of the first part runs for a free cover it can reach (picked at random, so maybe
    // the farthest) and gets there.
    spawner->TriggerAlertOnAllEnemies();
    // The mass alarm passes over the double-kill guards of an escape level: they are alerted by their own hits.
    for (TacEnemy* enemy : first)
        if (enemy->IsDoubleKillOriented()) enemy->TriggerAlertState();
    // Holding a cover point is not enough, the enemy must also stand at it. Height is ignored: an
    // offset of (0.3, 1.0, 0.3) measures about 0.42 m and counts as in cover.
    auto inCover = [](const TacEnemy& enemy) {
        const TacCoverPoint* cover = enemy.OccupiedCoverPoint();
        if (cover == nullptr) return false;
        const engine::Vector3 offset = cover->Position() - enemy.transform().position();
        return std::hypot(offset.x, offset.z) < 0.5f;
    };
    // Waits at most 60 * 0.5 = 30 s and stops as soon as all of them are in cover at the same
    // check.
    for (int step = 0; step < 60 && !std::all_of(first.begin(), first.end(), [&](TacEnemy* e) { return inCover(*e); });
         ++step)
        StepSeconds(0.5f);
    // Checked again one by one, so that a timeout names the enemies that did not arrive.
    for (TacEnemy* enemy : first) EXPECT_TRUE(inCover(*enemy)) << enemy->name();

    // From cover they fight: bursts at the rifle spot, with bullets from the layout's pool that clear the cover.
    TacEnemyBulletPool* pool = TacEnemyBulletPool::Instance.Get();
    ASSERT_NE(pool, nullptr);
    float farthest = 0.0f;  // m flown by the longest bullet so far
    // Samples every 0.1 s for at most 8 s. Distance is flight time times speed, so 0.3 s at 40 m/s
    // would count as 12 m; inactive pooled bullets are not in flight and are passed over.
    for (int step = 0; step < 80 && farthest < 10.0f; ++step) {
        StepSeconds(0.1f);
        for (const auto& bullet : pool->allBullets())
            if (bullet && bullet->gameObject().activeSelf())
                farthest = std::max(farthest, bullet->timer() * bullet->speed());
    }
    // A bullet stopped by the shooter's own cover would end well short of 10 m.
    EXPECT_GT(farthest, 10.0f);

    // Shoot every part down (a van part takes its drive first); the level completes 2 s after the last death.
    for (int round = 0; round < 120 && !spawner->IsEncounterComplete(); ++round) {
        // The loop runs over a copy, because a death changes the spawner's list and the last one
        // can bring in the next part at once; those enemies wait for the next round. With nobody
        // alive, a round just lets time pass, up to 120 * 0.5 = 60 s in all.
        for (TacEnemy* enemy : Alive()) {
            auto* health = enemy->GetComponent<TacEnemyHealth>();
            // One hit may not kill every type, so the shots repeat until the health reports death.
            while (!health->IsDead())
                health->ApplyDamage(100.0f, EnemyBodyPart::Head, enemy->transform().position(), {0, 0, 1}, 60.0f, {},
                                    false);
        }
        StepSeconds(0.5f);
    }
    ASSERT_TRUE(spawner->IsEncounterComplete());
    // Just over the 2 s delay, counted from a moment when the encounter is already complete.
    StepSeconds(2.1f);
    EXPECT_TRUE(levels->IsLevelCompleted());
    EXPECT_TRUE(complete->activeSelf());
    // Covers everything since the fixture was built, loading included. Errors fail the test with
    // their own text, while warnings are let through.
    for (const engine::LogRecord& record : log.Records())
        if (record.level == engine::LogLevel::Error) ADD_FAILURE() << record.text;
}

// Odd-numbered layouts play on sniper_level_1 and even-numbered ones on the desert map; the defend
// layout has a map of its own.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutEncounter,
                         ::testing::Values(LayoutCase{"Checkpoint", "layout01.json", "sniper_level_1.json"},
                                           LayoutCase{"FuelDepot", "layout02.json", "sniper_level_desert.json"},
                                           LayoutCase{"MarketStreet", "layout03.json", "sniper_level_1.json"},
                                           LayoutCase{"RailYard", "layout04.json", "sniper_level_desert.json"},
                                           LayoutCase{"Warehouse", "layout05.json", "sniper_level_1.json"},
                                           LayoutCase{"DesertCheckpoint", "layout06.json", "sniper_level_desert.json"},
                                           LayoutCase{"CitySquare", "layout07.json", "sniper_level_1.json"},
                                           LayoutCase{"SupplyDepot", "layout08.json", "sniper_level_desert.json"},
                                           LayoutCase{"Embassy", "layout09.json", "sniper_level_1.json"},
                                           LayoutCase{"DesertCompound", "layout10.json", "sniper_level_desert.json"},
                                           LayoutCase{"Defend", "defend.json", "sniper_level_defend.json"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits or underscores, so a name with a space or hyphen would be
                             // rejected.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace game
