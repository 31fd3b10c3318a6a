// The level's endings through the real gameplay panels: the complete screen pays once whatever is pressed and
// however often, the double reward pays the total a second time once, and leaving the level ("left") blocks
// every later ending; the failure and pause screens leave through the loading screen; the switcher's history
// and hit banners.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/context/MissionStatsTracker.h"
#include "game/currency/CoinFlyEffect.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/LevelFixture.h"
#include "game/level/MissionData.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/SceneSearch.h"
#include "game/results/LevelExit.h"
#include "game/results/MissionFailedScreen.h"
#include "game/results/MissionLevelCompleteScreen.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/core/Preferences.h"

namespace game::testing {
namespace {

class ResultScreensTest : public LevelFixture {
protected:
    // Mission 1 level 3 (global 3: the looped entry pays 103), started and with the stats of `kills` kills.
    LevelScene Start(int mission = 1, int level = 3) {
        SetProgress(mission, level);
        engine::SceneManager::RegisterScene("Main Menu Screen", [](engine::Scene&) {});
        LevelScene s = BuildLevel();
        engine.Step();
        return s;
    }
    static MissionLevelCompleteScreen& Screen() { return *FindAllInLoadedScenes<MissionLevelCompleteScreen>().at(0); }
    static MissionStatsTracker& Stats() { return *MissionStatsTracker::Instance.Get(); }
    // The level is won and its screen opened, as the encounter does it.
    static void Win(LevelScene& s) {
        ASSERT_TRUE(s.levels->CompleteCurrentLevel());
        s.panels->OpenMissionCompletePanel();
    }
    static void Press(const engine::GameObject* group, const std::string& name) {
        for (engine::Button* button : group->GetComponentsInChildren<engine::Button>())
            if (button->name() == name) button->Press();
    }
    void StepReal(float seconds) { StepSeconds(seconds); }
};

TEST_F(ResultScreensTest, TheRewardIsPaidOnceWhateverIsPressedAndHowEverOften) {
    LevelScene s = Start();
    Stats().RegisterEnemyKilled(false, false, true);
    Stats().RegisterEnemyKilled(false, false, true);
    for (int i = 0; i < 3; ++i) Stats().RegisterShotHit(true);
    Stats().RegisterEnemyKilled(false, true, false);
    EconomyService::AddCash(1000);
    Win(s);
    MissionLevelCompleteScreen& screen = Screen();
    // 103 + two moving-target kills + three headshot hits + one explosive kill.
    EXPECT_EQ(screen.totalreward, 109);
    EXPECT_EQ(screen.totalReward_2X->text(), "218");
    EXPECT_EQ(EconomyService::Cash(), 1109);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Shown again (a restarted encounter): the labels only.
    s.panels->MissionCompletePanel->SetActive(false);
    s.panels->MissionCompletePanel->SetActive(true);
    EXPECT_EQ(EconomyService::Cash(), 1109);

    // Continue, then everything else the player (or a late callback) could press.
    screen.Continue();
    screen.Continue();
    screen.DoubleReward();
    screen.GiveDoubleReward();
    StepReal(0.1f);
    EXPECT_EQ(EconomyService::Cash(), 1109);
    for (const engine::GameObject* group : {s.singleContinue, s.doubleContinue})
        for (engine::Button* button : group->GetComponentsInChildren<engine::Button>(true))
            EXPECT_FALSE(button->interactable()) << button->name();
    // The burst runs on real time under the stopped clock and ends in one load.
    StepReal(3.0f);
    EXPECT_TRUE(s.handler->IsLeaving());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "already loading"));
    screen.LoadNextSceneNow();
    EXPECT_EQ(LoadingScreen::Instance->pendingScene(), "Main Menu Screen");
    EXPECT_EQ(EconomyService::Cash(), 1109);
}

TEST_F(ResultScreensTest, ADoubleRewardPaysTheTotalOnceMoreOnlyOnce) {
    LevelScene s = Start();
    Win(s);
    MissionLevelCompleteScreen& screen = Screen();
    ASSERT_EQ(EconomyService::Cash(), 103);
    // The rewarded ad's reward, as the ads manager delivers it.
    screen.GiveDoubleReward();
    EXPECT_EQ(EconomyService::Cash(), 206);
    // A duplicated callback, another press, a Continue: nothing more.
    screen.GiveDoubleReward();
    screen.DoubleReward();
    screen.Continue();
    StepReal(4.0f);
    EXPECT_EQ(EconomyService::Cash(), 206);
    EXPECT_TRUE(s.handler->IsLeaving());
}

TEST_F(ResultScreensTest, AnAdThatIsNotCompletedLeavesThePlayerOnTheScreen) {
    LevelScene s = Start();
    Win(s);
    // No ad to show (none loaded): no reward, the screen stays.
    Screen().DoubleReward();
    StepReal(3.0f);
    EXPECT_EQ(EconomyService::Cash(), 103);
    EXPECT_FALSE(s.handler->IsLeaving());
    EXPECT_TRUE(s.panels->MissionCompletePanel->activeSelf());
}

TEST_F(ResultScreensTest, LeavingBlocksEveryLaterEnding) {
    LevelScene s = Start();
    s.panels->OpenPausePanel();
    ASSERT_TRUE(s.panels->PausePanel->activeSelf());
    auto& pause = *FindAllInLoadedScenes<PauseScreen>().at(0);
    engine.Step();  // the pause screen binds its buttons on its first frame
    pause.OnExitButtonClicked();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(s.handler->IsLeaving());
    // Nothing ends the level now: no completion (no save, no pay), no failure, no pause, no second exit.
    EXPECT_FALSE(s.levels->CompleteCurrentLevel());
    EXPECT_FALSE(s.levels->FailLevel("time up"));
    EXPECT_FALSE(s.handler->SetPlayerIsDead());
    s.panels->OpenMissionCompletePanel();
    EXPECT_FALSE(s.panels->MissionCompletePanel->activeSelf());
    pause.OnReplayButtonClicked();
    EXPECT_EQ(EconomyService::Cash(), 0);
    EXPECT_FALSE(DataSaver::IsLevelCompleted(1, 3));
    EXPECT_EQ(LoadingScreen::Instance->pendingScene(), "Main Menu Screen");
}

TEST_F(ResultScreensTest, AResultPanelRefusesPauseAndTheHint) {
    LevelScene s = Start(2, 1);
    Win(s);
    s.panels->OpenPausePanel();
    EXPECT_FALSE(s.panels->PausePanel->activeSelf());
    s.panels->OpenReleaseFor2SecondToUnZoom();
    StepReal(1.0f);
    EXPECT_FALSE(s.panels->ReleaseFor2SecondToUnZoomPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Another window in front (or a call on the phone) pauses play; the player resumes by hand. Once a result
// is on screen, losing focus changes nothing.
TEST_F(ResultScreensTest, LosingFocusPausesPlayButNotAResult) {
    auto& device = engine.AddSubsystem<engine::DeviceServices>();
    LevelScene s = Start(2, 1);
    device.NotifyFocusChanged(false);
    EXPECT_TRUE(s.panels->PausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    device.NotifyFocusChanged(true);
    EXPECT_TRUE(s.panels->PausePanel->activeSelf());
    s.panels->ClosePausePanel();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Win(s);
    device.NotifyFocusChanged(false);
    EXPECT_FALSE(s.panels->PausePanel->activeSelf());
}

TEST_F(ResultScreensTest, TheFailureScreenReportsOnceAndRetriesTheSameMap) {
    LevelScene s = Start(1, 7);
    ASSERT_TRUE(s.levels->FailLevel("time up"));
    s.panels->OpenLevelFailPanel();
    engine.Step();
    int fails = 0;
    for (const auto& params : GameData())
        if (params.count("Level_1") != 0 && params.at("Level_1") == "Fail") ++fails;
    EXPECT_EQ(fails, 1);
    auto& failed = *FindAllInLoadedScenes<MissionFailedScreen>().at(0);
    failed.retryButton->Press();
    failed.homeButton->Press();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The fixture's missions name no map: the menu stands in.
    EXPECT_EQ(LoadingScreen::Instance->pendingScene(), "Main Menu Screen");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "already loading"));
}

// The rectangle ad rides on the pause and result panels: wanted while one is open, given up when it closes, when
// the loading screen covers it or when it goes with its scene, and never asked for once ads are removed.
TEST_F(ResultScreensTest, TheRectangleAdIsWantedOnlyWhileAPauseOrResultPanelIsOpen) {
    using monetization::AdsManager::MRecStatus;
    LevelScene s = Start(2, 1);
    EXPECT_FALSE(MRecStatus());
    s.panels->OpenPausePanel();
    EXPECT_TRUE(MRecStatus());
    s.panels->ClosePausePanel();
    EXPECT_FALSE(MRecStatus());
    Win(s);
    EXPECT_TRUE(MRecStatus());
    // Leaving: the loading screen covers the panel, and the rectangle goes at once.
    Screen().LoadNextSceneNow();
    EXPECT_TRUE(s.panels->MissionCompletePanel->activeSelf());
    EXPECT_FALSE(MRecStatus());
    s.panels->MissionCompletePanel->SetActive(false);
    s.panels->MissionCompletePanel->SetActive(true);
    EXPECT_TRUE(MRecStatus());
    engine::DestroyImmediate(s.panels->MissionCompletePanel.Get());
    EXPECT_FALSE(MRecStatus());
}

TEST_F(ResultScreensTest, TheFailurePanelCarriesTheRectangleAdUnlessAdsAreRemoved) {
    using monetization::AdsManager::MRecStatus;
    LevelScene s = Start(1, 7);
    ASSERT_TRUE(s.levels->FailLevel("time up"));
    s.panels->OpenLevelFailPanel();
    EXPECT_TRUE(MRecStatus());
    s.panels->MissionFailedPanel->SetActive(false);
    monetization::MonetizationPreferences::AdsRemoved.Set(true);
    s.panels->MissionFailedPanel->SetActive(true);
    EXPECT_FALSE(MRecStatus());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot show mrec ad because ads are removed!"));
}

TEST_F(ResultScreensTest, WithoutACashEffectTheScreenLeavesByItself) {
    LevelScene s = Start();
    Win(s);
    MissionLevelCompleteScreen& screen = Screen();
    screen.currencyRewardManager.Reset();
    screen.Continue();
    EXPECT_TRUE(s.handler->IsLeaving());
}

TEST(LevelExitTest, TheReplaySceneFallsBackFromTheExactEntryToTheLoopedOneToTheMenu) {
    engine::Engine engine;
    auto mission = [](int number, std::vector<std::string> scenes) {
        auto data = std::make_shared<MissionDataSO>();
        data->missionNumber = number;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            LevelData level;
            level.levelNumber = static_cast<int>(i) + 1;
            level.SceneName = scenes[i];
            data->levels.push_back(level);
        }
        return data;
    };
    const MissionList missions = {mission(1, {"A", "B", "C"}), nullptr, mission(2, {"D", ""})};
    struct Case {
        int mission, level;
        const char* scene;
    };
    for (const Case c : {Case{1, 2, "B"}, Case{2, 1, "D"}, Case{2, 2, "Main Menu Screen"},  // an empty name
                         Case{3, 1, "A"},     // global 21: entry 21 mod 5 = 0 of the loop
                         Case{1, 4, "D"}}) {  // no level 4: the looped entry of global 4
        SCOPED_TRACE(::testing::Message() << c.mission << "-" << c.level);
        EXPECT_EQ(LevelExit::SceneOnReplay(missions, c.mission, c.level), c.scene);
    }
    EXPECT_EQ(LevelExit::SceneOnReplay({}, 1, 1), "Main Menu Screen");
}

TEST(MissionStatsTrackerTest, AccuraciesAreWholePercentsRoundedHalfToEven) {
    struct Case {
        int part, whole, percent;
    };
    for (const Case c : {Case{1, 8, 12}, Case{3, 8, 38}, Case{0, 0, 0}, Case{5, 0, 0}, Case{9, 4, 100}, Case{1, 3, 33}})
        EXPECT_EQ(MissionStatsTracker::Percent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

}  // namespace
}  // namespace game::testing
