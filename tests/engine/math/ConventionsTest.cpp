// The axis, angle and rotation conventions every other module relies on, checked as tables.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Compares component by component, so a failure names the axis that is off. The reported line is
// the one in this helper, not the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// With X right, Y up and Z forward, a positive quarter turn about up takes forward to right, and
// one about right takes forward to down. The Euler cases repeat the turns to tie each angle to its
// axis.
TEST(MathConventions, RotationsTurnAxesTheLeftHandedWay) {
    struct Case {
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},    // yaw right
        {Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down()},  // pitch down
        {Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Up(), Vector3::Left()},     // roll
        {Quaternion::AngleAxis(-90, Vector3::Up()), Vector3::Forward(), Vector3::Left()},
        {Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {Quaternion::Identity(), Vector3{1, 2, 3}, Vector3{1, 2, 3}},
    };
    for (const Case& c : cases) ExpectNear(c.rotation * c.input, c.expected);
}

// In a product the right-hand factor acts first, so the expected value has Z on the right and Y on
// the left.
TEST(MathConventions, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{30, 40, 50}, {-20, 170, 5}, {80, -60, 120}, {10, 0, 0}, {0, 0, -45}};
    for (const Vector3& a : angles) {
        const Quaternion expected = Quaternion::AngleAxis(a.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(a.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(a.z, Vector3::Forward());
        const Quaternion q = Quaternion::Euler(a);
        EXPECT_LT(Quaternion::Angle(q, expected), 1e-3f);
        // Round trip through EulerAngles, which reports each angle in 0..360.
        const Vector3 back = q.EulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // The round trip is judged by the rotation and not by the numbers, because the angles are
        // reported in another range: -20 comes back as 340.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 1e-2f);
    }
    ExpectNear(Quaternion::Euler(30, 40, 50).EulerAngles(), {30, 40, 50}, 1e-3f);
    ExpectNear(Quaternion::Euler(-30, -40, -50).EulerAngles(), {330, 320, 310}, 1e-3f);
    // Looking straight up or down: roll folds into yaw and reads 0.
    for (float pitch : {90.0f, -90.0f}) {
        // At these pitches yaw and roll turn about the same vertical line, so just their
        // combination can be recovered. For yaw 30 and roll 20 that is a yaw of 10 at pitch 90,
        // and of 50 at pitch -90.
        for (const Vector2 yawRoll : {Vector2{30, 20}, Vector2{-100, 45}, Vector2{0, 170}, Vector2{250, -5}}) {
            const Quaternion q = Quaternion::Euler(pitch, yawRoll.x, yawRoll.y);
            const Vector3 e = q.EulerAngles();
            // DeltaAngle is needed because a pitch of -90 is reported as 270. The tolerance is
            // wide because angles lose precision close to the vertical.
            EXPECT_NEAR(Mathf::DeltaAngle(e.x, pitch), 0.0f, 0.05f);
            EXPECT_NEAR(e.z, 0.0f, 1e-3f);
            EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f);
        }
    }
}

// The axis decides the sign: the same turn from forward to right is 90 about up and -90 about
// down. Exactly opposite vectors give +180, and a zero vector gives 0 instead of NaN.
TEST(MathConventions, SignedAngleIsPositiveToTheRight) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90},
        {Vector3::Forward(), Vector3{1, 0, 1}, Vector3::Up(), 45},
        {Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90},
        {Vector3::Forward(), Vector3::Forward(), Vector3::Up(), 0},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180},
        {Vector3::Zero(), Vector3::Right(), Vector3::Up(), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
    // The 2D form is counter-clockwise positive (+X towards +Y).
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-3f);
    // The order of the arguments sets the sign, and the sense is the reverse of the 3D turn about
    // up, so the two forms cannot be swapped freely.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

// The directions are deliberately not of unit length, and the last two are vertical, parallel to
// the default up, where up alone cannot settle the roll.
TEST(MathConventions, LookRotationPointsForwardAlongTheDirection) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}, {0, 1, 0}, {0, -3, 0}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        // Right stays horizontal whenever the direction is not vertical.
        if (std::abs(d.Normalized().y) < 0.99f) {
            EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
        }
    }
    // Facing right is a yaw of 90. Facing up is a pitch of 270, which is -90 in the reported
    // range, because positive pitch looks down.
    ExpectNear(Quaternion::LookRotation(Vector3::Right()).EulerAngles(), {0, 90, 0}, 1e-3f);
    ExpectNear(Quaternion::LookRotation(Vector3::Up()).EulerAngles(), {270, 0, 0}, 1e-3f);
    // A custom up rolls the result.
    ExpectNear(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(), Vector3::Right());
    LogCapture capture;
    Log::SetStderrEnabled(false);
    // A zero vector has no direction: the result is the identity, with one error logged.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// The second and third pairs are exactly opposite, where the axis is not determined by the vectors
// and one must be chosen. The last pair differs in length alone, which must not matter.
TEST(MathConventions, FromToAndRotateTowards) {
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{0, 1, 0}, {0, -1, 0}},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {{2, 0, 0}, {5, 0, 0}}};
    for (const auto& p : pairs)
        ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized());

    const Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
    // The step is a limit in degrees: 30 of the 90 are covered here, while 200 in the next check
    // stops at the target without overshooting.
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30)), 30.0f, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200), to);
    ExpectNear(Quaternion::Slerp(from, to, 0.5f) * Vector3::Forward(), Vector3{1, 0, 1}.Normalized());
    // The inverse undoes the rotation; composition applies the right-hand factor first.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3});
    const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // Pitch acts first and takes forward to down, which the yaw about the vertical leaves alone.
    // In the other order, yaw takes forward to right, which lies on the pitch axis and so stays
    // put.
    ExpectNear((yaw * pitch) * Vector3::Forward(), Vector3::Down());
    ExpectNear((pitch * yaw) * Vector3::Forward(), Vector3::Right());
}

// The order is scale, then rotation, then translation: p becomes (1, -3, 8) before it is turned
// and moved.
TEST(MathConventions, MatrixTransformsAndInverse) {
    const Quaternion rotation = Quaternion::Euler(15, -40, 70);
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 3, 4});
    const Vector3 p{0.5f, -1, 2};
    ExpectNear(trs.MultiplyPoint3x4(p), rotation * Vector3::Scale(p, {2, 3, 4}) + Vector3{1, 2, 3});
    ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p));
    // A direction is scaled and rotated but not translated.
    ExpectNear(trs.MultiplyVector(Vector3::Forward()), rotation * Vector3{0, 0, 4});
    EXPECT_FLOAT_EQ(trs(0, 3), 1.0f);  // column-major: translation in the last column
    // Element 12 is row 0 of column 3, since 3 × 4 + 0 = 12: the same value as trs(0, 3), reached
    // through the raw array.
    EXPECT_FLOAT_EQ(trs.m[12], 1.0f);
    ExpectNear(trs.GetScale(), {2, 3, 4});
    EXPECT_LT(Quaternion::Angle(trs.GetRotation(), rotation), 1e-2f);

    const Matrix4x4 product = trs * trs.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    ExpectNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    // A rotation has determinant 1, so what remains is the product of the scales, 2 × 3 × 4 = 24.
    EXPECT_NEAR(trs.Determinant(), 24.0f, 1e-3f);
    // A scale of zero on one axis flattens space and cannot be undone; the inverse is then the
    // zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(trs.Transpose().Transpose(), trs);

    // LookAt is an object-to-world matrix; its inverse is the view matrix.
    const Matrix4x4 view = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0}).Inverse();
    // The origin lies ten units in front of the viewer and gets z = +10, so view space keeps
    // positive Z as forward.
    ExpectNear(view.MultiplyPoint3x4({0, 0, 0}), {0, 0, 10});
}

// Depth 1 maps to -1 and depth 100 to 1 after the division by w. With a vertical angle of 90
// degrees the half height equals the depth, and the aspect of 2 doubles it for the width, so (20,
// 10) at depth 10 is the corner (1, 1).
TEST(MathConventions, PerspectiveMapsTheFrustumToClipSpace) {
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(proj.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(proj.MultiplyPoint({0, 0, 100}), {0, 0, 1});
    ExpectNear(proj.MultiplyPoint({20, 10, 10}), {1, 1, proj.MultiplyPoint({0, 0, 10}).z});  // top-right edge
    const Vector4 clip = proj * Vector4{0, 0, 5, 1};
    // w carries the distance in front of the viewer, so dividing by it makes farther things
    // smaller.
    EXPECT_FLOAT_EQ(clip.w, 5.0f);
    LogCapture capture;
    Log::SetStderrEnabled(false);
    // A near plane at 0 or a far plane before the near one cannot form a frustum. Each gives the
    // identity and logs one error, which makes the two counted below.
    EXPECT_EQ(Matrix4x4::Perspective(60, 1, 0, 10), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Perspective(60, 1, 10, 5), Matrix4x4::Identity());
    Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
