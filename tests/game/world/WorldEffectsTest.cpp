/*
 * Tests the world effects one at a time on objects made in code: the pulsing emission, the endless
 * rotation, the water with its wind, foam and sun tint, and the flat ambient light. Objects whose
 * settings are read at start are created inactive, configured and then activated. Time moves only
 * by stepping the Engine, so each expected value follows from a known number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSubsystem.h"
#include "game/world/EmissionHSVPulse.h"
#include "game/world/EnvironmentLightingController.h"
#include "game/world/OceanWaterController.h"
#include "game/world/RotateAroundLoop.h"

namespace game {
namespace {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        engine::Log::SetStderrEnabled(false);
        engine.AddSubsystem<engine::RenderSubsystem>();
    }
    ~WorldTest() override { engine::Log::SetStderrEnabled(true); }
    // The object starts inactive, so a test can add a component and set its fields before
    // activation starts it. The caller must call SetActive(true).
    engine::GameObject& Rendered(const char* name, std::shared_ptr<engine::Material> material) {
        engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{.name = name, .active = false});
        object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(engine::MeshKind::Plane), material);
        return object;
    }
    // Counts on 60 frames a second: 0.75 s becomes 45 frames. Rounding keeps a product just under
    // a whole number from losing a frame.
    void StepSeconds(double seconds) { engine.Step(static_cast<int>(std::lround(seconds * 60.0))); }

    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(WorldTest, ThePulseStaysWithinItsBoundsOverLongRunsEitherWay) {
    // Negative speeds run the wave backwards, and the uneven -7.3 keeps the samples from hitting
    // the same few points again and again.
    for (float speed : {1.0f, -1.0f, -7.3f, 13.0f}) {
        auto shared = engine::Material::Create("Sign");
        engine::GameObject& sign = Rendered("Sign", shared);
        auto& pulse = sign.AddComponent<EmissionHSVPulse>();
        pulse.pulseSpeed = speed;
        pulse.minValue = 0.2f;
        pulse.maxValue = 0.8f;
        sign.SetActive(true);
        engine.Step();
        ASSERT_TRUE(pulse.mat);
        EXPECT_NE(pulse.mat, shared);  // its own copy
        EXPECT_TRUE(pulse.mat->IsKeywordEnabled("_EMISSION"));
        EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
        // Both start far outside the range, so the first sample replaces them.
        float lowest = 100.0f, highest = -100.0f;
        // 3000 frames are 50 s, many full swings at each of these speeds.
        for (int i = 0; i < 3000; ++i) {
            engine.Step();
            const engine::Color c = pulse.currentColor();
            // The largest channel of a colour is its HSV value; dividing by the intensity leaves
            // the number that minValue and maxValue limit.
            const float value = std::max({c.r, c.g, c.b}) / pulse.emissionIntensity;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            ASSERT_FLOAT_EQ(c.a, 2.0f);
        }
        // The first two checks hold the wave inside 0.2 to 0.8. The next two need it to come close
        // to both ends, since a constant 0.5 would pass the first pair.
        EXPECT_GE(lowest, 0.2f - 1e-4f) << speed;
        EXPECT_LE(highest, 0.8f + 1e-4f) << speed;
        EXPECT_LT(lowest, 0.25f) << speed;
        EXPECT_GT(highest, 0.75f) << speed;
        engine::DestroyImmediate(&sign);
    }
    // The wave rises from 0 to 1 and falls back over a period of 2. So -0.5 is the same point as
    // 1.5, halfway down, and the odd number -1000001 is the same point as 1, the peak.
    EXPECT_FLOAT_EQ(EmissionHSVPulse::Triangle(-0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EmissionHSVPulse::Triangle(-1e6f - 1.0f), 1.0f);
}

TEST_F(WorldTest, RotationIsDegreesPerRealSecondAndDoesNotSpeedUp) {
    engine::GameObject& fan = engine::GameObject::Create("Fan");
    auto& spin = fan.AddComponent<rotateAroundLoop>();
    // One second at -90 degrees turns the fan from 0 to -90, which reads as 270.
    spin.SpeedY = -90.0f;
    engine::Time::SetTimeScale(0.0f);  // turns while the game is paused
    StepSeconds(1.0);
    // DeltaAngle takes the short way round, so 359 and 1 are 2 degrees apart. The tolerance of 2
    // covers one frame's turn of 1.5 degrees.
    EXPECT_NEAR(std::abs(engine::Mathf::DeltaAngle(fan.transform().localEulerAngles().y, 270.0f)), 0.0f, 2.0f);
    StepSeconds(600.0);  // ten minutes later it still turns a quarter turn a second
    const float before = fan.transform().localEulerAngles().y;
    StepSeconds(1.0);
    // Taking the absolute value drops the direction, which the first check has already settled.
    EXPECT_NEAR(std::abs(engine::Mathf::DeltaAngle(before, fan.transform().localEulerAngles().y)), 90.0f, 2.0f);
}

class WaterTest : public WorldTest {
protected:
    // `setUp` runs while the object is still inactive, so the values it writes are there when the
    // component starts. Fields changed on the returned reference come after the start.
    OceanWaterController& MakeWater(void (*setUp)(OceanWaterController&) = nullptr) {
        auto material = engine::Material::Create("Sea", "Water");
        material->SetColor("_ShallowColor", {0.2f, 0.6f, 0.7f, 1.0f});
        material->SetColor("_DeepColor", {0.0f, 0.2f, 0.4f, 1.0f});
        // This is the resting foam range that the foam test expects to come back to.
        material->SetFloat("_ContactFoamRange", 0.4f);
        engine::GameObject& sea = Rendered("Sea", material);
        auto& water = sea.AddComponent<OceanWaterController>();
        if (setUp) setUp(water);
        sea.SetActive(true);
        return water;
    }
};

// The wind moves in a straight line at 0.3 a second from 0.5. After 1 s it is 0.8; the remaining
// 0.2 takes about 0.67 s, so 0.75 s more reaches exactly 1.
TEST_F(WaterTest, WindIsSmoothedAndSetBFollows45DegreesOffSetA) {
    OceanWaterController& water = MakeWater();
    // The strength is limited to 1, and 90 degrees points along z: cos 90 = 0 for x, sin 90 = 1
    // for z.
    water.SetWind(1.5f, 90.0f);
    EXPECT_FLOAT_EQ(water.windStrength, 1.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(water.currentWind(), 0.8f, 0.01f);
    StepSeconds(0.75);
    EXPECT_FLOAT_EQ(water.currentWind(), 1.0f);
    const engine::Vector4 a = water.material()->GetVector("_WaveADirection");
    const engine::Vector4 b = water.material()->GetVector("_WaveBDirection");
    EXPECT_NEAR(a.x, 0.0f, 1e-5f);
    EXPECT_NEAR(a.z, 1.0f, 1e-5f);
    // Set B runs at 90 + 45 = 135 degrees, whose cosine is minus the square root of one half.
    EXPECT_NEAR(b.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(water.material()->GetFloat("_WaveAAmplitude"), 0.55f);
    EXPECT_FLOAT_EQ(water.material()->GetFloat("_WaveBSpeed"), 1.4f);
}

TEST_F(WaterTest, OutOfRangeSpeedsAreHeldAtLoadSoTheWindNeverDiverges) {
    // Both values are out of range before activation: -1 is raised to 0 and 9 is lowered to 5. A
    // negative speed would push the wind away from its target.
    OceanWaterController& water = MakeWater([](OceanWaterController& w) {
        w.windChangeSpeed = -1.0f;
        w.wakeDecaySpeed = 9.0f;
    });
    EXPECT_FLOAT_EQ(water.windChangeSpeed, 0.0f);
    EXPECT_FLOAT_EQ(water.wakeDecaySpeed, 5.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "windChangeSpeed"));
    water.SetWind(0.0f, 0.0f);
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(water.currentWind(), 0.5f);  // a speed of 0 keeps the wind where it started
}

TEST_F(WaterTest, AWakeObjectBelowTwoMetresRaisesTheFoamAndTheSunTintsTheWater) {
    OceanWaterController& water = MakeWater();
    engine::GameObject& buoy =
        engine::GameObject::Create(engine::GameObjectDef{.name = "Buoy", .localPosition = {0, 2.0f, 0}});
    water.AddWakeObject(&buoy.transform());
    // Adding the same object twice keeps a single entry.
    water.AddWakeObject(&buoy.transform());
    EXPECT_EQ(water.wakeObjects.size(), 1u);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(water.currentFoamRange(), 0.4f);  // exactly 2 m does not count
    // The water lies at height 0, so 1.9 is just under the limit, and one second is enough for the
    // foam to reach its full 1.8.
    buoy.transform().SetPosition({0, 1.9f, 0});
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(water.currentFoamRange(), 1.8f);
    // The destroyed buoy is still in the list's history, so the update has to cope with an object
    // that has gone and let the foam settle again.
    engine::DestroyImmediate(&buoy);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(water.currentFoamRange(), 0.4f);

    engine::GameObject& sunObject = engine::GameObject::Create("Sun");
    auto& sun = sunObject.AddComponent<engine::Light>(engine::LightType::Directional);
    sun.color = {1.0f, 0.5f, 0.5f, 1.0f};
    water.sunLight = sun;
    // At full strength the colour is multiplied by the sun's: green 0.2 * 0.5 = 0.1 and blue 0.4 *
    // 0.5 = 0.2. Red is 0 with or without the tint, so it is not checked.
    water.sunTintStrength = 1.0f;
    engine.Step();
    const engine::Color deep = water.material()->GetColor("_DeepColor");
    EXPECT_FLOAT_EQ(deep.g, 0.1f);
    EXPECT_FLOAT_EQ(deep.b, 0.2f);
}

TEST_F(WorldTest, AmbientLightIsFlatAndLogged) {
    engine::GameObject& object = engine::GameObject::Create("Lighting");
    auto& lighting = object.AddComponent<EnvironmentLightingController>();
    lighting.ambientColor = {0.5f, 0.4f, 0.3f, 1.0f};
    engine.Step();
    // This reference also shows the later SetColor, which must take effect without another frame.
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    EXPECT_EQ(settings.ambientMode, engine::AmbientMode::Flat);
    EXPECT_FLOAT_EQ(settings.ambientLight.g, 0.4f);
    EXPECT_TRUE(
        log.Contains("[EnvLighting] Ambient applied \u2192 Color: RGBA(0.500, 0.400, 0.300, 1.000)  Intensity: 0"));
    lighting.SetColor(engine::Color::White(), 12.0f);
    // An intensity of 12 is held at the upper limit of 8.
    EXPECT_FLOAT_EQ(settings.ambientIntensity, 8.0f);
}

}  // namespace
}  // namespace game
