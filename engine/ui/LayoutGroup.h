#pragma once
// Layout groups arrange the active children of their element (those without ignoreLayout):
//  - HorizontalLayoutGroup / VerticalLayoutGroup: in a row / column, with padding, spacing and a
//    child alignment. With control of child size the children get sizes between their minimum and
//    preferred size, plus a share of the leftover space by their flexible size (force expand makes every
//    child at least 1 flexible); without it children keep their own sizes and are only positioned.
//  - GridLayoutGroup: in cells of one size, filling rows or columns from a start corner, with an
//    optional fixed number of columns or rows.
// A group also reports the size its children need (minimum, preferred, flexible), which a parent group
// or a ContentSizeFitter on the same element uses. Children are anchored to the group's top-left corner.

#include "engine/math/Vector2.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas px
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public UiBehaviour {
public:
    ~LayoutGroup() override;

    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

protected:
    LayoutGroup() = default;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ~HorizontalOrVerticalLayoutGroup() override;

    bool vertical() const { return _vertical; }
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool childControlWidth() const { return _controlSize[0]; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const { return _controlSize[1]; }
    void SetChildControlHeight(bool value);
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool value);
    // Lays children out from the last to the first.
    bool reverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool value);

    bool controlSize(int axis) const { return _controlSize[axis & 1]; }
    bool forceExpand(int axis) const { return _forceExpand[axis & 1]; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
    float _spacing = 0.0f;
    bool _controlSize[2] = {true, true};
    bool _forceExpand[2] = {true, true};
    bool _reverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    Vector2 cellSize() const { return _cellSize; }
    // Canvas px, each > 0.
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner);
    // Axis filled first.
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return _constraintCount; }
    // >= 1 (others refused with a logged error).
    void SetConstraintCount(int count);

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
