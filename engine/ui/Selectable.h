#pragma once
// Selectable: the base of the widgets the pointer presses (Button, Toggle, Slider, InputField). It
// tracks its press state and tints its target graphic by state with a colour block. It reacts only when
// interactable, and when every canvas group above it is interactable too.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  // 1..5
};

class Selectable : public UiBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    ~Selectable() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable here and in every canvas group above, and active and enabled.
    bool IsInteractable() const;
    // The graphic tinted by state; the element's own graphic when not set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState currentState() const { return _state; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    explicit Selectable(FrameHooks hooks = FrameHooks::None);
    void OnEnable() override;
    void OnDisable() override;
    // Recomputes the state and applies the tint.
    void UpdateState();

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
    SelectionState _state = SelectionState::Normal;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
};

}  // namespace engine
