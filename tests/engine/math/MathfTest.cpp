// Scalar helpers, the small value types and the random source.

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/MathFormat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Each row gives one input and the expected result of all three conversions, so a wrong tie rule
// shows up beside its neighbours.
TEST(Mathf, RoundingTiesGoToEvenAndConversionsSaturate) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // An exact half goes to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again,
    // while 2.4999 and 2.5001 fall either side of the tie. Casting an out-of-range or NaN float to
    // int is undefined in C++, so the last rows pin the values returned instead: the int limits
    // and 0.
    const Case cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2},
        {2.4999f, 2, 2, 3},
        {2.5001f, 3, 2, 3},
        {-3.7f, -4, -4, -3},
        {7.0f, 7, 7, 7},
        {1e20f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1e20f, INT32_MIN, INT32_MIN, INT32_MIN},
        {std::nanf(""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // The delta is target minus current, brought into the range above -180 up to and including
    // 180. From 0 to 270 is 270, less a full turn is -90; from 720 to 30 is -690, plus two turns
    // is 30. An exact half turn stays positive.
    const Case cases[] = {{0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20},
                          {0, 180, 180}, {720, 30, 30}, {-45, 45, 90}, {0, -190, 170}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);

    struct RepeatCase {
        float t, length, repeat, pingPong;
    };
    // Repeat stays within 0 and the length even for negative input: -0.5 with length 2 becomes
    // 1.5. PingPong folds a period of twice the length: 2.5 comes back down to 4 - 2.5 = 1.5. A
    // zero length must give 0, not the NaN of a division by zero.
    const RepeatCase repeats[] = {{5.5f, 2, 1.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {3, 2, 1, 1},
                                  {4, 2, 0, 0},          {2.5f, 2, 0.5f, 1.5f},  {1, 0, 0, 0}};
    for (const RepeatCase& c : repeats) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
    // Results are not wrapped back below 360: half of the 20 degree delta added to 350 gives 360,
    // not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // A step of 50 exceeds the 20 degrees left, so the target comes back as it was passed in, 10
    // and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, InterpolationClampsWhereDocumented) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave a zero range to divide by; the answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    // Adding 1e-7 to 1.0f lands on the very next float, the smallest difference there can be at
    // that size.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 4), (Vector3{0, 0, 4}));
    // The input is 50 long, so it is scaled by 5 / 50 and keeps its direction.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 30, 40}, 5), (Vector3{0, 3, 4}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
    // The plane normal need not have unit length: the dot product 10 over the squared length 25,
    // times 5, removes exactly the 2 in y.
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), (Vector3{1, 0, 3}));
    EXPECT_EQ((Vector3{0, 0, 0}.Normalized()), Vector3::Zero());
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // The velocities are passed by reference and carry the motion from one call to the next, so
    // each damped value needs its own variable.
    float value = 0, velocity = 0;
    Vector3 position, velocity3;
    const Vector3 goal{10, -5, 2};
    float previous = 0;
    // 600 frames at 1/60 s make 10 s, more than thirty times the 0.3 s smoothing time, so what
    // remains must be below the tolerance.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        position = Vector3::SmoothDamp(position, goal, velocity3, 0.3f, Mathf::Infinity, 1.0f / 60);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);  // monotonic approach
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(position, goal), 0.0f, 1e-3f);
    // A speed cap bounds each step; a zero step changes nothing.
    float capped = 0, cappedVelocity = 0;
    // A top speed of 2 for half a second allows a move of 1 at most.
    capped = Mathf::SmoothDamp(capped, 100, cappedVelocity, 0.1f, 2.0f, 0.5f);
    EXPECT_LE(capped, 1.0f + 1e-4f);
    float angle = 350, angleVelocity = 0;  // the short way round, through 360
    for (int frame = 0; frame < 600; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10, angleVelocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    }
    // The angle keeps counting past 360: 350 plus the short way of 20 is 370, the same heading as
    // 10.
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
    float frozenVelocity = 3;
    // With no time passed, both value and velocity must come back unchanged; a velocity worked out
    // by dividing by the step would be NaN.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5, 10, frozenVelocity, 0.3f, Mathf::Infinity, 0.0f), 5);
    EXPECT_FLOAT_EQ(frozenVelocity, 3);
}

TEST(MathTypes, BoundsRectAndColor) {
    // The second argument is the half size, hence a size of (2, 4, 6).
    Bounds box{{0, 0, 0}, {1, 2, 3}};
    EXPECT_EQ(box.Size(), (Vector3{2, 4, 6}));
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_FALSE(box.Contains({1.1f, 0, 0}));
    EXPECT_EQ(box.ClosestPoint({5, 0, -9}), (Vector3{1, 0, -3}));
    float distance = -1;
    // The distance is in world units, not multiples of the direction: from x -5 to the face at x
    // -1 is 4, although the direction is 2 long.
    EXPECT_TRUE(box.IntersectRay(Ray{{-5, 0, 0}, {2, 0, 0}}, distance));
    EXPECT_FLOAT_EQ(distance, 4);
    EXPECT_TRUE(box.IntersectRay(Ray{{0, 0, 0}, {0, 1, 0}}, distance));
    EXPECT_FLOAT_EQ(distance, 0);
    EXPECT_FALSE(box.IntersectRay(Ray{{-5, 0, 0}, {-1, 0, 0}}));
    EXPECT_FALSE(box.IntersectRay(Ray{{-5, 5, 0}, {1, 0, 0}}));
    box.Encapsulate(Vector3{4, 0, 0});
    EXPECT_EQ(box.Min(), (Vector3{-1, -2, -3}));
    EXPECT_EQ(box.Max(), (Vector3{4, 2, 3}));
    // The boxes share just the corner (4, 2, 3), and that counts as intersecting, unlike the
    // touching rectangles below.
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({4, 2, 3}, {5, 5, 5})));

    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));  // maximum edge is outside
    EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));  // touching only

    struct HexCase {
        const char* text;
        std::optional<Color32> expected;
    };
    // The hash is optional, either letter case works and a missing alpha means 255. In the short
    // form each digit is doubled, so 8 becomes 88 hex, which is 136.
    const HexCase hexes[] = {{"#FF8000", Color32{255, 128, 0, 255}},
                             {"ff800080", Color32{255, 128, 0, 128}},
                             {"#F80", Color32{255, 136, 0, 255}},
                             {"#12345", std::nullopt},
                             {"#GG0000", std::nullopt},
                             {"", std::nullopt}};
    for (const HexCase& c : hexes) {
        const auto parsed = Color::TryParseHex(c.text);
        // This has to stop the test on a mismatch, because the byte checks below read the expected
        // colour whenever parsing succeeded.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            const Color32 b = parsed->ToBytes();
            EXPECT_EQ(b.r, c.expected->r);
            EXPECT_EQ(b.g, c.expected->g);
            EXPECT_EQ(b.b, c.expected->b);
            EXPECT_EQ(b.a, c.expected->a);
        }
    }
    EXPECT_EQ(Color::FromHex("#336699CC").ToHex(), "#336699CC");
    EXPECT_EQ(Format("{0} {1}", Vector3{1, 2.5f, -3}, Color::Red()),
              "(1.00, 2.50, -3.00) RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t va = a.NextUInt64();
        EXPECT_EQ(va, b.NextUInt64());
        // The |= form evaluates its right side on every pass, so the third generator stays in step
        // with the other two; a short-circuiting || would stop drawing from it after the first
        // difference.
        differs |= va != c.NextUInt64();
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    const int first = a.Range(0, 1000000);
    a.Seed(7);
    EXPECT_EQ(a.Range(0, 1000000), first);

    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int range excludes its maximum, the float range below may return it.
        const int v = r.Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-6f);
        EXPECT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(seen.size(), 6u);  // every value of the half-open range, the maximum never
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed int range returns its first argument, whereas reversed float ends are taken in
    // either order.
    EXPECT_EQ(r.Range(9, 2), 9);
    const float swapped = r.Range(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it with plain int
    // subtraction would overflow.
    const int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace engine
