// The authored level data and scenes: every file loads cleanly, and a map scene brings up the gameplay scene
// with the layout, labels and analytics the saved progress calls for.

#include <string>

#include "content/bullets/BulletContent.h"
#include "content/enemies/EnemyContent.h"
#include "content/level/LevelContent.h"
#include "content/rifles/RifleContent.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/context/SniperLevelConfig.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/LevelFixture.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using Params = std::map<std::string, std::string>;

// Runs on the authored files and the registered game content, with the engine subsystems that a
// whole map scene uses. Inside namespace game, testing:: means the project's own test namespace,
// which is why GoogleTest is written ::testing here.
class LevelContentTest : public testing::LevelFixture {
protected:
    LevelContentTest() {
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        engine.AddSubsystem<engine::PhysicsWorld>();
        engine.AddSubsystem<engine::NavigationSystem>();
        engine.AddSubsystem<engine::UiSystem>();
        engine.AddSubsystem<engine::EventSystem>();
        engine.AddSubsystem<engine::CameraSubsystem>();
        engine::RenderSubsystem::Of(engine);
        // The tests ask for scenes by name only, so the content has to be registered before the
        // first LoadScene.
        content::RegisterBulletContent();
        content::RegisterRifleContent();
        content::RegisterEnemyContent();
        content::RegisterLevelContent();
    }
};

TEST_F(LevelContentTest, EveryLevelFileLoadsWithoutProblems) {
    // It is handed to no call: it gathers what is reported while it exists, so it must be declared
    // before the files are registered and checked.
    engine::AssetProblems problems;
    content::RegisterLevelAssetFiles();
    engine::Assets::CheckRegistered();
    std::size_t levelErrors = 0;
    for (const auto& problem : problems.Items()) {
        if (problem.file.find("assets/levels/") == std::string::npos) continue;  // other subsystems' data
        // A mere warning about a level file fails the test as well. The count below only singles
        // out the errors.
        ADD_FAILURE() << problem.Text();
        if (problem.level == engine::LogLevel::Error) ++levelErrors;
    }
    EXPECT_EQ(levelErrors, 0u);
}

// The scene depends on mission, level and the defend flag together: mission 3 gives Desert at
// level 6 and Harbour at level 4, and the flag turns that same level 4 into Defend. Mission 9 has
// no map, so the first scene is used and a warning logged, which still leaves the player something
// to load.
TEST_F(LevelContentTest, StartSceneFollowsTheSavedProgress) {
    EXPECT_EQ(content::LevelStartScene(), "Sniper Level 1");
    SetProgress(3, 6);
    EXPECT_EQ(content::LevelStartScene(), "Sniper Level Desert");
    SetProgress(3, 4);
    EXPECT_EQ(content::LevelStartScene(), "Sniper Level Harbour");
    SetProgress(3, 4, true);
    EXPECT_EQ(content::LevelStartScene(), "Sniper Level Defend");
    SetProgress(9, 1);
    EXPECT_EQ(content::LevelStartScene(), "Sniper Level 1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no map scene for mission 9 level 1"));
}

// The parameter comes in through WithParamInterface because the fixture is already a test class;
// TestWithParam would bring in a second ::testing::Test base.
class MapSceneTest : public LevelContentTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(MapSceneTest, BringsUpTheGameplaySceneWithTheLayoutOfTheProgress) {
    const std::string_view map = GetParam();
    const bool defend = map == content::kDefendMapName;
    // Every map runs with the same progress, mission 1 level 2, so the layout must follow the
    // progress and not the map's name. Only the defend map also sets the flag.
    SetProgress(1, 2, defend);
    engine::SceneManager::LoadScene(map);
    StepSeconds(1.0f);

    ASSERT_TRUE(engine::SceneManager::IsSceneLoaded(content::kGameplaySceneName));
    GameplayHandler* handler = GameplayHandler::Current();
    ASSERT_NE(handler, nullptr);
    const GameplayLevelHandler& levels = *handler->gameplayLevelsHandler;
    EXPECT_EQ(levels.GlobalLevel(), 2);
    ASSERT_TRUE(levels.GetLevelConfig());
    // Global levels count from 1 and the list from 0, so level 2 is allLevels[1]. The defend
    // layout is kept outside the list, which is why no entry of the list may be active in that
    // mode.
    const engine::GameObject* layout = defend ? levels.defendMissionLevel.Get() : levels.allLevels[1].Get();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->activeInHierarchy());
    int active = 0;
    for (const auto& each : levels.allLevels) active += each->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, defend ? 0 : 1);
    auto* label = engine::GameObject::Find("Gameplay Canvas/IngamePanel/Level Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), defend ? "DEFEND " : "LEVEL 2");
    // The first event carries Level_1 in both modes although the label reads LEVEL 2, so the two
    // texts must not be built from one number.
    EXPECT_EQ(GameData().front(), (Params{{"Level_1", "Start"}}));
    // The selected rifle stands wired and active on the layout's spot, and the touch surface takes input.
    ASSERT_TRUE(handler->CurrentSniperController());
    EXPECT_EQ(handler->SpawnedRifle()->name, "Rifle kar98");
    EXPECT_TRUE(handler->SpawnedRifle()->activeSelf());
    EXPECT_EQ(handler->SpawnedRifle()->transform().position(), levels.SpawnLocation()->position());
    ASSERT_TRUE(handler->allPlayerScriptsNeeded.sniperTouchInput);
    EXPECT_TRUE(handler->allPlayerScriptsNeeded.sniperTouchInput->inputEnabled);
    // The touch surface must hold the fire controller of the rifle that was just spawned, or a
    // release would not fire the rifle in view.
    EXPECT_EQ(handler->allPlayerScriptsNeeded.sniperTouchInput->fireController,
              handler->CurrentSniperController()->sniperFireController);
    EXPECT_FALSE(engine::GameObject::Find("LoadingPanel"));  // hidden once the gameplay scene is in
    // An error logged anywhere during loading fails the test, even when all the checks above
    // passed.
    for (const auto& record : log.Records())
        if (record.level == engine::LogLevel::Error) ADD_FAILURE() << record.text;
}

INSTANTIATE_TEST_SUITE_P(Maps, MapSceneTest, ::testing::ValuesIn(content::kMapSceneNames),
                         [](const ::testing::TestParamInfo<std::string_view>& param) {
                             // GoogleTest does not allow spaces in parameter names, so "Sniper
                             // Level 1" becomes SniperLevel1. The names must still differ once the
                             // spaces are gone.
                             std::string name;
                             for (char c : param.param)
                                 if (c != ' ') name += c;
                             return name;
                         });

// The first level is playable as a player plays it: dismiss the help, touch, drag onto the first guard and
// release; the bullet reaches him.
TEST_F(LevelContentTest, FirstLevelGuardCanBeShot) {
    engine::SceneManager::LoadScene(content::LevelStartScene());
    StepSeconds(1.5f);
    GameplayHandler* handler = GameplayHandler::Current();
    ASSERT_TRUE(handler && handler->CurrentSniperController());
    ASSERT_TRUE(handler->gameplayUIPanels->HelpPanel->activeSelf());
    ASSERT_TRUE(engine::Input::InjectClickOn("Gameplay Canvas/HelpPanel/OK Button"));
    // Gives the injected click two frames to be handled before the touch begins.
    engine.Step(2);
    ASSERT_NE(handler->EnemyEncounterSpawner(), nullptr);
    TacEnemy* guard = handler->EnemyEncounterSpawner()->GetFirstAliveEnemy();
    ASSERT_NE(guard, nullptr);
    auto* health = dynamic_cast<TacEnemyHealth*>(guard->Health());
    ASSERT_NE(health, nullptr);
    const float before = health->CurrentHealth();

    const engine::Vector2 centre{960.0f, 540.0f};
    engine::Input::InjectPointer(engine::PointerAction::Down, centre);
    // Holding the finger down raises the scope. The drag waits until the zoom is complete, so the
    // aim is not corrected while the view is still changing.
    StepSeconds(0.7f);
    ASSERT_TRUE(handler->CurrentSniperController()->zoomController->IsFullyScoped());
    engine::Vector2 pointer = centre;
    // Each pass measures the remaining error anew from the camera's present direction and the
    // guard's present place, so a move that fell short or a guard who walked on is made up for in
    // the next one.
    for (int pass = 0; pass < 4; ++pass) {
        const engine::Vector3 chest = guard->transform().position() + engine::Vector3{0.0f, 1.3f, 0.0f};
        const engine::Transform& view = engine::Camera::main()->transform();
        // Only the direction is turned into the camera's frame, so the camera's position is
        // subtracted first. In the result x is to the right, y up and z ahead.
        const engine::Vector3 local = view.InverseTransformDirection(chest - view.position());
        const float yaw = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
        const float pitch = -std::atan2(local.y, local.z) * engine::Mathf::Rad2Deg;  // positive: aim lower
        // The drag is reckoned at 0.1 degree per pixel. With the chest at local (1, -1, 10), yaw
        // and pitch are both about 5.7 degrees, so the pointer moves about 57 px right and 57 px
        // down. Moves carry absolute positions, hence the running sum.
        pointer = pointer + engine::Vector2{yaw / 0.1f, -pitch / 0.1f};
        engine::Input::InjectPointer(engine::PointerAction::Move, pointer);
        StepSeconds(0.4f);
    }
    // Released at the last dragged position, so that letting go adds no further turn. The second
    // after it is for the bullet's flight.
    engine::Input::InjectPointer(engine::PointerAction::Up, pointer);
    StepSeconds(1.0f);

    EXPECT_TRUE(log.Contains("Visible Enemy Hits (no cover): "));
    EXPECT_LT(health->CurrentHealth(), before);
}

}  // namespace
}  // namespace game
