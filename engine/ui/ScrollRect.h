#pragma once
// ScrollRect: a scroll view. Its content rectangle (usually a child of the viewport, sized by a layout
// group and a content-size fitter) moves inside the viewport when dragged, horizontally and/or
// vertically. Movement is unrestricted, clamped to the content's edges, or elastic (pulled back after
// the drag); with inertia the content keeps moving after release and slows down. The normalized
// position is 0..1 per axis: 0 at the left / bottom edge of the content, 1 at the right / top.
// Motion after release runs on real time (unscaled), so a paused game still scrolls.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

class ScrollRect final : public UiBehaviour,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect();

    // Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; the scroll view's own rectangle when not set.
    RectTransform* viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Spring time of the elastic pull-back, s (> 0).
    float elasticity() const { return _elasticity; }
    void SetElasticity(float seconds);
    bool inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // Fraction of velocity kept after one second, 0..1.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate);
    // Canvas px per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2::Zero(); }

    // 0..1 per axis (see the class comment); setting moves the content at once (clamped to 0..1 by
    // the caller's choice: values outside over-scroll). Not finite: refused with a logged error.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* View() const;
    bool Ready() const;
    // Content and view bounds in the view's own space; content smaller than the view is grown to it
    // about the content's pivot, as scrolling treats it.
    void ComputeBounds(Bounds& view, Bounds& content) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    // How far the content must move (view space) to stop leaving a gap, for a move of `delta`.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    Vector2 _elasticVelocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
};

}  // namespace engine
