// The rifle's aim: the spawn spot's yaw becomes the base aim, drags move the target by sensitivity within the
// limits, the pivots follow smoothly while touching, and on release the view stays where the smoothing had
// brought it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/context/SniperLevelConfig.h"
#include "game/rifle/RifleFixture.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/WeaponAimController.h"

namespace game::rifle_test {
namespace {

float Yaw(const engine::Transform& t) {
    return engine::Mathf::DeltaAngle(0.0f, t.localEulerAngles().y);
}
float Pitch(const engine::Transform& t) {
    return engine::Mathf::DeltaAngle(0.0f, t.localEulerAngles().x);
}

class AimTest : public RifleFixture {};

TEST_F(AimTest, TheSpawnSpotsYawBecomesTheBaseAim) {
    struct Case {
        float spotYaw;
        float baseYaw;  // normalised to -180..180
    };
    for (const Case& c : {Case{30.0f, 30.0f}, Case{200.0f, -160.0f}, Case{-100.0f, -100.0f}}) {
        SCOPED_TRACE(c.spotYaw);
        levelConfig->initialAim = {-5.0f, 0.0f};
        const RifleParts rifle = SpawnRifle("Rifle kar98", c.spotYaw);
        EXPECT_NEAR(levelConfig->initialAim.y, c.baseYaw, 1e-3f);
        EXPECT_NEAR(rifle.aim->baseYaw, c.baseYaw, 1e-3f);
        EXPECT_NEAR(engine::Quaternion::Angle(rifle.root->transform().localRotation(), engine::Quaternion::Identity()),
                    0.0f, 1e-3f)
            << "the root's own rotation is cleared";
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(*rifle.yawPivot), c.baseYaw), 0.0f, 1e-3f);
        EXPECT_NEAR(Pitch(*rifle.pitchPivot), -5.0f, 1e-3f);
        engine::DestroyImmediate(rifle.root);
    }
}

TEST_F(AimTest, DragsMoveTheTargetBySensitivityWithinTheLimits) {
    const RifleParts rifle = SpawnRifle();
    WeaponAimController& aim = *rifle.aim;
    Down();
    Drag({100.0f, 0.0f});
    EXPECT_NEAR(aim.targetYaw, 10.0f, 1e-3f) << "100 px at 0.1 degree per pixel";
    Drag({-30.0f, 50.0f});
    EXPECT_NEAR(aim.targetYaw, 7.0f, 1e-3f);
    EXPECT_NEAR(aim.targetPitch, -5.0f, 1e-3f) << "dragging up lowers the pitch angle, raising the view";
    Drag({2000.0f, -2000.0f});
    EXPECT_NEAR(aim.targetYaw, 45.0f, 1e-3f);
    EXPECT_NEAR(aim.targetPitch, 20.0f, 1e-3f);
    Drag({-10.0f, 0.0f});
    EXPECT_NEAR(aim.targetYaw, 44.0f, 1e-3f) << "held at the limit, so the way back starts at once";

    StepGameSeconds(2.0f);
    EXPECT_NEAR(Yaw(*rifle.yawPivot), 44.0f, 0.01f) << "the pivots follow while the finger is down";
    EXPECT_NEAR(Pitch(*rifle.pitchPivot), 20.0f, 0.01f);
}

TEST_F(AimTest, OnReleaseTheViewStaysWhereTheSmoothingBroughtIt) {
    const RifleParts rifle = SpawnRifle("Rifle kar98", 90.0f);
    WeaponAimController& aim = *rifle.aim;
    Down();
    Drag({300.0f, 0.0f});  // target 30 degrees right; one frame of smoothing moves a fifth of the way
    const float reached = Yaw(*rifle.yawPivot) - 90.0f;
    ASSERT_GT(reached, 1.0f);
    ASSERT_LT(reached, 15.0f);
    Up();
    const float settled = Yaw(*rifle.yawPivot) - 90.0f;
    EXPECT_NEAR(aim.yawOffset, settled, 0.01f);
    EXPECT_NEAR(aim.targetYaw, 90.0f + aim.yawOffset, 0.01f);
    EXPECT_LT(settled, 15.0f) << "the view did not jump to the old target";
    StepGameSeconds(1.0f);
    EXPECT_NEAR(Yaw(*rifle.yawPivot) - 90.0f, settled, 1e-3f) << "and it does not drift on";

    // The next drag starts from where the view stopped.
    Down();
    Drag({50.0f, 0.0f});
    EXPECT_NEAR(aim.targetYaw, 90.0f + settled + 5.0f, 0.01f);
}

}  // namespace
}  // namespace game::rifle_test
