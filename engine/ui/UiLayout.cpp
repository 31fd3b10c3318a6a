// The layout passes over a canvas's flat node list (see UiTree.h and UiSystem.h).
//
// Index: 1. building the node list  2. change detection  3. rectangles from anchors
//        4. layout inputs (min / preferred / flexible)  5. layout groups and fitters  6. final pass

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// ---- 1. building ---------------------------------------------------------------------------------------

RectTransform* LiveRect(const GameObject& object) {
    // A disabled RectTransform counts as absent here. BuildNode then leaves out that object with
    // its whole subtree, and Build leaves the tree empty when it is the canvas itself.
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr && rect->enabled() ? rect : nullptr;
}

template <class T>
bool Live(const T* component) {
    return component != nullptr && component->isActiveAndEnabled();
}

// Sorts the object's enabled components into the node's slots in one walk, so the passes need no
// component lookups. The first component of a kind wins, except that a later Mask replaces an
// earlier one. Graphic, image and text are separate slots: with an Image followed by a Text,
// `graphic` is the Image and both other slots are filled too.
void FillComponents(UiNode& node) {
    const GameObject& object = *node.object;
    for (std::size_t i = 1; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (node.graphic == nullptr) node.graphic = g;
            if (auto* image = dynamic_cast<Image*>(c); image != nullptr && node.image == nullptr) node.image = image;
            if (auto* text = dynamic_cast<Text*>(c); text != nullptr && node.text == nullptr) node.text = text;
        } else if (auto* group = dynamic_cast<LayoutGroup*>(c)) {
            if (node.group == nullptr) node.group = group;
        } else if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            if (node.element == nullptr) node.element = element;
        } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
            if (node.fitter == nullptr) node.fitter = fitter;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
            if (node.canvasGroup == nullptr) node.canvasGroup = cg;
        } else if (auto* safe = dynamic_cast<SafeArea*>(c)) {
            if (node.safeArea == nullptr) node.safeArea = safe;
        } else if (auto* mask = dynamic_cast<Mask*>(c)) {
            node.mask = mask;
            node.clipsChildren = true;
        } else if (dynamic_cast<RectMask2D*>(c) != nullptr) {
            node.clipsChildren = true;
        }
    }
}

// Appends the object and its live UI descendants depth first, so a parent has a lower index than
// its descendants and a subtree is the range from its index to `end`. A root with children A and
// B, where A has one child, gives root 0, A 1, A's child 2, B 3; A's `end` is 3 and B's is 4. The
// passes rely on this: forward loops see parents first, backward loops see children first.
void BuildNode(UiCanvasTree& tree, GameObject& object, RectTransform& rect, int parent) {
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.emplace_back();
    {
        // This reference must not outlive the block: the recursion below appends to the same
        // vector and may reallocate it, which is why later writes go through `index`.
        UiNode& node = tree.nodes.back();
        node.rect = &rect;
        node.data = &rect.layoutData();
        node.transform = &object.transform();
        node.object = &object;
        node.parent = parent;
        FillComponents(node);
    }
    const std::vector<Transform*>& children = object.transform().children();
    const auto begin = static_cast<std::uint32_t>(tree.children.size());
    // Every child is recorded, also inactive ones and those without a RectTransform, so that
    // Matches can notice when one is switched on or the order changes. All entries go in before
    // the recursion adds its own, which keeps this node's entries contiguous from `childBegin`.
    for (const Transform* child : children) tree.children.push_back({child, child->gameObject().activeSelf()});
    tree.nodes[static_cast<std::size_t>(index)].childBegin = begin;
    tree.nodes[static_cast<std::size_t>(index)].childCount = static_cast<std::uint32_t>(children.size());
    for (Transform* child : children) {
        GameObject& childObject = child->gameObject();
        if (!childObject.activeInHierarchy()) continue;
        RectTransform* childRect = LiveRect(childObject);
        if (childRect == nullptr) continue;  // not a UI element: its subtree is not part of the UI
        BuildNode(tree, childObject, *childRect, index);
    }
    tree.nodes[static_cast<std::size_t>(index)].end = static_cast<int>(tree.nodes.size());
}

// ---- 3. rectangles -------------------------------------------------------------------------------------

float Get(const Rect& r, int axis, bool size) {
    return axis == 0 ? (size ? r.width : r.x) : (size ? r.height : r.y);
}
void SetAxis(Rect& r, int axis, float position, float size) {
    if (axis == 0) {
        r.x = position;
        r.width = size;
    } else {
        r.y = position;
        r.height = size;
    }
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Overwrites the element's anchors, size and position on one axis so that it spans the safe part
// of its parent, or the whole parent if the axis does not conform. On a screen 2000 wide with a
// safe area from 100 to 1900, the anchors become 0.05 and 0.95.
void ApplySafeArea(UiNode& node, int axis, Vector2 screen, const Rect& safe) {
    UiRectData& rt = *node.data;
    const bool conform = axis == 0 ? node.safeArea->conformX() : node.safeArea->conformY();
    const float extent = At(screen, axis);
    float lo = 0.0f, hi = 1.0f;
    if (conform && extent > 0.0f) {
        lo = (axis == 0 ? safe.x : safe.y) / extent;
        hi = (axis == 0 ? safe.x + safe.width : safe.y + safe.height) / extent;
        if (node.safeArea->coverScreen() && hi > lo) {
            // From inside a parent that spans lo..hi of the screen back out to all of it.
            const float span = hi - lo;
            // Inverts the mapping for a parent that is already inset. With lo 0.05 and hi 0.95 the
            // anchors become about -0.056 and 1.056; on a parent 1800 wide that starts at 100,
            // these land on 0 and 2000 again.
            const float outLo = -lo / span, outHi = (1.0f - lo) / span;
            lo = outLo;
            hi = outHi;
        }
    }
    At(rt.anchorMin, axis) = lo;
    At(rt.anchorMax, axis) = hi;
    At(rt.sizeDelta, axis) = 0.0f;
    At(rt.anchoredPosition, axis) = 0.0f;
}

// Turns anchors, size delta, pivot and anchored position into a rectangle on one axis. The
// parent's rectangle must already be current on that axis, so callers go parents first. It can be
// repeated after any change to the inputs, since it derives everything afresh.
void ComputeRect(UiCanvasTree& tree, UiNode& node, int axis, Vector2 screen, const Rect& safe) {
    if (node.parent < 0) return;  // the canvas root is placed by Run
    UiRectData& rt = *node.data;
    const bool placeInside = node.safeArea != nullptr && node.safeArea->placeInside();
    if (node.safeArea != nullptr && !placeInside) ApplySafeArea(node, axis, screen, safe);
    const Rect& parentRect = tree.nodes[static_cast<std::size_t>(node.parent)].data->rect;
    float pMin = Get(parentRect, axis, false);
    float pSize = Get(parentRect, axis, true);
    const float extent = At(screen, axis);
    if (placeInside && extent > 0.0f) {
        // The element's own anchors measure the safe part of its (full-screen) parent.
        const float lo = (axis == 0 ? safe.x : safe.y) / extent;
        const float hi = (axis == 0 ? safe.x + safe.width : safe.y + safe.height) / extent;
        // The start has to move before the size shrinks, because both fractions are of the
        // parent's full size.
        pMin += pSize * lo;
        pSize *= hi - lo;
    }
    const float aMin = pMin + pSize * At(rt.anchorMin, axis);
    const float aMax = pMin + pSize * At(rt.anchorMax, axis);
    // The result is relative to the element's own pivot, while localPosition is the pivot's place
    // in the parent's space. Example: parent from -100 to 100, anchors 0 and 0.5, size delta 10,
    // pivot 0.5, anchored position 5. The anchors land on -100 and 0, the size is 110,
    // localPosition is -45 and the rectangle starts at -55.
    const float size = aMax - aMin + At(rt.sizeDelta, axis);
    const float pivot = At(rt.pivot, axis);
    const float reference = aMin + (aMax - aMin) * pivot;
    At(node.localPosition, axis) = reference + At(rt.anchoredPosition, axis);
    SetAxis(rt.rect, axis, -size * pivot, size);
}

// ---- 4. layout inputs ----------------------------------------------------------------------------------

bool InLayout(const UiNode& child) {
    return child.element == nullptr || !child.element->ignoreLayout();
}

struct ChildSize {
    float min, preferred, flexible;
};

// What a child asks of its line group on one axis. If the group does not control the size, the
// child's present size serves as both minimum and preferred, so its rectangle must be up to date.
// `expand` raises the flexible share to at least 1, even for a child that keeps its own size; then
// its slot grows and the child is aligned inside it.
ChildSize SizeOf(const UiNode& child, int axis, bool control, bool expand) {
    ChildSize s{};
    if (control) {
        s = {child.min[axis], child.preferred[axis], child.flexible[axis]};
    } else {
        const float size = Get(child.data->rect, axis, true);
        s = {size, size, 0.0f};
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

float PaddingAlong(const LayoutGroup& g, int axis) {
    return axis == 0 ? g.padding().horizontal() : g.padding().vertical();
}
float PaddingStart(const LayoutGroup& g, int axis) {
    // Vertical positions in a group are measured downwards from the top edge, so the leading
    // padding on axis 1 is the top one.
    return axis == 0 ? g.padding().left : g.padding().top;
}
// Reads the alignment as a cell of a 3 by 3 grid, counted row by row, and returns the share of
// free space that goes before the content: 0, 0.5 or 1. Value 5 is column 2 and row 1, which gives
// 1 horizontally and 0.5 vertically.
float AlignmentOn(const LayoutGroup& g, int axis) {
    const int anchor = static_cast<int>(g.childAlignment());
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

// The layout children of node `index`: direct children taking part in layout, in sibling order.
void LayoutChildren(const UiCanvasTree& tree, int index, std::vector<int>& out) {
    out.clear();
    const int end = tree.nodes[static_cast<std::size_t>(index)].end;
    // Stepping to a child's `end` jumps over its descendants and lands on the next sibling. An
    // ignored child is stepped over the same way.
    for (int i = index + 1; i < end; i = tree.nodes[static_cast<std::size_t>(i)].end) {
        if (InLayout(tree.nodes[static_cast<std::size_t>(i)])) out.push_back(i);
    }
}

// Works out what a group needs on one axis from its children, whose own inputs must already be
// calculated. A line group adds the children up along its direction and takes the largest across
// it; a grid uses cell counts and ignores the children's sizes.
void GroupInputs(const UiCanvasTree& tree, int index, int axis, const std::vector<int>& kids, float& outMin,
                 float& outPreferred, float& outFlexible) {
    const UiNode& node = tree.nodes[static_cast<std::size_t>(index)];
    const LayoutGroup& group = *node.group;
    const float padding = PaddingAlong(group, axis);
    if (const auto* line = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&group)) {
        const bool mainAxis = (axis == 1) == line->vertical();
        const bool control = line->controlSize(axis), expand = line->forceExpand(axis);
        float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
        for (int k : kids) {
            const ChildSize s = SizeOf(tree.nodes[static_cast<std::size_t>(k)], axis, control, expand);
            if (mainAxis) {
                totalMin += s.min;
                totalPreferred += std::max(s.min, s.preferred);
                totalFlexible += s.flexible;
            } else {
                totalMin = std::max(totalMin, s.min + padding);
                totalPreferred = std::max(totalPreferred, std::max(s.min, s.preferred) + padding);
                totalFlexible = std::max(totalFlexible, s.flexible);
            }
        }
        // There is one gap fewer than there are children. Three children of 50 with spacing 10 and
        // a total padding of 20 need 20 + 150 + 20 = 190.
        if (mainAxis && kids.size() > 1) {
            const float gaps = line->spacing() * static_cast<float>(kids.size() - 1);
            totalMin += gaps;
            totalPreferred += gaps;
        }
        outMin = totalMin;
        outPreferred = std::max(totalMin, totalPreferred);
        outFlexible = totalFlexible;
        return;
    }
    const auto& grid = static_cast<const GridLayoutGroup&>(group);
    const int count = static_cast<int>(kids.size());
    const float cell = At(grid.cellSize(), axis), gap = At(grid.spacing(), axis);
    // Each cell is counted with a gap and the last gap is taken off again: three cells of 100 with
    // gap 10 and padding 20 give 20 + 330 - 10 = 340. Zero cells are handled apart, or the result
    // would be the padding less one gap.
    const auto span = [&](int cells) { return cells <= 0 ? padding : padding + (cell + gap) * cells - gap; };
    int minCells = 1, preferredCells = 1;
    const int fixed = grid.constraintCount();
    using C = GridLayoutGroup::Constraint;
    if (axis == 0) {
        if (grid.constraint() == C::FixedColumnCount) {
            minCells = preferredCells = fixed;
        } else if (grid.constraint() == C::FixedRowCount) {
            // Integer division rounded up, so a partly filled last column still counts: 7 children
            // in 3 rows need 3 columns.
            minCells = preferredCells = (count + fixed - 1) / fixed;
        } else {
            minCells = 1;
            // Without a fixed count the grid prefers to be roughly square, so 7 children ask for 3
            // columns, though it accepts a single one as its minimum.
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
    } else {
        if (grid.constraint() == C::FixedColumnCount) {
            minCells = (count + fixed - 1) / fixed;
        } else if (grid.constraint() == C::FixedRowCount) {
            minCells = fixed;
        } else {
            // The height depends on how many cells fit in a row, so the horizontal pass must have
            // settled the width. Width 340, padding 20, gap 10 and cells of 100 give 330 / 110 = 3
            // per row; the added 0.001 keeps rounding errors from turning an exact fit into 2. At
            // least one per row also keeps the divisor below above zero.
            const float width = node.data->rect.width;
            const float cellX = grid.cellSize().x, gapX = grid.spacing().x;
            const int perRow = std::max(
                1,
                static_cast<int>(std::floor((width - grid.padding().horizontal() + gapX + 0.001f) / (cellX + gapX))));
            minCells = (count + perRow - 1) / perRow;
        }
        preferredCells = minCells;
    }
    // A fixed row or column count would otherwise reserve cells in an empty grid; this leaves just
    // its padding.
    if (count == 0) minCells = preferredCells = 0;
    outMin = span(minCells);
    outPreferred = span(preferredCells);
    outFlexible = 0.0f;
}

// Combines the node's sources of size in rising priority. The group gives the base, text and image
// can raise the preferred size only, and a layout element then replaces any value it sets. Run
// calls this children first, because GroupInputs reads the children's results.
void CalculateInputs(UiCanvasTree& tree, int index, int axis, std::vector<int>& scratch) {
    UiNode& node = tree.nodes[static_cast<std::size_t>(index)];
    float mn = 0.0f, pref = 0.0f, flex = 0.0f;
    if (node.group != nullptr) {
        LayoutChildren(tree, index, scratch);
        GroupInputs(tree, index, axis, scratch, mn, pref, flex);
    }
    if (node.text != nullptr) {
        // The height of a text is asked for at the current width, which is why widths are laid out
        // before heights.
        const float textSize =
            axis == 0 ? node.text->preferredWidth() : node.text->PreferredHeightFor(node.data->rect.width);
        pref = std::max(pref, textSize);
    }
    if (node.image != nullptr && !node.image->sprite().empty()) {
        pref = std::max(pref, At(node.image->NativeSize(), axis));
    }
    if (node.element != nullptr) {
        // A negative value on the element means not set and keeps what was found above; zero is a
        // real value and overrides it.
        if (node.element->min(axis) >= 0.0f) mn = node.element->min(axis);
        if (node.element->preferred(axis) >= 0.0f) pref = node.element->preferred(axis);
        if (node.element->flexible(axis) >= 0.0f) flex = node.element->flexible(axis);
    }
    node.min[axis] = mn;
    node.preferred[axis] = std::max(mn, pref);
    node.flexible[axis] = flex;
}

// ---- 5. layout groups and fitters ----------------------------------------------------------------------

// Places a driven child along one axis: anchored to the group's top-left corner, at `position` from the
// group's left / top edge, `size` long.
void SetChildAlongAxis(UiNode& child, int axis, float position, float size) {
    UiRectData& rt = *child.data;
    // Both axes are re-anchored even though one is being placed. The other axis therefore has a
    // stale rectangle until it is computed again, which Run does after each axis pass.
    rt.anchorMin = Vector2{0.0f, 1.0f};
    rt.anchorMax = Vector2{0.0f, 1.0f};
    At(rt.sizeDelta, axis) = size;
    const float pivot = At(rt.pivot, axis);
    // Anchored positions point at the pivot and grow upwards, so the vertical one is negated and
    // uses the part of the child above its pivot. Position 20, size 100 and pivot 0.25 give x = 20
    // + 25 = 45, but y = -20 - 75 = -95.
    At(rt.anchoredPosition, axis) = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
}

// Finds where the content begins, measured from the group's left or top edge. A group 400 long
// with padding 20 on both sides and content of 200 has 160 to spare; centred, the content starts
// at 20 + 80 = 100. If the content is too long the surplus is negative, and any alignment but the
// first moves the start back before the padding.
float StartOffset(const UiNode& node, int axis, float requiredWithoutPadding) {
    const LayoutGroup& g = *node.group;
    const float required = requiredWithoutPadding + PaddingAlong(g, axis);
    const float surplus = Get(node.data->rect, axis, true) - required;
    return PaddingStart(g, axis) + surplus * AlignmentOn(g, axis);
}

// Places the children of a horizontal or vertical group on one axis. Across the line each child is
// fitted on its own; along the line they share the space one after another. It needs the group's
// final size on this axis and the inputs from CalculateInputs.
void ArrangeLine(UiCanvasTree& tree, int index, int axis, const std::vector<int>& kids) {
    UiNode& node = tree.nodes[static_cast<std::size_t>(index)];
    const auto& line = static_cast<const HorizontalOrVerticalLayoutGroup&>(*node.group);
    const bool control = line.controlSize(axis), expand = line.forceExpand(axis);
    const float size = Get(node.data->rect, axis, true);
    const bool mainAxis = (axis == 1) == line.vertical();
    const float alignment = AlignmentOn(line, axis);
    if (!mainAxis) {
        const float inner = size - PaddingAlong(line, axis);
        for (int k : kids) {
            UiNode& child = tree.nodes[static_cast<std::size_t>(k)];
            const ChildSize s = SizeOf(child, axis, control, expand);
            // A child fills the inner space but not beyond its preferred size, unless it is
            // flexible. With 100 inside, a minimum of 20 and a preferred size of 60, it gets 60,
            // or 100 if flexible.
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(node, axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float own = Get(child.data->rect, axis, true);
                SetChildAlongAxis(child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }
    float position = PaddingStart(line, axis);
    float flexMultiplier = 0.0f;
    const float surplus = size - node.preferred[axis];
    if (surplus > 0.0f) {
        // Space beyond the preferred size goes to one of two uses. If nothing is flexible the
        // whole row is aligned in it; otherwise it is shared out by flexible weight. A surplus of
        // 60 over a total weight of 3 gives 20 per unit, so a child of weight 2 grows by 40.
        if (node.flexible[axis] == 0.0f) {
            position = StartOffset(node, axis, node.preferred[axis] - PaddingAlong(line, axis));
        } else {
            flexMultiplier = surplus / node.flexible[axis];
        }
    }
    float minMaxLerp = 0.0f;
    // When space is short, all children sit at the same fraction between minimum and preferred. A
    // group with minimum 100 and preferred 300 that gets 200 has fraction 0.5, so a child with 40
    // and 100 becomes 70. Equal totals are skipped to avoid dividing by zero.
    if (node.min[axis] != node.preferred[axis]) {
        minMaxLerp = std::clamp((size - node.min[axis]) / (node.preferred[axis] - node.min[axis]), 0.0f, 1.0f);
    }
    const auto place = [&](int k) {
        UiNode& child = tree.nodes[static_cast<std::size_t>(k)];
        const ChildSize s = SizeOf(child, axis, control, expand);
        const float childSize =
            s.min + (std::max(s.min, s.preferred) - s.min) * minMaxLerp + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            // The child keeps its own size and is aligned within its slot. The position below
            // still advances by the slot, not by the child.
            const float own = Get(child.data->rect, axis, true);
            SetChildAlongAxis(child, axis, position + (childSize - own) * alignment, own);
        }
        position += childSize + line.spacing();
    };
    if (line.reverseArrangement()) {
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) place(*it);
    } else {
        for (int k : kids) place(k);
    }
}

// Gives every child the cell size, ignoring what the child itself asks for. The horizontal pass
// sets sizes only, so that contents of the cells can already be measured at the right width; the
// vertical pass then sets the positions on both axes.
void ArrangeGrid(UiCanvasTree& tree, int index, int axis, const std::vector<int>& kids) {
    UiNode& node = tree.nodes[static_cast<std::size_t>(index)];
    const auto& grid = static_cast<const GridLayoutGroup&>(*node.group);
    const Vector2 cell = grid.cellSize(), gap = grid.spacing();
    if (axis == 0) {
        // Sizes first; positions once both axes of the grid's own rectangle are known.
        for (int k : kids) {
            UiNode& child = tree.nodes[static_cast<std::size_t>(k)];
            SetChildAlongAxis(child, 0, 0.0f, cell.x);
            SetChildAlongAxis(child, 1, 0.0f, cell.y);
        }
        return;
    }
    const int count = static_cast<int>(kids.size());
    if (count == 0) return;
    const Rect& r = node.data->rect;
    using C = GridLayoutGroup::Constraint;
    int cellsX = 1, cellsY = 1;
    if (grid.constraint() == C::FixedColumnCount) {
        cellsX = grid.constraintCount();
        cellsY = (count + cellsX - 1) / cellsX;
    } else if (grid.constraint() == C::FixedRowCount) {
        cellsY = grid.constraintCount();
        cellsX = (count + cellsY - 1) / cellsY;
    } else {
        cellsX = std::max(1, static_cast<int>(std::floor((r.width - grid.padding().horizontal() + gap.x + 0.001f) /
                                                         (cell.x + gap.x))));
        cellsY = std::max(1, static_cast<int>(std::floor((r.height - grid.padding().vertical() + gap.y + 0.001f) /
                                                         (cell.y + gap.y))));
    }
    const int corner = static_cast<int>(grid.startCorner());
    const int cornerX = corner % 2, cornerY = corner / 2;
    const bool horizontalFirst = grid.startAxis() == GridLayoutGroup::Axis::Horizontal;
    // `perMain` is how many cells are filled before moving to the next row or column, while the
    // actual counts cover just the cells in use. Two children in a grid with 3 columns give
    // actualX 2, so alignment centres those two and not an empty third.
    int perMain = 0, actualX = 0, actualY = 0;
    if (horizontalFirst) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, (count + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, (count + perMain - 1) / perMain);
    }
    const float requiredX = static_cast<float>(actualX) * cell.x + static_cast<float>(actualX - 1) * gap.x;
    const float requiredY = static_cast<float>(actualY) * cell.y + static_cast<float>(actualY - 1) * gap.y;
    const float startX = StartOffset(node, 0, requiredX);
    const float startY = StartOffset(node, 1, requiredY);
    for (int i = 0; i < count; ++i) {
        // With three cells per run, child 5 lands at x 2, y 1 when rows are filled first, and at x
        // 1, y 2 when columns are.
        int x = horizontalFirst ? i % perMain : i / perMain;
        int y = horizontalFirst ? i / perMain : i % perMain;
        // Starting from the far side mirrors the index within the used cells: with actualX 3,
        // column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        UiNode& child = tree.nodes[static_cast<std::size_t>(kids[static_cast<std::size_t>(i)])];
        SetChildAlongAxis(child, 0, startX + (cell.x + gap.x) * static_cast<float>(x), cell.x);
        SetChildAlongAxis(child, 1, startY + (cell.y + gap.y) * static_cast<float>(y), cell.y);
    }
}

void Fit(UiCanvasTree& tree, UiNode& node, int axis) {
    const FitMode mode = node.fitter->fit(axis);
    if (mode == FitMode::Unconstrained || node.parent < 0) return;
    const float wanted = mode == FitMode::MinSize ? node.min[axis] : node.preferred[axis];
    UiRectData& rt = *node.data;
    const Rect& parentRect = tree.nodes[static_cast<std::size_t>(node.parent)].data->rect;
    const float span = (At(rt.anchorMax, axis) - At(rt.anchorMin, axis)) * Get(parentRect, axis, true);
    // ComputeRect adds the anchor span to the size delta, so the span is taken off here. In a
    // parent 400 wide with anchors 0 and 0.5 the span is 200; a wanted size of 150 needs a delta
    // of -50.
    At(rt.sizeDelta, axis) = wanted - span;
}

// Settles one axis from the root down. For each node the order matters: its rectangle first, then
// the fitter and the rectangle again, then its group, which divides up the final size. What the
// group writes into its children takes effect when the loop reaches them later.
void SetAxisPass(UiCanvasTree& tree, int axis, Vector2 screen, const Rect& safe, std::vector<int>& scratch) {
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        UiNode& node = tree.nodes[i];
        ComputeRect(tree, node, axis, screen, safe);
        if (node.fitter != nullptr) {
            Fit(tree, node, axis);
            ComputeRect(tree, node, axis, screen, safe);
        }
        if (node.group != nullptr) {
            LayoutChildren(tree, static_cast<int>(i), scratch);
            if (dynamic_cast<const GridLayoutGroup*>(node.group) != nullptr) {
                ArrangeGrid(tree, static_cast<int>(i), axis, scratch);
            } else {
                ArrangeLine(tree, static_cast<int>(i), axis, scratch);
            }
        }
    }
}

bool NeedsInputs(const UiNode& node) {
    // A fitter alone is reason enough, because Fit reads the node's minimum and preferred size.
    return node.group != nullptr || node.fitter != nullptr || node.text != nullptr || node.image != nullptr ||
           node.element != nullptr;
}

// ---- 6. final pass -------------------------------------------------------------------------------------

UiClip Intersect(const UiClip& a, const Rect& r) {
    UiClip out;
    out.enabled = true;
    if (!a.enabled) {
        out.rect = r;
        return out;
    }
    const float x0 = std::max(a.rect.xMin(), r.xMin()), y0 = std::max(a.rect.yMin(), r.yMin());
    const float x1 = std::min(a.rect.xMax(), r.xMax()), y1 = std::min(a.rect.yMax(), r.yMax());
    // Rectangles that do not overlap give an empty clip, not a reversed one: 0 to 100 against 150
    // to 200 becomes 150 to 150. The clip stays enabled, so nothing is drawn inside it.
    out.rect = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return out;
}

// The upright box around the four transformed corners. For a rotated rectangle it is larger than
// the rectangle itself: a square of 100 turned by 45 degrees gives a box about 141 wide, and
// children are clipped to that box.
Rect ScreenBounds(const UiMatrix& m, const Rect& r) {
    const Vector2 c[4] = {m.MultiplyPoint({r.xMin(), r.yMin()}), m.MultiplyPoint({r.xMin(), r.yMax()}),
                          m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.xMax(), r.yMin()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

float RotationZ(const Transform& t) {
    const Quaternion q = t.localRotation();
    // An unrotated element gets exactly 0 and skips the conversion to Euler angles.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    return t.localEulerAngles().z;
}

void WriteLocalPosition(UiNode& node, Vector2 position) {
    Transform& t = *node.transform;
    const Vector3 current = t.localPosition();
    if (current.x != position.x || current.y != position.y)
        t.SetLocalPosition(Vector3{position.x, position.y, current.z});
    // Remembers what layout itself wrote, whether or not the Transform needed changing. The next
    // Run compares against this to find moves made from outside.
    node.data->writtenLocalPosition = position;
}

}  // namespace

// ---- 1 / 2 ---------------------------------------------------------------------------------------------

void UiLayout::Build(UiCanvasTree& tree) {
    // Every early return below leaves an empty tree, which Run accepts by doing nothing.
    tree.nodes.clear();
    tree.children.clear();
    Canvas* canvas = tree.canvas.Get();
    if (canvas == nullptr || !tree.root) return;
    GameObject& object = canvas->gameObject();
    RectTransform* rect = LiveRect(object);
    if (rect == nullptr || !object.activeInHierarchy()) return;
    BuildNode(tree, object, *rect, -1);
}

// Returns false when the hierarchy no longer fits the node list: children added, removed,
// reordered or switched on or off. A changed Transform alone keeps the result true and just marks
// the layout dirty, as the nodes themselves are still right.
bool UiLayout::Matches(UiCanvasTree& tree) {
    for (const UiNode& node : tree.nodes) {
        const Transform& t = *node.transform;
        if (t.localChangeStamp() != node.stamp) tree.layoutDirty = true;
        const std::vector<Transform*>& children = t.children();
        // The counts must agree before the entries are compared, or the loop could run past this
        // node's part of the shared child list.
        if (children.size() != node.childCount) return false;
        const UiChildEntry* entries = tree.children.data() + node.childBegin;
        for (std::size_t j = 0; j < children.size(); ++j) {
            if (children[j] != entries[j].transform) return false;
            if (children[j]->gameObject().activeSelf() != entries[j].active) return false;
        }
    }
    return true;
}

// ---- the whole pass ------------------------------------------------------------------------------------

void UiLayout::Run(UiCanvasTree& tree, Vector2 screen, const Rect& safe) {
    if (tree.nodes.empty()) return;
    Canvas* canvas = tree.canvas.Get();
    std::vector<int> scratch;

    // The canvas root covers the screen in canvas px, centred on it, scaled to screen px.
    UiNode& root = tree.nodes.front();
    // The lower limit keeps the divisions below finite when the scale factor is zero or negative.
    const float scale = std::max(canvas->scaleFactor(), 1e-4f);
    const Vector2 size{screen.x / scale, screen.y / scale};
    {
        UiRectData& rt = *root.data;
        rt.anchorMin = rt.anchorMax = Vector2::Zero();
        rt.pivot = Vector2{0.5f, 0.5f};
        rt.sizeDelta = size;
        rt.anchoredPosition = Vector2::Zero();
        rt.rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        // The size is in canvas px but this position is in screen px, as the root has no parent to
        // scale it. A screen 1920 wide at scale 1.5 gives a canvas of 1280 centred at 960, and its
        // left edge maps to 960 - 640 × 1.5 = 0.
        root.localPosition = Vector2{screen.x * 0.5f, screen.y * 0.5f};
    }

    // Moves made through the Transform since the last pass become anchored-position moves.
    for (std::size_t i = 1; i < tree.nodes.size(); ++i) {
        UiNode& node = tree.nodes[i];
        UiRectData& rt = *node.data;
        const Vector2 local = node.transform->localPosition().ToVector2();
        // Before the first layout there is no written position to compare with, so `laidOut` is
        // checked first. If layout wrote x = 10 and the Transform now says 15, the anchored
        // position grows by 5. This must come before the rectangles are computed, or the
        // write-back at the end would undo the move.
        if (rt.laidOut && (local.x != rt.writtenLocalPosition.x || local.y != rt.writtenLocalPosition.y)) {
            rt.anchoredPosition = rt.anchoredPosition + (local - rt.writtenLocalPosition);
            rt.writtenLocalPosition = local;
        }
    }

    // Measuring reads existing rectangles, such as the size of children a group does not control,
    // so all of them are brought up to date before the first axis.
    for (UiNode& node : tree.nodes) {
        ComputeRect(tree, node, 0, screen, safe);
        ComputeRect(tree, node, 1, screen, safe);
    }
    for (int axis = 0; axis < 2; ++axis) {
        // Going backwards reaches children before their parents, as groups sum up inputs their
        // children must already have.
        for (int i = static_cast<int>(tree.nodes.size()) - 1; i >= 0; --i) {
            if (NeedsInputs(tree.nodes[static_cast<std::size_t>(i)])) CalculateInputs(tree, i, axis, scratch);
        }
        SetAxisPass(tree, axis, screen, safe, scratch);
        // Horizontal placement may have re-anchored children (refresh heights before measuring them), and
        // grids place both axes once the vertical sizes are known (refresh widths).
        const int other = 1 - axis;
        for (UiNode& node : tree.nodes) ComputeRect(tree, node, other, screen, safe);
    }

    // Screen matrices, Transform write-back, clips and canvas-group values, parents first.
    const Ref<Canvas> canvasRef(canvas);
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        UiNode& node = tree.nodes[i];
        UiRectData& rt = *node.data;
        const Transform& t = *node.transform;
        if (node.parent < 0) {
            rt.world = UiMatrix::TRS(node.localPosition, 0.0f, Vector2{scale, scale});
            Transform& writable = *node.transform;
            const Vector3 s = writable.localScale();
            // Written only on a difference, so an unchanged canvas does not touch its Transform.
            if (s.x != scale || s.y != scale) writable.SetLocalScale(Vector3{scale, scale, 1.0f});
            WriteLocalPosition(node, node.localPosition);
            node.alpha = 1.0f;
            node.interactable = true;
            node.blocksRaycasts = true;
            node.clip = UiClip{};
        } else {
            const UiNode& parent = tree.nodes[static_cast<std::size_t>(node.parent)];
            const Vector3 s = t.localScale();
            rt.world = parent.data->world * UiMatrix::TRS(node.localPosition, RotationZ(t), Vector2{s.x, s.y});
            WriteLocalPosition(node, node.localPosition);
            node.alpha = parent.alpha;
            node.interactable = parent.interactable;
            node.blocksRaycasts = parent.blocksRaycasts;
            // A node is cut by its parent's child clip, not by its own mask. What it clips itself
            // goes into `childClip` below and reaches just its descendants.
            node.clip = parent.childClip;
        }
        if (node.canvasGroup != nullptr) {
            const CanvasGroup& g = *node.canvasGroup;
            // A group that ignores its parents replaces the inherited values, and its descendants
            // continue from there; the clip is still inherited. Otherwise alphas multiply, so 0.5
            // inside 0.5 gives 0.25, and a single parent that is not interactable switches off
            // everything below it.
            if (g.ignoreParentGroups()) {
                node.alpha = g.alpha();
                node.interactable = g.interactable();
                node.blocksRaycasts = g.blocksRaycasts();
            } else {
                node.alpha *= g.alpha();
                node.interactable = node.interactable && g.interactable();
                node.blocksRaycasts = node.blocksRaycasts && g.blocksRaycasts();
            }
        }
        rt.invertible = rt.world.IsInvertible();
        rt.worldInverse = rt.world.Inverse();
        rt.laidOut = true;
        rt.canvas = canvasRef;
        node.childClip = node.clipsChildren ? Intersect(node.clip, ScreenBounds(rt.world, rt.rect)) : node.clip;
        // Taken after the write-back, so that the changes layout has just made do not count as
        // outside changes in the next Matches.
        node.stamp = t.localChangeStamp();
    }
}

}  // namespace engine
