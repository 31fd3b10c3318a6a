// Where an indicator goes for a projected point: on screen over the character, off screen at the edge of the
// visible area in its direction, and behind the camera always at the edge, pointing the way the player must turn.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/hud/indicators/IndicatorGeometry.h"

namespace game {
namespace {

// A 1080 x 1920 portrait screen: paddings 54 (horizontal), 108 (top), 64.8 (bottom).
const IndicatorBounds kBounds = ComputeIndicatorBounds({0.0f, 0.0f, 1080.0f, 1920.0f}, {1080.0f, 1920.0f}, {});

TEST(IndicatorGeometry, PaddingsFollowTheSmallerSideAndTheSafeArea) {
    EXPECT_FLOAT_EQ(kBounds.leftLimit, 54.0f);
    EXPECT_FLOAT_EQ(kBounds.rightLimit, 1026.0f);
    EXPECT_FLOAT_EQ(kBounds.topLimit, 1920.0f - 108.0f);
    EXPECT_FLOAT_EQ(kBounds.bottomLimit, 64.8f);
    // A notch takes 100 px off the top: the area shrinks with it.
    const IndicatorBounds notch = ComputeIndicatorBounds({0.0f, 0.0f, 1080.0f, 1820.0f}, {1080.0f, 1920.0f}, {});
    EXPECT_FLOAT_EQ(notch.topLimit, 1820.0f - 108.0f);
    // Tiny screens keep the minimum padding.
    const IndicatorBounds small = ComputeIndicatorBounds({0.0f, 0.0f, 200.0f, 100.0f}, {200.0f, 100.0f}, {});
    EXPECT_FLOAT_EQ(small.leftLimit, 24.0f);
}

struct PlacementCase {
    const char* name;
    engine::Vector3 projected;  // px, px, depth
    bool onScreen;
    engine::Vector2 point;      // expected widget position
    engine::Vector2 direction;  // expected direction (unit when off screen)
};

class IndicatorPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(IndicatorPlacementTest, PlacesTheWidget) {
    const PlacementCase& c = GetParam();
    const IndicatorPlacement placement = PlaceIndicator(c.projected, kBounds);
    EXPECT_EQ(placement.onScreen, c.onScreen);
    EXPECT_NEAR(placement.screenPoint.x, c.point.x, 0.5f);
    EXPECT_NEAR(placement.screenPoint.y, c.point.y, 0.5f);
    EXPECT_NEAR(placement.direction.x, c.direction.x, 0.01f);
    EXPECT_NEAR(placement.direction.y, c.direction.y, 0.01f);
}

// The centre of the limits is (540, 938.4); half sizes 486 and 873.6.
INSTANTIATE_TEST_SUITE_P(
    Table, IndicatorPlacementTest,
    ::testing::Values(
        PlacementCase{"InFront", {700.0f, 1000.0f, 50.0f}, true, {700.0f, 1000.0f}, {160.0f, 61.6f}},
        PlacementCase{"AtTheCentre", {540.0f, 938.4f, 50.0f}, true, {540.0f, 938.4f}, {0.0f, 1.0f}},
        PlacementCase{"OnTheLimitCountsAsOnScreen", {54.0f, 938.4f, 50.0f}, true, {54.0f, 938.4f}, {-486.0f, 0.0f}},
        PlacementCase{"OffTheRightEdge", {2000.0f, 938.4f, 50.0f}, false, {1026.0f, 938.4f}, {1.0f, 0.0f}},
        PlacementCase{"OffTheLeftEdge", {-500.0f, 938.4f, 50.0f}, false, {54.0f, 938.4f}, {-1.0f, 0.0f}},
        PlacementCase{"AboveTheTop", {540.0f, 3000.0f, 50.0f}, false, {540.0f, 1812.0f}, {0.0f, 1.0f}},
        PlacementCase{"BelowTheBottom", {540.0f, -300.0f, 50.0f}, false, {540.0f, 64.8f}, {0.0f, -1.0f}},
        // Behind the camera, to the right (its projection comes out mirrored to the left): the arrow points right,
        // even though the mirrored point lies inside the limits.
        PlacementCase{"BehindToTheRight", {300.0f, 938.4f, -20.0f}, false, {1026.0f, 938.4f}, {1.0f, 0.0f}},
        PlacementCase{"BehindAndBelow", {540.0f, 1500.0f, -20.0f}, false, {540.0f, 64.8f}, {0.0f, -1.0f}},
        PlacementCase{"BehindAtTheCentre", {540.0f, 938.4f, -5.0f}, false, {540.0f, 1812.0f}, {0.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<PlacementCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game
