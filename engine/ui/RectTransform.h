#pragma once
// RectTransform: the rectangle of a UI element, placed in its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. Every UI object carries one next to its Transform; the Transform
// keeps the hierarchy, sibling order (draw order: later siblings on top), rotation and scale, and
// receives the local position the layout computes, so Transform::position() of a UI object reads screen
// pixels. Writing the Transform's local position directly also works: the next layout pass adopts it
// into the anchored position.
//
// Units: canvas pixels for sizes and anchored positions (screen pixels divided by the canvas scale),
// screen pixels (origin bottom left) for world positions and corners; anchors and pivot are fractions
// of the parent's / own rectangle (0..1, values outside allowed). Rotation is about the screen axis, in
// degrees, counter-clockwise.
//
// Derived values (rect, corners, world position, screen conversions) bring the layout up to date
// first, so they are always current; layout itself runs only when something changed.

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Canvas;
class UiSystem;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// Layout state of a RectTransform: what is authored plus the results of the last layout pass. Internal to
// the UI module (the layout passes work on it directly); game code uses the RectTransform methods.
struct UiRectData {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // Results of the last layout pass.
    Rect rect;                     // own space
    UiMatrix world;                // own space -> screen px
    UiMatrix worldInverse;         // screen px -> own space
    Vector2 writtenLocalPosition;  // what the pass last wrote to the Transform
    bool laidOut = false;          // under a canvas in the last pass
    bool invertible = false;
    Ref<Canvas> canvas;  // root canvas of the last pass
};

class RectTransform final : public Behaviour {
public:
    RectTransform();

    // ---- authored placement ----
    Vector2 anchorMin() const { return _d.anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return _d.anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _d.pivot; }
    void SetPivot(Vector2 value);
    // Position of the pivot relative to the anchor reference point, canvas px.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Size minus the distance between the anchors, canvas px (the plain size when the anchors meet).
    Vector2 sizeDelta() const { return _d.sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Lower-left / upper-right corner relative to the lower-left / upper-right anchor, canvas px.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Stretches over the whole parent (anchors 0..1, offsets 0).
    void StretchToParent();
    // Sets the size along one axis, keeping the anchors (canvas px, >= 0).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge with an inset from it and a size along that axis (canvas px).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Rotation about the screen axis (degrees) and scale, kept on the Transform.
    float localRotation() const;
    void SetLocalRotation(float degrees);
    Vector3 localScale() const;
    void SetLocalScale(Vector3 scale);

    // ---- derived (layout brought up to date first) ----
    // The rectangle in its own space, relative to the pivot: (-size × pivot, size), canvas px.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in screen px: bottom-left, top-left, top-right, bottom-right (z 0).
    std::array<Vector3, 4> GetWorldCorners() const;
    // Corners in its own space, same order.
    std::array<Vector3, 4> GetLocalCorners() const;
    // Screen-aligned bounding box of the world corners, screen px.
    Rect screenRect() const;
    // The centre of the rectangle in screen px.
    Vector2 screenCenter() const;
    // World (screen px) position of the pivot; setting it moves the anchored position.
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    // Screen px -> own space (relative to the pivot, canvas px). False when the element is collapsed
    // (zero scale) or not laid out under a canvas; `local` is then zero.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
    // Own space -> screen px.
    Vector2 LocalPointToScreenPoint(Vector2 localPoint) const;
    // True when the screen point falls inside the rectangle (edges included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Own-space point of this rect expressed in another rect's own space (both under canvases).
    Vector2 TransformPointTo(Vector2 localPoint, const RectTransform& other) const;

    // The root canvas above (or on) this element, or nullptr when it is not under an enabled canvas.
    Canvas* canvas() const;
    // The parent's RectTransform, or nullptr.
    RectTransform* parentRect() const;

    // Sibling order (draw order) of the Transform.
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Marks the canvas for relayout (components call it when a value that affects layout changes).
    void MarkLayoutDirty();
    // Marks the canvas for a new draw list only (colour, fill, sprite changes).
    void MarkVisualDirty();

    // Internal to the UI module.
    UiRectData& layoutData() { return _d; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    friend class UiLayout;

    void EnsureLayout() const;

    UiRectData _d;
};

}  // namespace engine
