/*
 * Turns pointer drags, leftover velocity and normalized positions into moves of the content's
 * anchored position. ComputeBounds measures content and view in one space, and Offset and the
 * normalized getters and setters work from that measurement. Drag handlers place the content while
 * a drag lasts; LateUpdate samples velocity during the drag, then coasts or springs back once it
 * ends. Every move goes through SetContentPosition, which applies the axis switches and raises the
 * event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Returns a reference, so the per-axis loops can write x (axis 0) or y through one expression.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Rubber-band: the further past the edge, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    // With a view of 100, an overshoot of 100 gives (1 - 1/1.55) * 100, about 35.5. The result
    // keeps the overshoot's sign and stays below viewSize however far the pointer goes.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}
}  // namespace

ScrollRect::ScrollRect() : UiBehaviour(FrameHooks::LateUpdate) {}

void ScrollRect::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = Ref<RectTransform>(viewport);
}

void ScrollRect::SetElasticity(float seconds) {
    // The negated comparison also rejects NaN, which a plain "seconds <= 0" would let through.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("ScrollRect on '" + gameObject().name + "': elasticity must be positive; ignored");
        return;
    }
    _elasticity = seconds;
}

void ScrollRect::SetDecelerationRate(float rate) {
    if (!std::isfinite(rate)) {
        Log::Error("ScrollRect on '" + gameObject().name + "': deceleration rate is not finite; ignored");
        return;
    }
    // At 0 the velocity is gone after one step; at 1 it never decays.
    _decelerationRate = std::clamp(rate, 0.0f, 1.0f);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return rectTransform();
}

bool ScrollRect::Ready() const {
    return _content.IsAlive() && View() != nullptr;
}

// Dereferences both rectangles unchecked, so callers must test Ready() first.
void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    const RectTransform& v = *View();
    const RectTransform& c = *_content;
    const Rect vr = v.rect();
    view = Bounds{vr.min(), vr.max()};
    const Rect cr = c.rect();
    const Vector2 corners[4] = {
        {cr.xMin(), cr.yMin()}, {cr.xMin(), cr.yMax()}, {cr.xMax(), cr.yMax()}, {cr.xMax(), cr.yMin()}};
    Vector2 lo = c.TransformPointTo(corners[0], v), hi = lo;
    // All four corners are transformed because the content may be rotated relative to the view;
    // two opposite corners would not then give the enclosing box.
    for (const Vector2& corner : corners) {
        const Vector2 p = c.TransformPointTo(corner, v);
        lo = Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vector2 pivot = c.pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 40 wide in a view of 100 has an excess of 60; with pivot 0.5 each side grows by
        // 30, with pivot 0 all 60 goes to the high side. Content therefore never measures smaller
        // than the view, so Offset cannot find a gap at both ends.
        const float excess = (At(view.max, axis) - At(view.min, axis)) - (At(hi, axis) - At(lo, axis));
        if (excess > 0.0f) {
            At(lo, axis) -= excess * At(pivot, axis);
            At(hi, axis) += excess * (1.0f - At(pivot, axis));
        }
    }
    content = Bounds{lo, hi};
}

float ScrollRect::NormalizedOn(int axis) const {
    if (!Ready()) return 0.0f;
    Bounds view, content;
    ComputeBounds(view, content);
    const float hidden = (At(content.max, axis) - At(content.min, axis)) - (At(view.max, axis) - At(view.min, axis));
    // Nothing is hidden, so dividing would blow up; the answer is 1 when the content's low edge
    // lies below the view's, otherwise 0.
    if (hidden <= 0.001f) return At(view.min, axis) > At(content.min, axis) + 0.001f ? 1.0f : 0.0f;
    // View 0..100 with content -50..250 hides 200, giving (0 + 50) / 200 = 0.25.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    if (!std::isfinite(value)) {
        Log::Error("ScrollRect on '" + gameObject().name + "': normalized position is not finite; ignored");
        return;
    }
    if (!Ready()) return;
    Bounds view, content;
    ComputeBounds(view, content);
    const float hidden = (At(content.max, axis) - At(content.min, axis)) - (At(view.max, axis) - At(view.min, axis));
    // Inverse of NormalizedOn: in the same example a value of 0.5 wants the content's low edge at
    // -100, a move of -50. The move is measured in view space but added to the anchored position
    // unscaled, so the two spaces need the same scale and orientation.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 anchored = _content->anchoredPosition();
    const float move = wantedMin - At(content.min, axis);
    if (std::fabs(move) <= 0.0001f) return;
    At(anchored, axis) += move;
    SetContentPosition(anchored);
}

Vector2 ScrollRect::normalizedPosition() const {
    return Vector2{NormalizedOn(0), NormalizedOn(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // The axes are applied one after the other, so listeners may be called twice, the first time
    // with only x updated.
    SetNormalizedOn(0, position.x);
    SetNormalizedOn(1, position.y);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedOn(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedOn(1, value);
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted || !Ready()) return offset;
    Bounds view, content;
    ComputeBounds(view, content);
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis reports no gap, since SetContentPosition would discard the correction
        // anyway.
        if ((axis == 0 && !_horizontal) || (axis == 1 && !_vertical)) continue;
        const float lo = At(content.min, axis) + At(delta, axis);
        const float hi = At(content.max, axis) + At(delta, axis);
        const float minOffset = At(view.min, axis) - lo;
        const float maxOffset = At(view.max, axis) - hi;
        // A negative value means the content's low edge would sit inside the view. With view
        // 0..100, content -50..250 and delta +80, the low edge lands at 30 and the offset is -30.
        if (minOffset < -0.001f) {
            At(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            At(offset, axis) = maxOffset;
        }
    }
    return offset;
}

// Needs live content. Locked axes keep their current coordinate, and an unchanged position returns
// early, so listeners hear only real moves. The event comes after the move, so the position it
// carries is the new one.
void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform& c = *_content;
    Vector2 current = c.anchoredPosition();
    if (!_horizontal) anchored.x = current.x;
    if (!_vertical) anchored.y = current.y;
    if (anchored.x == current.x && anchored.y == current.y) return;
    c.SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops content that is still coasting before any drag begins.
    _velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!Ready() || !isActiveAndEnabled()) return;
    // Subtracting delta gives the pointer position before this event's movement, so that movement
    // is not lost when OnDrag runs below. If the point cannot be mapped, no drag starts.
    if (!View()->ScreenPointToLocalPoint(data.position - data.delta, _pointerStartLocal)) return;
    _contentStartPosition = _content->anchoredPosition();
    // Must be set before calling OnDrag, which returns at once while no drag is active.
    _dragging = true;
    OnDrag(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !Ready()) return;
    Vector2 local;
    if (!View()->ScreenPointToLocalPoint(data.position, local)) return;
    // Measured from the stored start rather than the last event, so errors do not build up and the
    // content meets the pointer again after an overshoot.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // How far the move would leave a gap, then clamp or rubber-band it.
    const Vector2 offset = Offset(position - _content->anchoredPosition());
    // This alone clamps to the edge; the elastic case then gives back a damped part. An overshoot
    // of 100 in a view of 100 has offset -100, and subtracting about -35.5 leaves the content 35.5
    // past the edge.
    position = position + offset;
    if (_movementType == MovementType::Elastic) {
        const Rect view = View()->rect();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!Ready()) return;
    const float dt = Time::unscaledDeltaTime();
    // A zero step would divide by zero in the velocity sample below.
    if (dt <= 0.0f) return;
    const Vector2 position = _content->anchoredPosition();
    if (!_dragging) {
        const Vector2 offset = Offset(Vector2::Zero());
        Vector2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            // The pull-back runs even with inertia off and takes over from coasting while a gap
            // exists. SmoothDamp updates speed in place, so it is carried in _velocity to the next
            // frame.
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(_velocity, axis);
                At(next, axis) = Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                                   _elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(_velocity, axis) = speed;
            } else if (_inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, in one step or many.
                At(_velocity, axis) *= std::pow(_decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1.0f) At(_velocity, axis) = 0.0f;
                At(next, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0.0f;
            }
        }
        // Trims the step that was just computed so the content stops at the edge.
        if (_movementType == MovementType::Clamped) next = next + Offset(next - position);
        SetContentPosition(next);
    } else if (_inertia) {
        const Vector2 frameVelocity = (position - _previousPosition) / dt;
        // Blends in a share of each frame's speed (20% at dt 0.02), so a single jerky frame does
        // not decide the release velocity.
        _velocity = Vector2::Lerp(_velocity, frameVelocity, dt * 10.0f);
    }
    // Recorded on dragging and idle frames alike, so the first sample of a new drag has a recent
    // position to compare with.
    _previousPosition = _content->anchoredPosition();
}

void ScrollRect::OnDisable() {
    UiBehaviour::OnDisable();
    // Ends the drag here too, so a drag cut short by disabling does not resume on enabling.
    _dragging = false;
    _velocity = Vector2::Zero();
}

}  // namespace engine
