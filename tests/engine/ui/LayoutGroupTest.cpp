// Layout groups with fixed and flexible elements, grids, content fitting and scroll positions.

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// Adds helpers for children whose sizes a layout group decides. The tests read rectangles straight
// after changing settings, with no explicit layout call, since reading one brings the layout up to
// date first.
class LayoutGroupTest : public UiTest {
protected:
    // A child of `parent` reporting the given sizes through a LayoutElement (negative: not set).
    RectTransform& Item(RectTransform& parent, float minSize, float preferred, float flexible, bool horizontal) {
        RectTransform& r = UiBuild::CreateElement("Item", parent);
        auto& e = r.gameObject().AddComponent<LayoutElement>();
        // Sets just the axis under test; the other one keeps the defaults of LayoutElement.
        if (horizontal) {
            e.SetMinWidth(minSize);
            e.SetPreferredWidth(preferred);
            e.SetFlexibleWidth(flexible);
        } else {
            e.SetMinHeight(minSize);
            e.SetPreferredHeight(preferred);
            e.SetFlexibleHeight(flexible);
        }
        return r;
    }
    // The child's rectangle relative to the group's top-left corner, y growing downwards.
    static Rect FromTopLeft(const RectTransform& group, const RectTransform& child) {
        const Rect g = group.screenRect(), c = child.screenRect();
        // Screen y grows upwards, so the distance from the top is the difference of the upper
        // edges. A group reaching up to 740 and a child reaching up to 605 give 135.
        return Rect{c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    }
};

TEST_F(LayoutGroupTest, HorizontalGroupSharesSpaceByFlexibleSize) {
    struct Case {
        const char* name;
        float width;
        float expected[3];  // widths of: fixed (min 60, preferred 100), flexible 1 and flexible 2 (preferred 50)
    };
    // At 600 the fixed parts take 40 and the preferred widths 200, leaving 360: 120 goes to
    // flexible 1 and 240 to flexible 2. At 60 there is room for 20, less than the minimum of 60,
    // so the fixed child keeps its 60 and overflows while the others shrink to 0.
    const Case cases[] = {
        {"surplus shared 1:2", 600, {100, 170, 290}},
        {"exactly preferred", 240, {100, 50, 50}},
        // Padding and spacing take 40: minimums 60 in total, preferred 200, room 130: halfway.
        {"squeezed halfway to the minimum", 170, {80, 25, 25}},
        {"below the minimum", 60, {60, 0, 0}},
    };
    for (const Case& c : cases) {
        RectTransform& group = Box(c.name, *root, {c.width, 100});
        auto& layout = group.gameObject().AddComponent<HorizontalLayoutGroup>();
        layout.SetPadding(RectOffset{10, 10, 5, 5});
        layout.SetSpacing(10);
        // With forced expansion off, the flexible sizes alone decide who gets the surplus, so the
        // fixed child stays at 100.
        layout.SetChildForceExpandWidth(false);
        RectTransform& fixed = Item(group, 60, 100, 0, true);
        // A negative minimum is not set and counts as 0, which lets these two vanish in the
        // narrowest case.
        RectTransform& one = Item(group, -1, 50, 1, true);
        RectTransform& two = Item(group, -1, 50, 2, true);
        EXPECT_NEAR(fixed.rect().width, c.expected[0], 0.01f) << c.name;
        EXPECT_NEAR(one.rect().width, c.expected[1], 0.01f) << c.name;
        EXPECT_NEAR(two.rect().width, c.expected[2], 0.01f) << c.name;
        // Laid out left to right from the padding, spacing apart; stretched over the inner height.
        const Rect a = FromTopLeft(group, fixed), b = FromTopLeft(group, one), d = FromTopLeft(group, two);
        EXPECT_NEAR(a.x, 10, 0.01f) << c.name;
        EXPECT_NEAR(b.x, a.x + a.width + 10, 0.01f) << c.name;
        EXPECT_NEAR(d.x, b.x + b.width + 10, 0.01f) << c.name;
        EXPECT_NEAR(a.y, 5, 0.01f) << c.name;
        // The group's height of 100 less 5 of padding above and below.
        EXPECT_NEAR(a.height, 90, 0.01f) << c.name;
        // Takes the finished group out of the canvas before the next case adds its own.
        group.gameObject().SetActive(false);
    }
}

TEST_F(LayoutGroupTest, VerticalGroupAlignsChildrenThatKeepTheirSize) {
    RectTransform& group = Box("Column", *root, {300, 400});
    auto& layout = group.gameObject().AddComponent<VerticalLayoutGroup>();
    // With control and forced expansion off on both axes, the group moves its children but leaves
    // their sizes alone, so the alignment becomes visible.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetSpacing(5);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform& a = Box("A", group, {100, 40});
    RectTransform& b = Box("B", group, {200, 40});
    RectTransform& ignored = Box("Ignored", group, {50, 50});
    // It sits between B and C among the siblings but takes neither a row nor a gap, so C follows B
    // directly at 180 + 40 + 5 = 225.
    ignored.gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectTransform& c = Box("C", group, {100, 40});
    // Three rows of 40 with two gaps of 5 = 130, centred in 400: first row 135 from the top.
    ExpectRect(FromTopLeft(group, a), {100, 135, 100, 40}, "A");
    ExpectRect(FromTopLeft(group, b), {50, 180, 200, 40}, "B");
    ExpectRect(FromTopLeft(group, c), {100, 225, 100, 40}, "C");
    // Still placed by its own anchors at the group's centre: 960 - 25 = 935 and 540 - 25 = 515.
    ExpectRect(ignored.screenRect(), {935, 515, 50, 50}, "ignored keeps its own place");

    layout.SetReverseArrangement(true);
    // The last child now takes the first row, at the same 135 from the top, because the block as a
    // whole has not changed size.
    ExpectRect(FromTopLeft(group, c), {100, 135, 100, 40}, "reversed");
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    RectTransform& group = Element("Grid", *root, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 400});
    auto& grid = group.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize(Vector2{100, 50});
    grid.SetSpacing(Vector2{10, 20});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // Cells are created without a size, since the grid gives them one. Columns are 100 + 10 = 110
    // apart and rows 50 + 20 = 70, so index 4 lands in row 1, column 1 and index 6 opens row 2.
    for (int i = 0; i < 7; ++i) cells.push_back(&UiBuild::CreateElement("Cell", group));
    ExpectRect(FromTopLeft(group, *cells[0]), {0, 0, 100, 50}, "first");
    ExpectRect(FromTopLeft(group, *cells[4]), {110, 70, 100, 50}, "second row, middle");
    ExpectRect(FromTopLeft(group, *cells[6]), {0, 140, 100, 50}, "third row");

    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    // The block of three columns is 320 wide and stays at the left of the 400 wide group. Starting
    // from the right therefore means its third column, at 2 * 110 = 220, not the group's own edge.
    ExpectRect(FromTopLeft(group, *cells[0]), {220, 0, 100, 50}, "from the right");

    // The grid reports the size of its rows and columns to a fitter.
    auto& fitter = group.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    EXPECT_NEAR(group.rect().width, 3 * 100 + 2 * 10, 0.01f);
    // Seven cells in three columns need three rows, the last of them partly empty: 150 + 40 = 190.
    EXPECT_NEAR(group.rect().height, 3 * 50 + 2 * 20, 0.01f);
}

TEST_F(LayoutGroupTest, ContentSizeFitterFollowsItsContent) {
    RectTransform& list = Element("List", *root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding(RectOffset{0, 0, 5, 5});
    layout.SetSpacing(10);
    layout.SetChildForceExpandHeight(false);
    // Only the height is fitted. The width is left to the anchors, which stretch the list across
    // the canvas.
    list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) Item(list, -1, 40, -1, false);
    EXPECT_NEAR(list.rect().height, 5 + 5 * 40 + 4 * 10 + 5, 0.01f);
    EXPECT_NEAR(list.rect().width, 1920, 0.01f) << "width still from the anchors";
    Item(list, -1, 40, -1, false);
    // The sixth item adds its 40 and one more gap of 10 to the earlier 250, without the fitter
    // being told.
    EXPECT_NEAR(list.rect().height, 300, 0.01f) << "grows with a new item";

    // A label sized to its text on one line.
    RectTransform& labelRect = Box("Label", *root, {10, 10});
    Text& label = labelRect.gameObject().AddComponent<Text>();
    label.SetText("Sized to fit");
    label.SetFontSize(30);
    auto& fit = labelRect.gameObject().AddComponent<ContentSizeFitter>();
    fit.SetHorizontalFit(FitMode::PreferredSize);
    fit.SetVerticalFit(FitMode::PreferredSize);
    EXPECT_NEAR(labelRect.rect().width, label.preferredWidth(), 0.01f);
    // Guards the check above, which would also pass if the preferred width were 0.
    EXPECT_GT(labelRect.rect().width, 100.0f);
    EXPECT_NEAR(labelRect.rect().height, label.fontData().LineHeight(30), 0.01f);
}

TEST_F(LayoutGroupTest, ScrollNormalizedPositionMovesTheContent) {
    RectTransform& view = Box("Scroll", *root, {400, 300});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    // Anchored to the top edge with its pivot there, so an anchored y of 0 shows the top and a
    // positive y pushes the content up.
    RectTransform& content = Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);

    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
    // Content of 1000 in a view of 300 can travel 700, and 1 means the top: y = (1 - normalized) *
    // 700, so 0.25 gives 525.
    const struct {
        float normalized, anchoredY;
    } cases[] = {{0.0f, 700.0f}, {0.5f, 350.0f}, {1.0f, 0.0f}, {0.25f, 525.0f}};
    for (const auto& c : cases) {
        scroll.SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content.anchoredPosition().y, c.anchoredY, 0.01f) << c.normalized;
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.normalized, 1e-4f);
    }

    // Content shorter than the view cannot scroll.
    content.SetSizeDelta(Vector2{0, 200});
    // The last case left the content at 525, so it is put back to the top before asking a shorter
    // one to scroll.
    content.SetAnchoredPosition(Vector2{0, 0});
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine::test
