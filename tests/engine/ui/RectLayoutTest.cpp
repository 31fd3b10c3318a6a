// Placement of rectangles: anchors, pivots, stretching, canvas scaling, the safe area, and relayout only
// when something changed.

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/SafeArea.h"

namespace engine::test {
namespace {

// The size is added to the span between the anchors. With equal anchors it is the plain size;
// stretched over 1920 x 1080, a size of -20, -40 gives 1900 x 1040, and a centred pivot splits
// that into margins of 10 and 20.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen px on a 1920 × 1080 canvas
};

TEST_F(UiTest, AnchorsPivotsAndStretchPlaceRectangles) {
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010, 100, 50}},
        {"pivot top-left at centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {960, 490, 100, 50}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 980, 1920, 100}},
        {"right half shifted", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {-30, 0}, {0, 0}, {930, 0, 960, 1080}},
    };
    for (const PlacementCase& c : cases) {
        RectTransform& r = Element(c.name, *root, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(r.screenRect(), c.expected, c.name);
        EXPECT_NEAR(r.rect().width, c.expected.width, 0.01f) << c.name;
        // An element's position is where its pivot lies. For the top-right case that is 1810 + 100
        // = 1910 and 1010 + 50 = 1060, the given offset from the screen corner.
        const Vector2 pivotOnScreen{c.expected.x + c.expected.width * c.pivot.x,
                                    c.expected.y + c.expected.height * c.pivot.y};
        EXPECT_NEAR(r.position().x, pivotOnScreen.x, 0.01f) << c.name;
        EXPECT_NEAR(r.position().y, pivotOnScreen.y, 0.01f) << c.name;
    }
}

TEST_F(UiTest, NestedScaleAndRotationCarryToCornersAndBack) {
    RectTransform& parent = Box("Parent", *root, {200, 200});
    parent.SetLocalScale(Vector3{2, 2, 1});
    RectTransform& child = Element("Child", parent, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20});
    // The parent doubles about its centre and covers 400 px from (760, 340). The child's offset of
    // 10 becomes 20 px and its size 100 x 40.
    ExpectRect(child.screenRect(), {760 + 20, 340 + 20, 100, 40});

    child.SetLocalRotation(90.0f);  // about its pivot, the bottom-left corner
    // Corners run from the bottom left, index 0, to the bottom right, index 3. After the quarter
    // turn the width points up and the height points left, so the child covers x 740 to 780 and y
    // 360 to 460.
    const std::array<Vector3, 4> c = child.GetWorldCorners();
    EXPECT_NEAR(c[0].x, 780, 0.01f);  // bottom-left stays
    EXPECT_NEAR(c[3].x, 780, 0.01f);  // bottom-right swung up
    EXPECT_NEAR(c[3].y, 360 + 100, 0.01f);

    Vector2 local;
    // Going back undoes the turn and then the scale: 50 px up is 50 / 2 = 25 along the width, and
    // 20 px left is 20 / 2 = 10 along the height.
    ASSERT_TRUE(child.ScreenPointToLocalPoint(Vector2{780 - 20, 360 + 50}, local));
    EXPECT_NEAR(local.x, 25, 0.01f);
    EXPECT_NEAR(local.y, 10, 0.01f);
    EXPECT_TRUE(child.ContainsScreenPoint(Vector2{770, 400}));
    EXPECT_FALSE(child.ContainsScreenPoint(Vector2{790, 400}));
}

TEST_F(UiTest, CanvasScalesFromTheReferenceResolution) {
    struct ScaleCase {
        int width, height;
        float match;
        ScreenMatchMode mode;
        float expected;
    };
    // At match 0.5 the factors 0.5625 and 1.7778 blend to 1, their geometric mean; a plain average
    // would give 1.17. For 2400 x 1080 the two factors are 1.25 and 1: Expand takes the smaller
    // and Shrink the larger.
    const ScaleCase cases[] = {
        {1920, 1080, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {1280, 720, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 2.0f / 3.0f},
        {1080, 1920, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 0.5625f},
        {1080, 1920, 1.0f, ScreenMatchMode::MatchWidthOrHeight, 1920.0f / 1080.0f},
        {1080, 1920, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {2400, 1080, 0.0f, ScreenMatchMode::Expand, 1.0f},
        {2400, 1080, 0.0f, ScreenMatchMode::Shrink, 1.25f},
    };
    CanvasScaler& scaler = *canvas->GetComponent<CanvasScaler>();
    for (const ScaleCase& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        scaler.SetScreenMatchMode(c.mode);
        // The size is passed in, so these cases do not touch the engine's real screen size.
        EXPECT_NEAR(scaler.ComputeScaleFactor(Vector2{static_cast<float>(c.width), static_cast<float>(c.height)}),
                    c.expected, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }

    // On a 1280 × 720 screen a layout authored at 1920 × 1080 shrinks by two thirds.
    scaler.SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler.SetMatchWidthOrHeight(0.0f);
    engine.SetScreenSize(1280, 720);
    RectTransform& r = Element("Corner", *root, {0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150});
    ExpectRect(r.screenRect(), {20, 40, 200, 100});
    // In its own units the canvas keeps the reference width; the factor of 2/3 applies on the way
    // to the screen.
    EXPECT_NEAR(root->rect().width, 1920, 0.01f);
}

TEST_F(UiTest, SafeAreaFitsItsElementToTheDeviceArea) {
    RectTransform& area = UiBuild::CreateElement("Safe", *root);
    area.gameObject().AddComponent<SafeArea>();
    RectTransform& inside = Element("TopLeft", area, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    ExpectRect(area.screenRect(), {0, 0, 1920, 1080}, "whole screen by default");

    // Leaves out 88 px on both sides and 40 px at the top, since y counts from the bottom.
    ui.SetSafeArea(Rect{88, 0, 1920 - 176, 1080 - 40});
    ExpectRect(area.screenRect(), {88, 0, 1744, 1040}, "notched");
    // The child hangs from the area's top-left corner, now at y = 1040, so its lower edge is at
    // 940.
    ExpectRect(inside.screenRect(), {88, 940, 100, 100}, "child follows");

    LogCapture log;
    // A negative width is refused as a whole, and the previous area stays in force.
    ui.SetSafeArea(Rect{0, 0, -5, 10});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ExpectRect(area.screenRect(), {88, 0, 1744, 1040}, "bad area refused");
}

TEST_F(UiTest, LayoutRunsOnlyWhenSomethingChanged) {
    RectTransform& panel = Box("Panel", *root, {400, 300});
    RectTransform& child = Element("Child", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // Settles the layout of the new elements first, so that the count taken next is a resting
    // value.
    ui.UpdateLayout();
    const std::uint64_t passes = ui.layoutPassCount();
    engine.Step(3);
    ui.UpdateLayout();
    EXPECT_EQ(ui.layoutPassCount(), passes) << "nothing changed";

    panel.SetSizeDelta(Vector2{600, 300});
    // Reading the rectangle runs the pending layout: 600 less the 20 of margins is 580. That costs
    // exactly one pass, and the reads that follow add none.
    EXPECT_NEAR(child.rect().width, 580, 0.01f);
    EXPECT_EQ(ui.layoutPassCount(), passes + 1);

    // A move made straight on the Transform is adopted as an anchored-position move.
    panel.transform().SetLocalPosition(Vector3{50, -20, 0});
    EXPECT_NEAR(panel.anchoredPosition().x, 50, 0.01f);
    ExpectRect(panel.screenRect(), {960 + 50 - 300, 540 - 20 - 150, 600, 300});

    // A sibling reorder made on the Transform alone is seen at the next frame's check.
    RectTransform& other = Box("Other", *root, {10, 10});
    // Flushes the pass caused by adding the element, so that a later rise can come from the
    // reorder alone.
    ui.UpdateLayout();
    const std::uint64_t before = ui.layoutPassCount();
    other.transform().SetAsFirstSibling();
    engine.Step();
    // Moving siblings on the Transform does not notify the layout, so a whole frame has to run
    // before the count can be expected to rise.
    EXPECT_GT(ui.layoutPassCount(), before);
}

TEST_F(UiTest, BadValuesAreRefusedWithAnError) {
    RectTransform& r = Box("Box", *root, {100, 100});
    LogCapture log;
    r.SetSizeDelta(Vector2{std::nanf(""), 5});
    r.SetAnchoredPosition(Vector2{INFINITY, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // A refused vector is dropped entirely: the valid height of 5 next to the NaN is not applied
    // either, and the box keeps its 100 x 100 at the centre.
    ExpectRect(r.screenRect(), {910, 490, 100, 100});
}

}  // namespace
}  // namespace engine::test
