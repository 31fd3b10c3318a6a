/*
 * Fills the arsenal's cards and statistic rows. Bind gives a card its rifle description and a
 * callback, which the card keeps and calls on a click. Part cards do not cache the saved level but
 * read it from DataSaver, so Refresh has to follow a level change for dots and marks to agree with
 * it. A statistic row either jumps to its fill or eases there in a routine, and starting a new
 * change stops the earlier one.
 */
#include "game/menu/WeaponCards.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/WeaponInformation.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// ---- WeaponBtn ----

void WeaponBtn::Bind(std::shared_ptr<const WeaponInformation> info,
                     std::function<void(std::shared_ptr<const WeaponInformation>)> onClick) {
    _info = std::move(info);
    _onClick = std::move(onClick);
    // A null info is accepted: the name and the icon are set to empty strings.
    if (engine::Text* label = nameText.Get()) label->SetText(_info ? _info->CardName() : std::string());
    if (engine::Image* icon = weaponIcon.Get()) icon->SetSprite(_info ? _info->weaponIcon : std::string());
    if (engine::Button* b = button.Get()) {
        // Binding again must replace the listener; otherwise one click would call back once per
        // Bind.
        b->onClick.Clear();
        const engine::Ref<WeaponBtn> self(this);
        b->onClick.Subscribe(engine::OwnerRef(self), [self] {
            // The callback and info are read at click time through a checked Ref, so a card that
            // is gone is not touched.
            if (self && self->_onClick) self->_onClick(self->_info);
        });
    }
    SetSelected(false);
    SetEquipped(false);
}

void WeaponBtn::SetSelected(bool selected) {
    SetShown(selectedFrame, selected);
}

void WeaponBtn::SetEquipped(bool equipped) {
    SetShown(equippedTag, equipped);
}

std::string WeaponBtn::NameShown() const {
    const engine::Text* label = nameText.Get();
    return label ? label->text() : std::string();
}

// ---- PartDotUI ----

void PartDotUI::SetFilled(bool filled) {
    SetShown(filledObj, filled);
}

// ---- WeaponPartBtn ----

std::string WeaponPartBtn::GetPartTitle(WeaponPart part) {
    const std::string_view name = WeaponPartName(part);
    // A part without a name shows its number.
    return name.empty() ? std::to_string(static_cast<int>(part)) : std::string(name);
}

void WeaponPartBtn::Bind(std::shared_ptr<const WeaponInformation> weapon, WeaponPart part,
                         std::function<void(WeaponPart)> onSelected, const std::string& iconSprite,
                         engine::Vector2 iconPosition) {
    _weapon = std::move(weapon);
    _part = part;
    _onSelected = std::move(onSelected);
    if (engine::Text* label = partNameText.Get()) label->SetText(GetPartTitle(part));
    if (engine::Image* icon = partIconImage.Get()) {
        icon->SetSprite(iconSprite);
        // The native size comes from the sprite, so the sprite is set first; with no sprite name
        // the size is left alone.
        if (!iconSprite.empty()) icon->SetNativeSize();
        if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(iconPosition);
    }
    if (engine::Button* b = selectButton.Get()) {
        b->onClick.Clear();
        const engine::Ref<WeaponPartBtn> self(this);
        b->onClick.Subscribe(engine::OwnerRef(self), [self] {
            if (self && self->_onSelected) self->_onSelected(self->_part);
        });
    }
    // The dots: the old ones leave the screen at once and are destroyed at the end of the frame.
    for (const engine::Ref<PartDotUI>& dot : _dots) {
        if (!dot) continue;
        dot->gameObject().SetActive(false);
        engine::Destroy(&dot->gameObject());
    }
    // From here Refresh and the dot counts see only the new dots, not those awaiting destruction.
    _dots.clear();
    // No weapon or a negative level gives no dots.
    const int levels = _weapon ? std::max(_weapon->weaponLevel, 0) : 0;
    if (engine::RectTransform* parent = dotsParent.Get(); parent != nullptr && !dotTemplate.empty()) {
        for (int i = 0; i < levels; ++i) {
            engine::GameObject* copy = engine::Instantiate(dotTemplate, &parent->transform());
            PartDotUI* dot = copy ? copy->GetComponent<PartDotUI>() : nullptr;
            if (dot == nullptr) continue;
            dot->SetFilled(false);
            _dots.emplace_back(dot);
        }
    }
    Refresh();
    // Refresh reapplies the selection of the previous binding, so the reset must come after it.
    SetSelected(false);
}

void WeaponPartBtn::Refresh() {
    const int level = _weapon ? DataSaver::GetWeaponPartLevel(_weapon->weaponID, _part, 0) : 0;
    SetShown(fullyUpgradedObject, IsFullyUpgraded());
    // Dot i stands for level i + 1: at saved level 2, dots 0 and 1 are filled and dot 2 is empty.
    for (std::size_t i = 0; i < _dots.size(); ++i)
        if (PartDotUI* dot = _dots[i].Get()) dot->SetFilled(static_cast<int>(i) < level);
    // The exclamation mark depends on the level as well as the selection, so it is worked out
    // again here: reaching the top level clears it.
    SetSelected(_selected);
}

void WeaponPartBtn::SetSelected(bool selected) {
    _selected = selected;
    SetShown(selectedFrame, selected);
    SetShown(exclaimationMark, selected && !IsFullyUpgraded());
}

bool WeaponPartBtn::IsFullyUpgraded() const {
    if (!_weapon) return false;
    // With weaponLevel 0 there is nothing to buy, and a saved level of 0 already counts as full.
    return DataSaver::GetWeaponPartLevel(_weapon->weaponID, _part, 0) >= std::max(_weapon->weaponLevel, 0);
}

int WeaponPartBtn::filledDots() const {
    int filled = 0;
    for (const engine::Ref<PartDotUI>& dot : _dots)
        if (dot && dot->filledObj && dot->filledObj->activeSelf()) ++filled;
    return filled;
}

// ---- WeaponStatBar ----

void WeaponStatBar::Set(const std::string& title, const std::string& value, float normalizedFill) {
    if (engine::Text* t = titleText.Get()) t->SetText(title);
    if (engine::Text* v = valueText.Get()) v->SetText(value);
    // A running ease would overwrite this fill on its next step.
    _fillCo.Stop();
    if (engine::Image* f = fill.Get()) f->SetFillAmount(std::clamp(normalizedFill, 0.0f, 1.0f));
}

void WeaponStatBar::SetAnimated(const std::string& title, const std::string& value, float normalizedFill,
                                float duration) {
    if (engine::Text* t = titleText.Get()) t->SetText(title);
    if (engine::Text* v = valueText.Get()) v->SetText(value);
    const float to = std::clamp(normalizedFill, 0.0f, 1.0f);
    _fillCo.Stop();
    engine::Image* f = fill.Get();
    if (f == nullptr) return;
    // A row on a hidden panel cannot run a routine: it shows its target.
    if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
        f->SetFillAmount(to);
        return;
    }
    // Starts from the fill now on screen, so a change in the middle of an ease carries on without
    // a jump.
    _fillCo = StartRoutine(Fill(f->fillAmount(), to, duration));
}

engine::Routine WeaponStatBar::Fill(float from, float to, float duration) {
    float t = 0.0f;
    while (t < 1.0f) {
        // SetAnimated lets only a positive duration through, which this division relies on.
        t += engine::Time::deltaTime() / duration;
        // Slow start and end: t = 0.25 gives 0.0625 * 2.5 = 0.156, so going from 0.2 to 0.6 the
        // fill stands at about 0.26.
        const float s = std::clamp(t * t * (3.0f - 2.0f * t), 0.0f, 1.0f);
        if (engine::Image* f = fill.Get()) f->SetFillAmount(from + (to - from) * s);
        co_await engine::NextFrame{};
    }
    // The last step can carry t past 1 by part of a frame, so the exact target is written at the
    // end.
    if (engine::Image* f = fill.Get()) f->SetFillAmount(to);
}

}  // namespace game
