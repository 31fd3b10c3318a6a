/*
 * Keeps one value within its bounds and mirrors it into the anchors of the fill and handle. Direct
 * setters, bound changes and pointer input all end in Set, which refuses, clamps, rounds and
 * compares before storing and notifying. Pointer presses and drags travel the opposite way to
 * UpdateVisuals: a screen point becomes a fraction of the track, then a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinMax(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Error("Slider on '" + gameObject().name + "': bounds must be finite; ignored");
        return;
    }
    _min = std::min(minValue, maxValue);
    _max = std::max(minValue, maxValue);
    Set(_value, true);
    // Set skips the visuals when the value is unchanged, yet new bounds still shift the fraction:
    // 5 in 0..10 sits at 0.5, in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        Log::Error("Slider on '" + gameObject().name + "': value is not finite; ignored");
        return;
    }
    value = std::clamp(value, _min, _max);
    // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2.
    if (_wholeNumbers) value = std::nearbyint(value);
    if (value == _value) return;
    // Value and visuals are updated before the event, so a listener that reads the slider sees the
    // new state, and one that sets the same value again stops at the comparison above.
    _value = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // Equal bounds give 0 instead of a division by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float value) {
    if (!std::isfinite(value)) {
        Log::Error("Slider on '" + gameObject().name + "': value is not finite; ignored");
        return;
    }
    SetValue(_min + (_max - _min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float n = normalizedValue();
    // Replaces only the coordinate along the slider's axis; the anchors across it keep whatever
    // the layout gave them.
    const auto set = [axis](Vector2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = _fill.Get()) {
        Vector2 lo = set(fill->anchorMin(), 0.0f), hi = set(fill->anchorMax(), 1.0f);
        // The fill grows from the end where the value is lowest. At n = 0.25 it spans 0..0.25, or
        // 0.75..1 when reversed, with the handle at 0.75.
        if (reversed) {
            lo = set(lo, 1.0f - n);
        } else {
            hi = set(hi, n);
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handle.Get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->SetAnchors(set(handle->anchorMin(), at), set(handle->anchorMax(), at));
    }
}

void Slider::UpdateFromPointer(Vector2 screenPosition) {
    RectTransform* track = nullptr;
    // The handle itself moves with the value, so its parent serves as the fixed frame for
    // measuring.
    if (RectTransform* handle = _handle.Get()) track = handle->parentRect();
    if (track == nullptr)
        if (RectTransform* fill = _fill.Get()) track = fill->parentRect();
    if (track == nullptr) track = rectTransform();
    if (track == nullptr) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(screenPosition, local)) return;
    const Rect r = track->rect();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float size = vertical ? r.height : r.width;
    if (size <= 0.0f) return;
    // Subtracting the rectangle's low edge makes the fraction independent of the track's pivot.
    // Points beyond either end are clamped to that end.
    float n = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    n = std::clamp(n, 0.0f, 1.0f);
    // Undoes the flip made in UpdateVisuals: on a reversed 10..30 slider, a press at 0.75 gives
    // 0.25 and the value 15.
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base call records the press and tint first; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) UpdateFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on every drag event, so a slider that stops being interactable mid-drag stops
    // following the pointer.
    if (IsInteractable()) UpdateFromPointer(data.position);
}

}  // namespace engine
