// The recoil spring: a kick is an impulse that settles back to the rest pose, the same at any frame rate,
// and never grows at long frames or stiff settings.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/rifle/RecoilSpring.h"
#include "game/rifle/RifleFixture.h"

namespace game::rifle_test {
namespace {

using engine::Vector3;

TEST(RecoilSpringStep, OneLongStepMatchesManyShortOnes) {
    struct Case {
        float frequency;
        float damping;
    };
    for (const Case& c : {Case{18.0f, 0.35f}, Case{60.0f, 0.0f}, Case{5.0f, 1.0f}, Case{120.0f, 0.8f}}) {
        SCOPED_TRACE(c.frequency);
        Vector3 coarse{0.0f, 0.01f, 0.0f}, coarseV{0.0f, -0.3f, 2.0f};
        Vector3 fine = coarse, fineV = coarseV;
        for (int frame = 0; frame < 12; ++frame) {
            RecoilSpring::StepSpring(coarse, coarseV, c.frequency, c.damping, 1.0f / 30.0f);
            for (int i = 0; i < 64; ++i) RecoilSpring::StepSpring(fine, fineV, c.frequency, c.damping, 1.0f / 1920.0f);
            EXPECT_NEAR(coarse.y, fine.y, 1e-4f);
            EXPECT_NEAR(coarse.z, fine.z, 1e-4f);
        }
    }
}

TEST(RecoilSpringStep, NeverGainsEnergyAtTheLongestStep) {
    // An undamped, very stiff spring stepped at 1/30 s: the explicit step would explode within frames.
    const float omega = 2.0f * 3.14159265f * 200.0f;
    Vector3 x{0.0f, 0.0f, 0.02f}, v{};
    const float energy = 0.5f * omega * omega * x.z * x.z;
    for (int frame = 0; frame < 1000; ++frame) {
        RecoilSpring::StepSpring(x, v, 200.0f, 0.0f, 1.0f / 30.0f);
        const float e = 0.5f * v.z * v.z + 0.5f * omega * omega * x.z * x.z;
        ASSERT_LE(e, energy * 1.01f) << "frame " << frame;
    }
}

class RecoilSpringTest : public RifleFixture {
protected:
    RecoilSpringTest() : RifleFixture(engine::EngineSettings{.frameDeltaTime = 0.25}) {}
};

TEST_F(RecoilSpringTest, AKickSettlesBackToTheRestPoseAtQuarterSecondFrames) {
    engine::GameObjectDef def;
    def.name = "Recoil";
    def.localPosition = Vector3{0.1f, 0.2f, 0.3f};
    RecoilSpring& spring = engine::GameObject::Create(def).AddComponent<RecoilSpring>();
    spring.frequency = 90.0f;  // stiff: several wobbles inside one capped step
    engine->Step();

    spring.FireKick(1.0f);
    EXPECT_NEAR(spring.positionVelocity().z, -0.02f * 90.0f, 1e-5f) << "the kick is an impulse, not a displacement";
    float largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        engine->Step();
        largest = std::fmax(largest, std::fabs(spring.positionOffset().z));
        ASSERT_LT(largest, 0.01f) << "frame " << frame;
    }
    EXPECT_NEAR(spring.positionOffset().z, 0.0f, 1e-6f);
    EXPECT_NEAR(spring.rotationOffset().x, 0.0f, 1e-4f);
    const Vector3 rest = spring.transform().localPosition();
    EXPECT_NEAR(rest.z, 0.3f, 1e-5f);
}

}  // namespace
}  // namespace game::rifle_test
