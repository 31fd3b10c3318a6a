/*
 * Pointer and selection callbacks each set a flag and then call UpdateState, which reduces the
 * flags to one state and tints the target graphic. Interactability is worked out on demand by
 * walking up the parents, so the state reflects canvas groups as they were at the last
 * UpdateState. Enabling recomputes the state; disabling clears the flags and removes the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::Selectable(FrameHooks hooks) : UiBehaviour(hooks) {}
Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    UpdateState();
}

bool Selectable::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled()) return false;
    // The walk starts at this object, so a group on the same element counts too. Disabled groups
    // are skipped, and a group that ignores its parents ends the walk after its own flag has been
    // checked.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group == nullptr || !group->isActiveAndEnabled()) continue;
        if (!group->interactable()) return false;
        if (group->ignoreParentGroups()) break;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    // The fallback is looked up on each call, so it also applies once an assigned graphic is gone.
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The outgoing graphic, including the fallback one, returns to white; otherwise it would keep
    // the last state's tint.
    if (Graphic* old = targetGraphic(); old != nullptr && old != graphic) old->SetTint(Color::White());
    _targetGraphic = Ref<Graphic>(graphic);
    UpdateState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateState();
}

void Selectable::UpdateState() {
    // The order is the priority: disabled beats pressed, pressed beats hovered, hovered beats
    // selected. A selected widget under the pointer shows as Highlighted.
    if (!IsInteractable()) {
        _state = SelectionState::Disabled;
    } else if (_pressed) {
        _state = SelectionState::Pressed;
    } else if (_hovered) {
        _state = SelectionState::Highlighted;
    } else if (_selected) {
        _state = SelectionState::Selected;
    } else {
        _state = SelectionState::Normal;
    }
    Color tint = _colors.normalColor;
    switch (_state) {
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    if (Graphic* g = targetGraphic()) g->SetTint(tint * _colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press that arrives while not interactable is not remembered, so the widget does not turn
    // Pressed if it becomes interactable before release. Hover and selection are recorded
    // regardless.
    _pressed = IsInteractable();
    UpdateState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    UpdateState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    UpdateState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    UpdateState();
}
void Selectable::OnSelect() {
    _selected = true;
    UpdateState();
}
void Selectable::OnDeselect() {
    _selected = false;
    UpdateState();
}

void Selectable::OnEnable() {
    UiBehaviour::OnEnable();
    UpdateState();
}

void Selectable::OnDisable() {
    UiBehaviour::OnDisable();
    // Cleared here so that a release or exit that happens while disabled cannot leave a stale flag
    // for the next enable.
    _pressed = _hovered = _selected = false;
    if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

}  // namespace engine
