// Which layout, label and rifle spot the saved progress leads to, and how the rifle is chosen and placed.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/GameplaySceneLoader.h"
#include "game/level/LevelFixture.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using engine::GameObject;
using testing::LevelFixture;
using testing::LevelScene;
using testing::LevelSetup;

// Both markers are negative, so the loop over the layouts matches neither of them and expects
// every main layout to be off.
constexpr int kNone = -1;
constexpr int kDefend = -2;

// One row: saved progress and array sizes go in, the chosen level comes out. The global level
// counts from 1 and the looped index from 0, so global level 1 goes with index 0.
struct SelectionCase {
    const char* name;
    int mission, level;
    bool defend;
    int configs, layouts, spots;
    std::vector<int> missionSizes;
    int globalLevel, looped;
    const char* label;
    int activeLayout;   // index, kNone or kDefend
    int rifleSpot;      // index, kNone or kDefend
    const char* error;  // a fragment of the one error logged, or nullptr
};

// The parentheses matter: seven missions of ten levels, where braces would give two missions of 7
// and 10 levels. It has to stand before the tables that copy it, as objects in one file are
// initialized in order.
const std::vector<int> kFullGame(7, 10);

class LevelSelectionTest : public LevelFixture, public ::testing::WithParamInterface<SelectionCase> {};

// Writes the progress, builds arrays of the given sizes, then lets a single step make the choice.
// The weapons keep their default, so a missing rifle can only come from the spot or from the lack
// of a playable level.
TEST_P(LevelSelectionTest, ProgressChoosesLayoutLabelAndRifleSpot) {
    const SelectionCase& c = GetParam();
    SetProgress(c.mission, c.level, c.defend);
    LevelScene s =
        BuildLevel({.configs = c.configs, .layouts = c.layouts, .spots = c.spots, .missionSizes = c.missionSizes});
    // Stray layouts authored active must be switched off by the handler.
    if (c.defend && !s.layouts.empty()) s.layouts[0]->SetActive(true);
    if (!c.defend) s.defendLayout->SetActive(true);

    engine.Step();

    EXPECT_EQ(s.levels->GlobalLevel(), c.globalLevel);
    EXPECT_EQ(s.levels->LoopedLevelIndex(), c.looped);
    EXPECT_EQ(s.levelLabel->text(), c.label);
    // Checks every layout and not just the expected one, so a second layout left active fails the
    // test.
    for (std::size_t i = 0; i < s.layouts.size(); ++i)
        EXPECT_EQ(s.layouts[i]->activeSelf(), static_cast<int>(i) == c.activeLayout) << "layout " << i;
    EXPECT_EQ(s.defendLayout->activeSelf(), c.activeLayout == kDefend);

    GameObject* rifle = s.handler->SpawnedRifle();
    if (c.rifleSpot == kNone) {
        EXPECT_EQ(rifle, nullptr);
    } else {
        ASSERT_NE(rifle, nullptr);
        // A defend level has its own spot outside the array, so the marker must be handled before
        // it could be used as an index.
        const engine::Transform* spot = c.rifleSpot == kDefend ? s.defendSpot : s.spots[c.rifleSpot];
        EXPECT_EQ(rifle->transform().position(), spot->position());
    }
    if (c.error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
    } else {
        // Rows without an expected message demand a log without a single error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    // The Start event is named after the stored global count, not the level chosen here. No row
    // changes that count, so even the row that plays level 70 reports Level_1.
    EXPECT_EQ(GameData().front(), (std::map<std::string, std::string>{{"Level_1", "Start"}}));
}

// The global level is (mission - 1) * 10 + level, and the looped index is (global - 1) modulo the
// playable count. Mission 3 level 6 is 26, and 25 % 25 gives layout 0; mission 7 level 10 is 70,
// and 69 % 25 gives 19. The count is the smaller of the mission entries and the shortest array:
// arrays of 5, 4 and 6 count as 4, so level 5 wraps to 0. With 30 entries and 40 layouts, level 32
// gives 31 % 30 = 1. The saturated level gives 2147483646 % 25 = 21.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelectionTest,
    ::testing::Values(
        SelectionCase{"FirstLevel", 1, 1, false, 25, 25, 25, kFullGame, 1, 0, "LEVEL 1", 0, 0, nullptr},
        SelectionCase{"Level26LoopsToTheFirstLayout", 3, 6, false, 25, 25, 25, kFullGame, 26, 0, "LEVEL 26", 0, 0,
                      nullptr},
        SelectionCase{"LastLevel", 7, 10, false, 25, 25, 25, kFullGame, 70, 19, "LEVEL 70", 19, 19, nullptr},
        SelectionCase{
            "FewerLayoutsThanLevels", 3, 1, false, 20, 20, 20, {10, 10, 10}, 21, 0, "LEVEL 21", 0, 0, nullptr},
        SelectionCase{
            "FewerLevelsThanLayouts", 4, 2, false, 40, 40, 40, {10, 10, 10}, 32, 1, "LEVEL 32", 1, 1, nullptr},
        SelectionCase{"ShortestLayoutArrayCounts", 1, 5, false, 5, 4, 6, kFullGame, 5, 0, "LEVEL 5", 0, 0, nullptr},
        SelectionCase{"NoMissionDataLoopsOverLayouts", 1, 5, false, 3, 3, 3, {}, 5, 1, "LEVEL 5", 1, 1, nullptr},
        // One empty array: the mission data alone sets the count and the missing config is simply absent.
        SelectionCase{"NoConfigsUsesMissionCount", 1, 3, false, 0, 5, 5, kFullGame, 3, 2, "LEVEL 3", 2, 2, nullptr},
        SelectionCase{"MissingSpotSpawnsNoRifle", 1, 7, false, 0, 9, 0, kFullGame, 7, 6, "LEVEL 7", 6, kNone,
                      "GameplayLevelHandler: Missing spawn location at index: 6"},
        SelectionCase{"NothingPlayable",
                      1,
                      1,
                      false,
                      0,
                      0,
                      0,
                      {},
                      1,
                      0,
                      "LEVEL 1",
                      kNone,
                      kNone,
                      "GameplayLevelHandler: No available playable levels found."},
        // Stored progress no player can reach: a mission below 1 plays mission 1 (the level number kept), one
        // past the int range's reach saturates instead of overflowing.
        SelectionCase{"ImpossibleMissionPlaysMissionOne", std::numeric_limits<int>::min(), 4, false, 25, 25, 25,
                      kFullGame, 4, 3, "LEVEL 4", 3, 3, nullptr},
        SelectionCase{"HugeMissionSaturates", std::numeric_limits<int>::max(), 10, false, 25, 25, 25, kFullGame,
                      std::numeric_limits<int>::max(), 21, "LEVEL 2147483647", 21, 21, nullptr},
        SelectionCase{"Defend", 2, 3, true, 5, 5, 5, kFullGame, 13, 2, "DEFEND ", kDefend, kDefend, nullptr},
        SelectionCase{"DefendNeedsTheMainArrays",
                      2,
                      3,
                      true,
                      0,
                      0,
                      0,
                      {},
                      13,
                      0,
                      "DEFEND ",
                      kNone,
                      kNone,
                      "GameplayLevelHandler: No available playable levels found."}),
    testing::CaseName<SelectionCase>);

// These rules are static functions of their arguments, so they are tested without an engine or a
// scene.
TEST(LevelSelectionRules, CountAndLoopEdges) {
    // The first argument is the number of mission entries, the second the array length. A source
    // of zero or less is left out and the other one decides; with both present the smaller wins,
    // and with neither the count is 0.
    EXPECT_EQ(GameplayLevelHandler::PlayableLevelCount(0, 0), 0);
    EXPECT_EQ(GameplayLevelHandler::PlayableLevelCount(-1, 4), 4);
    EXPECT_EQ(GameplayLevelHandler::PlayableLevelCount(70, 0), 70);
    EXPECT_EQ(GameplayLevelHandler::PlayableLevelCount(30, 20), 20);
    // A negative position is clamped to 0, and a count of 0 gives 0 instead of a division by zero.
    // The position counts from 0, so 69 stands for level 70.
    EXPECT_EQ(GameplayLevelHandler::LoopedIndex(-3, 5), 0);
    EXPECT_EQ(GameplayLevelHandler::LoopedIndex(7, 0), 0);
    EXPECT_EQ(GameplayLevelHandler::LoopedIndex(69, 25), 19);
}

// The reward follows the looped layout position through the missions in order, not the played level.
TEST_F(LevelFixture, RewardIsLookedUpByLoopedPosition) {
    // A mission counts as ten levels here whatever its data holds: 2 * 10 + 4 = 24, although the
    // missions built below have 3 and 10 entries.
    SetProgress(3, 4);  // global level 24
    LevelScene s = BuildLevel({.missionSizes = {3, 10}});
    engine.Step();
    EXPECT_EQ(s.levels->LoopedLevelIndex(), 3);         // 5 playable: min(13 entries, 5 layouts); 23 % 5 = 3
    // Positions 0 to 2 use up the three entries of mission 1, so position 3 is the first entry of
    // mission 2. The saved mission 3 has no entry at all in this setup, so a lookup by the played
    // level could not find 201.
    EXPECT_EQ(s.levels->GetCurrentLevelReward(), 201);  // position 3 is mission 2, level 1
}

// The level in play is one value: read once (or handed in by the loader) and published in the level's context,
// so a change to the saved progress during play moves nothing.
TEST_F(LevelFixture, TheLevelInPlayIsOneValuePublishedInTheContext) {
    SetProgress(1, 1);
    LevelScene s = BuildLevel();
    // Only the mission and its level are handed in; the global level, looped index and config are
    // worked out when the level starts.
    LevelInPlay handed;
    handed.mission = 2;
    handed.missionLevel = 3;
    // Must be set before the first step, and it wins over the stored mission 1 level 1.
    s.levels->levelToPlay = handed;
    engine.Step();
    const LevelInPlay& playing = s.handler->levelInPlay;
    EXPECT_EQ(playing.mission, 2);
    EXPECT_EQ(playing.missionLevel, 3);
    // Mission 2 level 3 is 10 + 3 = 13. With five layouts the looped index is then 12 % 5 = 2.
    EXPECT_EQ(playing.globalLevel, 13);
    EXPECT_EQ(playing.loopedIndex, s.levels->LoopedLevelIndex());
    EXPECT_EQ(playing.config, s.levels->GetLevelConfig());
    EXPECT_EQ(s.levelLabel->text(), "LEVEL 13");

    SetProgress(5, 5);  // the store moves on; the level in play does not
    // Completing has to work from the level in play. Read again from the store, it would save
    // mission 5 and move on to level 6.
    ASSERT_TRUE(s.levels->CompleteCurrentLevel());
    EXPECT_EQ(s.handler->GlobalLevel(), 13);
    EXPECT_EQ(DataSaver::CurrentMission(), 2);  // the completion saved the level that was played
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 4);
}

// The selected id is looked up in the weapon list, while the preset is the template name the
// handler already holds before the level starts.
struct WeaponCase {
    const char* name;
    const char* selected;
    std::vector<WeaponEntry> weapons;
    const char* preset;
    const char* spawned;  // template of the copy, or nullptr
};

class RifleChoiceTest : public LevelFixture, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(RifleChoiceTest, SelectedWeaponPicksTheTemplate) {
    const WeaponCase& c = GetParam();
    // Has no builder, so its copy is a bare object. It gives the table a second name to tell the
    // choices apart.
    engine::Templates::Register({"Second Rifle", false, nullptr});
    DataSaver::SetSelectedWeapon(c.selected);
    LevelScene s = BuildLevel({.weapons = c.weapons});
    // Set between building and stepping, because the rifle is spawned during the step.
    s.handler->currentPlayerWeaponToSpawn = c.preset;
    engine.Step();

    GameObject* rifle = s.handler->SpawnedRifle();
    if (!c.spawned) {
        EXPECT_EQ(rifle, nullptr);
        return;
    }
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->name, c.spawned);
    EXPECT_EQ(rifle->transform().position(), s.spots[0]->position());
    // Rotations are compared by the angle between them, which tolerates rounding that a comparison
    // of components would not.
    EXPECT_LT(engine::Quaternion::Angle(rifle->transform().rotation(), s.spots[0]->rotation()), 0.01f);
    // Never active before it is wired; without the rifle's own controller it is never wired.
    EXPECT_FALSE(rifle->activeSelf());
    EXPECT_FALSE(s.handler->CurrentSniperController());
}

// An id with a usable entry picks that entry. An unknown id keeps a preset if there is one, and
// otherwise takes the first entry. An entry with an empty template name is passed over even when
// its id matches, so kar98 ends up with the m24 rifle. A template name that was never registered,
// or an empty list without a preset, spawns nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RifleChoiceTest,
    ::testing::Values(
        WeaponCase{"SelectedEntry", "m24", {{"kar98", "Test Rifle"}, {"m24", "Second Rifle"}}, "", "Second Rifle"},
        WeaponCase{
            "UnknownIdTakesTheFirst", "awp", {{"kar98", "Test Rifle"}, {"m24", "Second Rifle"}}, "", "Test Rifle"},
        WeaponCase{"UnknownIdKeepsThePreset", "awp", {{"kar98", "Test Rifle"}}, "Second Rifle", "Second Rifle"},
        WeaponCase{
            "EntryWithoutTemplateIsSkipped", "kar98", {{"kar98", ""}, {"m24", "Second Rifle"}}, "", "Second Rifle"},
        WeaponCase{"UnregisteredTemplate", "kar98", {{"kar98", "Missing Rifle"}}, "", nullptr},
        WeaponCase{"NoWeapons", "kar98", {}, "", nullptr}),
    testing::CaseName<WeaponCase>);

// Registers two tiny scenes: a gameplay scene with one object, and a map whose loader is to bring
// the gameplay scene in.
class GameplaySceneLoaderTest : public LevelFixture {
protected:
    GameplaySceneLoaderTest() {
        engine::SceneManager::RegisterScene("Gameplay Scene", [](engine::Scene&) { GameObject::Create("Handler"); });
        // The builder captures this and fills the pointers below, so they are null until Map is
        // loaded, and Map may be loaded only while the fixture lives.
        engine::SceneManager::RegisterScene("Map", [this](engine::Scene&) {
            // Starts inactive, so that finding it active proves the loader switched it on.
            environment = &GameObject::Create(engine::GameObjectDef{.name = "Environment", .active = false});
            panel = &GameObject::Create("Loading Panel");
            loader = &GameObject::Create("Loader").AddComponent<GameplaySceneLoader>();
            // The references are filled after the component was added but still inside the
            // builder, so they are in place by the time the scene has loaded.
            loader->EnvironmentToEnable = environment;
            loader->loadingPanel = panel;
        });
    }
    GameplaySceneLoader* loader = nullptr;
    GameObject* environment = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(GameplaySceneLoaderTest, AddsTheGameplaySceneInTheBackgroundAfterTheDelay) {
    engine::SceneManager::LoadScene("Map");
    // No step has run yet, so the environment comes on as part of loading the map and does not
    // wait for the delay.
    EXPECT_TRUE(environment->activeSelf());
    // 27 steps are still too early, and 12 more, 0.65 seconds in all, must be enough for both the
    // delay and the load. Changing the loader's delay means adjusting these two numbers.
    StepSeconds(0.45f);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("Gameplay Scene"));
    StepSeconds(0.2f);
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Gameplay Scene"));
    // The map stays the active scene, as the gameplay scene is only added beside it.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Map");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[GameplaySceneLoader] 'Gameplay Scene' loaded additively."));
    loader->LoadGameplayScene();  // a second request while loading or loaded is ignored
    // A few steps give a wrongly started second load the time to show up in the scene count.
    engine.Step(3);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2u);
}

// The gameplay scene is there before the map and its loader arrive, so the loader must notice it
// and skip its own load.
TEST_F(GameplaySceneLoaderTest, LeavesALoadedGameplaySceneAlone) {
    engine::SceneManager::LoadScene("Gameplay Scene");
    engine::SceneManager::LoadScene("Map", engine::LoadSceneMode::Additive);
    // Well past the 0.65 seconds within which a load would have finished in the test above.
    StepSeconds(1.0f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "[GameplaySceneLoader] 'Gameplay Scene' is already loaded. Skipping."));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2u);
    // The skipping path leaves the loading panel as it was; only a load by the loader itself hides
    // it.
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace game
