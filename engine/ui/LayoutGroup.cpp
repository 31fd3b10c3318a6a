/*
 * Stores the settings of row, column and grid groups; children are not positioned here. A setter
 * that accepts its value writes the field and marks the layout dirty, even when the value is
 * unchanged. Refused values are logged and leave the previous setting in place.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

LayoutGroup::~LayoutGroup() = default;
HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;

// All four sides are accepted or refused together, so one NaN side keeps the whole old padding.
// Negative sides pass.
void LayoutGroup::SetPadding(RectOffset padding) {
    if (!std::isfinite(padding.left) || !std::isfinite(padding.right) || !std::isfinite(padding.top) ||
        !std::isfinite(padding.bottom)) {
        Log::Error("LayoutGroup on '" + gameObject().name + "': padding is not finite; ignored");
        return;
    }
    _padding = padding;
    MarkLayoutDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    MarkLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) {
        Log::Error("LayoutGroup on '" + gameObject().name + "': spacing is not finite; ignored");
        return;
    }
    _spacing = spacing;
    MarkLayoutDirty();
}
// Slot 0 is width and slot 1 is height, matching what controlSize(axis) reads; forceExpand uses
// the same order.
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    _controlSize[0] = value;
    MarkLayoutDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    _controlSize[1] = value;
    MarkLayoutDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    _forceExpand[0] = value;
    MarkLayoutDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    _forceExpand[1] = value;
    MarkLayoutDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
    _reverse = value;
    MarkLayoutDirty();
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
    // The negated comparisons also catch NaN, which fails every comparison. Infinity does pass ">
    // 0", so it needs the separate finite tests.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Error("GridLayoutGroup on '" + gameObject().name + "': cell size must be positive; ignored");
        return;
    }
    _cellSize = size;
    MarkLayoutDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (!std::isfinite(spacing.x) || !std::isfinite(spacing.y)) {
        Log::Error("GridLayoutGroup on '" + gameObject().name + "': spacing is not finite; ignored");
        return;
    }
    _spacing = spacing;
    MarkLayoutDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    _startCorner = corner;
    MarkLayoutDirty();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    _startAxis = axis;
    MarkLayoutDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    MarkLayoutDirty();
}
// The count is stored whatever the current constraint is, so it can be set before or after
// SetConstraint.
void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) {
        Log::Error("GridLayoutGroup on '" + gameObject().name + "': constraint count must be at least 1; ignored");
        return;
    }
    _constraintCount = count;
    MarkLayoutDirty();
}

}  // namespace engine
