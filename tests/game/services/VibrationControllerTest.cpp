/*
 * Checks that requests made to a VibrationController arrive as the right calls on
 * engine::DeviceServices, which counts them by kind. The fixture adds that subsystem to an engine,
 * Make() builds a controller with or without an Android vibrator and steps the engine once, and
 * the tests then call the controller and compare the counts. One test runs over a table of
 * platforms and durations, the other feeds patterns by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "game/services/VibrationController.h"

namespace game {
namespace {

struct VibrationCase {
    const char* name;
    std::optional<int> sdkLevel;  // none: not Android
    bool hasVibrator;
    int milliseconds;
    std::size_t pulses;  // reaching the device
};

class VibrationTest : public ::testing::TestWithParam<VibrationCase> {
protected:
    VibrationTest() {
        engine::Log::SetStderrEnabled(false);
        device = &engine.AddSubsystem<engine::DeviceServices>();
    }
    ~VibrationTest() override { engine::Log::SetStderrEnabled(true); }
    VibrationController& Make(std::optional<int> sdkLevel, bool hasVibrator) {
        auto& controller = engine::GameObject::Create("Vibration").AddComponent<VibrationController>();
        if (sdkLevel) {
            // Attached before engine.Step(), so whatever the step runs on the controller already
            // finds the SDK level.
            controller.android = std::make_shared<AndroidVibrator>();
            controller.android->sdkLevel = *sdkLevel;
            controller.android->hasVibrator = hasVibrator;
        }
        engine.Step();
        return controller;
    }

    // Declared before engine, so it is constructed first and destroyed last, and outlives the
    // engine's shutdown.
    engine::LogCapture log;
    engine::Engine engine;
    engine::DeviceServices* device = nullptr;
};

TEST_P(VibrationTest, APulseReachesTheDeviceOnceWhateverTheRoute) {
    const VibrationCase& c = GetParam();
    VibrationController& controller = Make(c.sdkLevel, c.hasVibrator);
    controller.VibrateDevice(c.milliseconds);
    EXPECT_EQ(device->Count(engine::DeviceCallKind::Vibrate), c.pulses);
    if (c.sdkLevel) {
        EXPECT_EQ(controller.isApiLevel26OrAbove, *c.sdkLevel > 24);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, VibrationTest,
    ::testing::Values(VibrationCase{"Desktop", std::nullopt, false, 20, 1}, VibrationCase{"Sdk33", 33, true, 20, 1},
                      // 25 counts as "26 or above": the effect fails, the plain call runs
                      VibrationCase{"Sdk25", 25, true, 20, 1}, VibrationCase{"Sdk22", 22, true, 20, 1},
                      VibrationCase{"NoVibrator", 30, false, 20, 1}, VibrationCase{"ZeroMilliseconds", 30, true, 0, 0},
                      VibrationCase{"Negative", std::nullopt, false, -5, 0}),
    [](const ::testing::TestParamInfo<VibrationCase>& param) { return std::string(param.param.name); });

// This test has no parameter although its fixture can take one, so GetParam() must not be called
// here.
TEST_F(VibrationTest, PatternsAreCheckedBeforeTheyReachTheDevice) {
    VibrationController& controller = Make(30, true);
    const std::vector<int> pattern = {0, 40, 60, 40};
    controller.VibratePattern(pattern, -1);
    controller.VibratePattern(pattern, 3);
    controller.VibratePattern({}, -1);
    controller.VibratePattern(pattern, 4);
    controller.VibratePattern(pattern, -2);
    controller.VibratePattern(std::vector<int>{10, -1}, -1);
    // Two of the six calls pass: for four entries the repeat index may run from -1 to 3. The empty
    // pattern, the indices 4 and -2 and the negative duration are dropped.
    EXPECT_EQ(device->Count(engine::DeviceCallKind::VibratePattern), 2u);
    controller.CancelVibration();
    EXPECT_EQ(device->Count(engine::DeviceCallKind::CancelVibration), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
