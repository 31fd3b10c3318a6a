// The autoplay bot's finger arithmetic: aim angles of directions, the turn between two directions across the
// ±180° seam, one frame's drag bounded in length with its direction kept, and a pointer kept on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/bot/BotAiming.h"

namespace game::bot {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(BotAiming, DirectionAnglesFollowTheRifleGimbal) {
    struct Case {
        Vector3 direction;
        float yaw;
        float pitchUp;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0, 0},    {{1, 0, 0}, 90, 0}, {{-1, 0, 0}, -90, 0}, {{0, 1, 1}, 0, 45},
        {{0, -3, 3}, 0, -45}, {{2, 0, 2}, 45, 0}, {{0, 0, 0}, 0, 0},    {{0, 1, 0}, 0, 90},
    };
    for (const Case& c : cases) {
        const AimAngles angles = DirectionAngles(c.direction);
        EXPECT_NEAR(angles.yaw, c.yaw, 1e-4f) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
        EXPECT_NEAR(angles.pitchUp, c.pitchUp, 1e-4f) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    }
}

TEST(BotAiming, TheTurnTakesTheShortWayRoundTheSeam) {
    const auto at = [](float yawDegrees, float pitchUpDegrees) {
        const float yaw = yawDegrees * 3.14159265f / 180.0f;
        const float pitch = pitchUpDegrees * 3.14159265f / 180.0f;
        return Vector3{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    };
    const AimAngles across = AngularError(at(170, 0), at(-170, 5));
    EXPECT_NEAR(across.yaw, 20.0f, 1e-3f);
    EXPECT_NEAR(across.pitchUp, 5.0f, 1e-3f);
    const AimAngles back = AngularError(at(-170, 5), at(170, -2));
    EXPECT_NEAR(back.yaw, -20.0f, 1e-3f);
    EXPECT_NEAR(back.pitchUp, -7.0f, 1e-3f);
    // Distance to the target does not matter, only direction.
    const AimAngles far = AngularError(at(10, 0), at(12, 1) * 400.0f);
    EXPECT_NEAR(far.yaw, 2.0f, 1e-3f);
    EXPECT_NEAR(far.pitchUp, 1.0f, 1e-3f);
}

TEST(BotAiming, DragIsTheTurnInPixelsBoundedInLength) {
    // 0.1° per pixel: 1° right and 0.5° up is 10 px right and 5 px up.
    Vector2 step = DragStep({1.0f, 0.5f}, 0.1f, 1.0f, 40.0f);
    EXPECT_NEAR(step.x, 10.0f, 1e-4f);
    EXPECT_NEAR(step.y, 5.0f, 1e-4f);
    // The gain takes a share of it.
    step = DragStep({1.0f, -0.5f}, 0.1f, 0.5f, 40.0f);
    EXPECT_NEAR(step.x, 5.0f, 1e-4f);
    EXPECT_NEAR(step.y, -2.5f, 1e-4f);
    // A long turn is cut to the longest drag, its direction kept (30 px : 40 px becomes 12 : 16).
    step = DragStep({-3.0f, 4.0f}, 0.1f, 1.0f, 20.0f);
    EXPECT_NEAR(step.x, -12.0f, 1e-4f);
    EXPECT_NEAR(step.y, 16.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(step.x, step.y), 20.0f, 1e-3f);
}

TEST(BotAiming, NoDragFromBadSettingsOrAngles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        AimAngles remaining;
        float sensitivity;
        float maxPixels;
    } cases[] = {
        {{1, 1}, 0.0f, 40.0f},   {{1, 1}, -0.1f, 40.0f},  {{1, 1}, 0.1f, 0.0f}, {{1, 1}, nan, 40.0f},
        {{nan, 0}, 0.1f, 40.0f}, {{inf, 0}, 0.1f, 40.0f}, {{1, 1}, 0.1f, nan},
    };
    for (const auto& c : cases) {
        const Vector2 step = DragStep(c.remaining, c.sensitivity, 1.0f, c.maxPixels);
        EXPECT_EQ(step.x, 0.0f);
        EXPECT_EQ(step.y, 0.0f);
    }
}

TEST(BotAiming, ThePointerStaysOnTheScreen) {
    Vector2 p = KeepOnScreen({960, 540}, {30, -20}, 1920, 1080, 2.0f);
    EXPECT_EQ(p.x, 990.0f);
    EXPECT_EQ(p.y, 520.0f);
    p = KeepOnScreen({1910, 5}, {40, -40}, 1920, 1080, 2.0f);
    EXPECT_EQ(p.x, 1918.0f);
    EXPECT_EQ(p.y, 2.0f);
    p = KeepOnScreen({1, 1}, {-5, 2000}, 1920, 1080, 2.0f);
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, 1078.0f);
}

}  // namespace
}  // namespace game::bot
