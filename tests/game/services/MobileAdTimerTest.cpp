#include <gtest/gtest.h>

#include "content/services/PersistentServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/services/MobileAdTimer.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game {
namespace {

class MobileAdTimerTest : public ::testing::Test {
protected:
    MobileAdTimerTest() {
        engine::Log::SetStderrEnabled(false);
        timer = &content::EnsureAdTimer();
        timer->showDebugLogs = true;
    }
    ~MobileAdTimerTest() override { engine::Log::SetStderrEnabled(true); }
    void StepReal(double seconds) { engine.Step(static_cast<int>(std::lround(seconds * 60.0))); }

    engine::LogCapture log;
    engine::Engine engine;
    MobileAdTimer* timer = nullptr;
};

TEST_F(MobileAdTimerTest, WithTimedInterstitialsOffTheTimerNeverRuns) {
    timer->StartTimer();
    EXPECT_FALSE(timer->isRunning);
    EXPECT_TRUE(timer->canShowInterNow);
    EXPECT_EQ(DataSaver::FirstADShownWithTimer(), 0);
}

TEST_F(MobileAdTimerTest, TheFirstRunWaitsOnRealTimeAndALevelStartDropsAnEarnedInterstitial) {
    GlobalConstant::Current().intertimerstatus = true;
    GlobalConstant::Current().intertimersecond = 45.0f;
    timer->StartTimer();
    EXPECT_TRUE(timer->isRunning);
    EXPECT_TRUE(timer->useFirstTimerAd);
    EXPECT_FALSE(timer->canShowInterNow);
    EXPECT_EQ(DataSaver::FirstADShownWithTimer(), 1);  // set when the run begins
    EXPECT_TRUE(log.Contains("Timer started."));

    engine::Time::SetTimeScale(0.0f);  // result screens stop game time, not this timer
    StepReal(20.0);
    timer->StartTimer();  // the next level's start leaves a running timer alone
    EXPECT_NEAR(timer->currentTime, 20.0f, 0.05f);
    EXPECT_FALSE(timer->canShowInterNow);
    StepReal(10.1);
    EXPECT_TRUE(timer->canShowInterNow);
    EXPECT_FALSE(timer->isRunning);
    EXPECT_FALSE(timer->hasTriggered);  // reset at once, ready for the next run
    EXPECT_TRUE(log.Contains("Timer reached target!"));

    timer->StartTimer();  // a level start: the earned interstitial is lost, the later delay applies
    EXPECT_FALSE(timer->canShowInterNow);
    EXPECT_FALSE(timer->useFirstTimerAd);
    StepReal(40.0);
    EXPECT_FALSE(timer->canShowInterNow);
    StepReal(5.1);
    EXPECT_TRUE(timer->canShowInterNow);
}

TEST_F(MobileAdTimerTest, ASecondTimerDestroysItselfAndAMissingLabelIsSkipped) {
    engine::GameObject& copy = engine::GameObject::Create("Second Timer");
    copy.AddComponent<MobileAdTimer>();
    engine.Step();
    EXPECT_EQ(MobileAdTimer::Instance.Get(), timer);
    EXPECT_EQ(engine::GameObject::Find("Second Timer"), nullptr);

    GlobalConstant::Current().intertimerstatus = true;
    timer->StartTimer();
    StepReal(1.0);  // debug logs on, no label: counts without touching one
    EXPECT_NEAR(timer->currentTime, 1.0f, 0.05f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
