#pragma once
// A fresh Engine with a TweenSystem per test, stepping 1/8 s frames so tween times are exact in binary.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::testing {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    TweenFixture() : engine(Settings()), tweens(engine.AddSubsystem<TweenSystem>()) { Log::SetStderrEnabled(false); }
    ~TweenFixture() override { Log::SetStderrEnabled(true); }

    // A float tween of `value` from its current value, linear unless told otherwise.
    Tween FloatTween(float& value, float to, float duration, TweenSettings settings = {.ease = Ease::Linear}) {
        return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, duration, settings);
    }

    static EngineSettings Settings() {
        EngineSettings settings;
        settings.frameDeltaTime = kFrame;
        return settings;
    }

    Engine engine;
    TweenSystem& tweens;
    LogCapture log;
};

}  // namespace engine::testing
