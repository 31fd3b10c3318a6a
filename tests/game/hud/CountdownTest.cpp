// The level countdown: idle until the objective is dismissed, 35 s of game time, red and ticking over the
// last 10 s, failing once at zero, and over for good once the level is won or a bullet-camera shot starts.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/LevelFixture.h"
#include "game/services/AudioTestKit.h"
#include "game/services/GameplayUIPanels.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelScene;

class CountdownTest : public LevelFixture {
protected:
    CountdownTest() {
        SetProgress(1, 3);
        s = BuildLevel();
        engine.Step();
    }
    long Ticks() { return static_cast<long>(testing::ClipStarts(engine, "TimerTick")); }
    bool FailPanelShown() const { return s.panels->MissionFailedPanel->activeSelf(); }

    LevelScene s;
};

TEST_F(CountdownTest, RunsFromTheObjectiveAndFailsOnceAtZero) {
    StepSeconds(40.0f);
    EXPECT_FALSE(s.timerObject->activeSelf());
    EXPECT_FALSE(FailPanelShown());

    s.timer->StartTimer();
    EXPECT_TRUE(s.timerObject->activeSelf());
    EXPECT_EQ(s.timerLabel->text(), "00:35");
    EXPECT_EQ(s.timerLabel->color(), engine::Color::White());

    StepSeconds(24.5f);
    EXPECT_EQ(s.timerLabel->text(), "00:11");
    EXPECT_EQ(s.timerLabel->color(), engine::Color::White());
    EXPECT_EQ(Ticks(), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(s.timerLabel->text(), "00:10");
    EXPECT_EQ(s.timerLabel->color(), engine::Color::Red());
    EXPECT_EQ(Ticks(), 1);

    StepSeconds(10.0f);
    EXPECT_EQ(s.timerLabel->text(), "00:00");
    EXPECT_EQ(Ticks(), 10);  // 10 down to 1
    EXPECT_TRUE(FailPanelShown());
    // An ordinary level ran out of time: its own reason, not the hostage's.
    EXPECT_TRUE(s.timeUpInfo->activeSelf());
    EXPECT_FALSE(s.npcDiedInfo->activeSelf());
    EXPECT_TRUE(s.levels->IsLevelFailed());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    engine::Time::SetTimeScale(1.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(Ticks(), 10);
    std::size_t opened = 0;
    for (const auto& record : log.Records())
        if (record.text == "GameplayUIPanels: open MissionFailedPanel") ++opened;
    EXPECT_EQ(opened, 1u);
    EXPECT_FALSE(s.levels->CompleteCurrentLevel());
}

TEST_F(CountdownTest, PauseDoesNotConsumeTime) {
    s.timer->StartTimer();
    StepSeconds(10.5f);
    engine::Time::SetTimeScale(0.0f);
    s.timer->SetTimerPaused();
    // These 100 s would use up the countdown if they counted. Only 10.5 + 20 = 30.5 s do, which
    // leaves 4.5 s, shown as 00:05.
    StepSeconds(100.0f);
    s.timer->SetTimerUnPaused();
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(20.0f);
    EXPECT_EQ(s.timerLabel->text(), "00:05");
    EXPECT_FALSE(FailPanelShown());
}

// The layout sets the deadline: a longer one is counted from its own length, none keeps the countdown hidden
// and never fails the level.
TEST_F(CountdownTest, TheLayoutSetsTheDeadlineOrHasNone) {
    auto config = std::make_shared<SniperLevelConfig>();
    config->countdownSeconds = 90.0f;
    s.handler->levelInPlay.config = config;
    s.timer->StartTimer();
    EXPECT_EQ(s.timerLabel->text(), "01:30");
    StepSeconds(60.0f);
    EXPECT_FALSE(FailPanelShown());
    StepSeconds(31.0f);
    EXPECT_TRUE(FailPanelShown());
}

TEST_F(CountdownTest, ALayoutWithoutADeadlineNeverFails) {
    auto config = std::make_shared<SniperLevelConfig>();
    config->countdownSeconds = 0.0f;
    s.handler->levelInPlay.config = config;
    s.timer->StartTimer();
    EXPECT_FALSE(s.timerObject->activeSelf());
    StepSeconds(200.0f);
    EXPECT_FALSE(FailPanelShown());
    EXPECT_FALSE(s.levels->IsLevelFailed());
}

enum class Stopper { Completion, EncounterComplete, BulletCamera };

class CountdownStopTest : public CountdownTest, public ::testing::WithParamInterface<Stopper> {};

TEST_P(CountdownStopTest, StopsForGoodWithoutFailing) {
    s.timer->StartTimer();
    StepSeconds(5.0f);
    switch (GetParam()) {
        case Stopper::Completion:
            ASSERT_TRUE(s.levels->CompleteCurrentLevel());
            break;
        case Stopper::EncounterComplete:
            s.levels->MarkEncounterComplete();
            break;
        case Stopper::BulletCamera:
            // Only the flag is set and no shot is fired. The timer has to see it during the single
            // frame below, before the flag is cleared again.
            s.handler->doingCinematic = true;
            break;
    }
    engine.Step();
    s.handler->doingCinematic = false;  // a later frame without the shot does not restart it
    EXPECT_FALSE(s.timerObject->activeSelf());
    // With the 5 s before the stop this makes 45 s, well past the 35 s at which a timer still
    // running would have failed the level.
    StepSeconds(40.0f);
    EXPECT_FALSE(s.timerObject->activeSelf());
    EXPECT_FALSE(FailPanelShown());
    EXPECT_FALSE(s.levels->IsLevelFailed());
}

INSTANTIATE_TEST_SUITE_P(Stoppers, CountdownStopTest,
                         ::testing::Values(Stopper::Completion, Stopper::EncounterComplete, Stopper::BulletCamera));

}  // namespace
}  // namespace game
