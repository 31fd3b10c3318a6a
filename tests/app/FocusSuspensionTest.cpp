// The app's focus and pause as the game hears them, from the desktop window or a phone's lifecycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/FocusSuspension.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"

namespace runner {
namespace {

// Behind another window game time stands still while real time goes on; minimising pauses; the device hears
// each change once, focus leaving before the pause and the pause ending before focus returns (as a phone
// reports them), and only the return to the front lets game time and sound run again.
TEST(FocusSuspensionTest, FocusLossHoldsGameTimeAndMinimisingPausesInThePhonesOrder) {
    engine::Engine engine;
    engine::Log::SetStderrEnabled(false);
    auto& device = engine.AddSubsystem<engine::DeviceServices>();
    auto& audio = engine.AddSubsystem<engine::AudioSystem>();
    std::vector<std::string> heard;
    device.focusChanged.Subscribe([&](bool value) { heard.push_back(value ? "focus" : "no focus"); });
    device.pauseChanged.Subscribe([&](bool value) { heard.push_back(value ? "paused" : "resumed"); });
    FocusSuspension suspension;
    const auto step = [&engine] {
        const double before = engine.clock().time;
        engine.StepWithRealDelta(0.1);
        return engine.clock().time - before;
    };
    EXPECT_GT(step(), 0.0);
    suspension.Update(engine, false, false);
    suspension.Update(engine, false, false);
    EXPECT_TRUE(engine::Time::owners().suspended());
    EXPECT_TRUE(audio.listenerPaused());
    const double realBefore = engine.clock().realtimeSinceStartup;
    EXPECT_EQ(step(), 0.0);
    EXPECT_GT(engine.clock().realtimeSinceStartup, realBefore);
    suspension.Update(engine, false, true);   // put away while behind another window
    suspension.Update(engine, false, false);  // back, still behind: still held
    EXPECT_EQ(step(), 0.0);
    suspension.Update(engine, true, false);
    EXPECT_FALSE(suspension.holding());
    EXPECT_FALSE(audio.listenerPaused());
    EXPECT_GT(step(), 0.0);
    // A phone sent to the background and back: both changes in one step each way.
    suspension.Update(engine, false, true);
    suspension.Update(engine, true, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"no focus", "paused", "resumed", "focus", "no focus", "paused",
                                               "resumed", "focus"}));
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace runner
