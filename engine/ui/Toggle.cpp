/*
 * Switches toggles on and off and keeps the toggles of a group exclusive. Clicks and both public
 * setters go through Toggle::Set, which applies the group's rule, stores the state, has the group
 * turn the others off, updates the checkmark and then raises the event. The group holds Refs to
 * its toggles and skips those that are gone.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    ToggleGroup* group = _group.Get();
    // The last toggle on in a group that does not allow none stays on.
    if (!value && group != nullptr && !group->allowSwitchOff() && isActiveAndEnabled()) {
        bool otherOn = false;
        // This toggle is still on and so is in the list itself; another one must be found.
        for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    // Stored before anyone is told, so listeners of the other toggles already see this one on.
    _isOn = value;
    if (value && group != nullptr) group->NotifyToggleOn(*this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = Ref<ToggleGroup>(group);
    if (group != nullptr) {
        group->Register(*this);
        // Joining while on turns the group's other toggles off, with their events raised.
        if (_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::UpdateGraphic() {
    // Hides through alpha, leaving the graphic's object active.
    if (Graphic* g = _graphic.Get()) g->SetTint(Color::White().WithAlpha(_isOn ? 1.0f : 0.0f));
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& ref : _toggles)
        if (Toggle* t = ref.Get(); t != nullptr && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Lifted for the loop, since Set() would otherwise refuse to turn the last active toggle off.
    _allowSwitchOff = true;
    for (const Ref<Toggle>& ref : _toggles)
        if (Toggle* t = ref.Get()) t->Set(false, notify);
    _allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const Ref<Toggle>& ref : _toggles)
        if (ref.Get() == &toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also sweeps out references to toggles that no longer exist.
    std::erase_if(_toggles, [&](const Ref<Toggle>& ref) { return ref.Get() == &toggle || !ref.IsAlive(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (const Ref<Toggle>& ref : _toggles) {
        Toggle* t = ref.Get();
        if (t == nullptr || t == &toggle || !t->isOn()) continue;
        // Written directly, bypassing Set() and its group handling.
        t->_isOn = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
