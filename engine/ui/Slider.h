#pragma once
// Slider: a value between minValue and maxValue (whole numbers optionally), set by pressing or dragging
// along its rectangle, raising onValueChanged(value) on every change. It drives its fill rectangle's
// and handle's anchors to show the value. The track the pointer maps onto is the handle's parent, else
// the fill's parent, else the slider itself.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    Event<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Bounds in any order (swapped when reversed); the value is re-clamped.
    void SetMinMax(float minValue, float maxValue);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes. Not finite: refused.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 between the bounds.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    RectTransform* fillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPosition);

    float _min = 0.0f, _max = 1.0f, _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace engine
