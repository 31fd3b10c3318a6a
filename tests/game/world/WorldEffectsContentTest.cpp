/*
 * Builds the world effects of real maps from the source tree's assets and checks that each map
 * gets the right components. Build creates an environment object, lets the content code fill it
 * for one map file and runs three frames, so the components have started before a test counts
 * them. The log is captured throughout, so a problem with the content fails the test too.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/level/WorldEffects.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSubsystem.h"
#include "game/world/EmissionHSVPulse.h"
#include "game/world/EnvironmentLightingController.h"
#include "game/world/OceanWaterController.h"
#include "game/world/RotateAroundLoop.h"

namespace game {
namespace {

class WorldContentTest : public ::testing::Test {
protected:
    // The subsystems and the asset root must be in place before Build, which loads content and
    // steps the Engine.
    WorldContentTest() {
        engine::Log::SetStderrEnabled(false);
        engine.AddSubsystem<engine::RenderSubsystem>();
        engine.AddSubsystem<engine::PhysicsWorld>();
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    }
    ~WorldContentTest() override { engine::Log::SetStderrEnabled(true); }
    engine::GameObject& Build(const char* mapFile) {
        engine::GameObject& environment = engine::GameObject::Create("Environment");
        content::BuildWorldEffects(mapFile, environment.transform());
        engine.Step(3);
        return environment;
    }

    // Declared before the Engine, so the capture exists first and is destroyed last.
    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(WorldContentTest, TheDesertHasAPoolWithFloatingThingsAndItsOwnAmbientLight) {
    engine::GameObject& environment = Build("levels/maps/sniper_level_desert.json");
    auto pools = environment.GetComponentsInChildren<OceanWaterController>();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0]->wakeObjects.size(), 2u);
    ASSERT_TRUE(pools[0]->material());
    EXPECT_EQ(pools[0]->material()->shader, "Water");
    EXPECT_GT(pools[0]->currentFoamRange(), 0.4f);  // the barrel floats at the water line
    EXPECT_EQ(environment.GetComponentsInChildren<rotateAroundLoop>().size(), 1u);
    EXPECT_EQ(engine::RenderSettings::Current().ambientMode, engine::AmbientMode::Flat);
    // A warning is enough to fail here, and its text becomes the failure message.
    for (const engine::LogRecord& r : log.Records())
        if (r.level != engine::LogLevel::Info) ADD_FAILURE() << r.text;
}

TEST_F(WorldContentTest, TheCityHasPulsingSignsAndMapsWithoutAFileHaveNothing) {
    engine::GameObject& city = Build("levels/maps/sniper_level_1.json");
    auto signs = city.GetComponentsInChildren<EmissionHSVPulse>();
    ASSERT_EQ(signs.size(), 3u);
    EXPECT_TRUE(signs[0]->mat && signs[0]->mat->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(city.GetComponentsInChildren<rotateAroundLoop>().size(), 2u);
    // A second map in the same Engine gets its own environment object, so the city's signs do not
    // count towards its children.
    engine::GameObject& defend = Build("levels/maps/sniper_level_defend.json");
    EXPECT_EQ(defend.transform().childCount(), 0u);
    // Having no effects for a map is a normal case and must not be logged as an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
