// Two Engines in one process, one after the other: everything the first one held (preferences, the asset
// root, cache and registrations, the animator controller cache, the game's tunables, the static events and
// the static instances) is gone for the second.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/context/LevelContext.h"
#include "game/enemy/TacEnemyConfigs.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each test gets two small asset files in a temp folder. The folder is cleared before it is filled
// as well as after the test, so files left by a run that died cannot change the number of
// unclaimed files counted below.
class TwoEngines : public ::testing::Test {
protected:
    TwoEngines() {
        engine::Log::SetStderrEnabled(false);
        fs::remove_all(_folder);
        fs::create_directories(_folder / "animation");
        // Only canSwitchCover is set, so a fresh load must give coverMoveSpeed its struct default.
        // The 99 written in memory later is therefore easy to tell from a real reload.
        std::ofstream(_folder / "cover.json") << R"({"canSwitchCover": true})";
        std::ofstream(_folder / "animation" / "graph.json")
            << R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
    }
    ~TwoEngines() override {
        fs::remove_all(_folder);
        engine::Log::SetStderrEnabled(true);
    }

    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path _folder = fs::temp_directory_path() / ("sniper-two-engines-" + std::to_string(::getpid()));
};

TEST_F(TwoEngines, TheSecondStartsFromNothingTheFirstHeld) {
    int outcomesHeard = 0;
    // Declared outside the block so that the handle outlives the first Engine. The count of 0
    // subscribers further down must then come from the Engine's end, not from this handle letting
    // go.
    engine::ScopedSubscription listener;
    // Holding the first Engine's objects keeps their addresses in use, so a new object cannot land
    // on the same address and make the pointer comparisons fail by chance.
    std::shared_ptr<TacEnemyCoverConfig> firstCover;
    std::shared_ptr<const engine::AnimatorController> firstGraph;
    {
        engine::Engine first;
        DataSaver::SetCash(50);
        DataSaver::SetCurrentMission(3);
        engine::Assets::SetRoot(_folder.string());
        firstCover = engine::Assets::Load<TacEnemyCoverConfig>("cover.json");
        firstCover->coverMoveSpeed = 99.0f;  // changed in memory: must not reach the next Engine
        engine::Assets::Register<TacEnemyCoverConfig>("cover.json");
        firstGraph = engine::AnimatorController::LoadAsset("animation/graph.json");
        GlobalConstant::Current().ShowBanner = false;
        GlobalConstant::Current().RateUsPanelLevel = 9;
        listener = GameplayLevelHandler::OutcomeDecided().SubscribeScoped(
            [&outcomesHeard](const LevelOutcome&) { ++outcomesHeard; });
        engine::GameObject::Create("Level Context").AddComponent<LevelContext>();
        ASSERT_TRUE(LevelContext::Instance);
    }
    // Built only after the block has destroyed the first, so the two never overlap.
    engine::Engine second;
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
    EXPECT_EQ(DataSaver::GetCash(), 0);
    // With nothing saved the mission reads 1, not 0 and not the 3 saved above.
    EXPECT_EQ(DataSaver::CurrentMission(), 1);

    EXPECT_EQ(engine::Assets::Root(), "assets");
    engine::Assets::SetRoot(_folder.string());
    EXPECT_FALSE(engine::Assets::IsLoaded<TacEnemyCoverConfig>("cover.json"));
    const auto cover = engine::Assets::Load<TacEnemyCoverConfig>("cover.json");
    EXPECT_NE(cover, firstCover);
    EXPECT_EQ(cover->coverMoveSpeed, TacEnemyCoverConfig{}.coverMoveSpeed);
    EXPECT_TRUE(cover->canSwitchCover);
    EXPECT_NE(engine::AnimatorController::LoadAsset("animation/graph.json"), firstGraph);
    {
        engine::AssetProblems problems;
        EXPECT_EQ(engine::Assets::CheckRegistered(), 0u);
        // The two are cover.json and animation/graph.json. Having just been loaded does not claim
        // them; a registration would.
        EXPECT_EQ(problems.WarningCount(), 2u) << "no registration survived, so both files are unclaimed";
    }

    EXPECT_EQ(GlobalConstant::Current(), GlobalConstant{});

    EXPECT_EQ(GameplayLevelHandler::OutcomeDecided().subscriberCount(), 0u);
    GameplayLevelHandler::OutcomeDecided().Invoke(LevelOutcome{});
    EXPECT_EQ(outcomesHeard, 0);

    EXPECT_FALSE(LevelContext::Instance) << "a static instance of the first Engine reads empty";
}

}  // namespace
}  // namespace game
