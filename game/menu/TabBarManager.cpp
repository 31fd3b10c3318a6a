/*
 * Keeps one tab of a bar selected and animates the widths of the two buttons involved in a change.
 * SelectTab checks the index, deselects the button at the remembered index, selects the new one
 * and then remembers it. Each button owns its width tween, so the two animations run
 * independently.
 */
#include "game/menu/TabBarManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTweens.h"

namespace game {

void TabButton::Select() {
    AnimateWidth(selectedWidth);
    if (engine::GameObject* image = SelectedImage.Get()) image->SetActive(true);
}

void TabButton::Deselect() {
    AnimateWidth(unselectedWidth);
    if (engine::GameObject* image = SelectedImage.Get()) image->SetActive(false);
}

// Used for growing and shrinking alike. The old tween is killed first, even when the width is then
// set directly; left running, it would go on writing its own target over the new one.
void TabButton::AnimateWidth(float target) {
    if (_widthTween.IsActive()) _widthTween.Kill();
    engine::LayoutElement* element = layoutElement.Get();
    if (element == nullptr) return;
    if (!element->gameObject().activeInHierarchy()) {
        element->SetPreferredWidth(target);
        return;
    }
    // The out-back ease runs a little past the target before settling, so the width briefly
    // exceeds 355 when growing. The link ties the tween to this button.
    _widthTween = engine::UiTweens::PreferredWidth(*element, target, scaleDuration,
                                                   {.ease = engine::Ease::OutBack,
                                                    .clock = engine::TweenClock::RealTime,
                                                    .link = engine::Ref<engine::Object>(this)});
}

void TabBarManager::SelectTab(int index) {
    if (tabButtons.empty()) {
        engine::Log::Warning("TabBarManager: No tab buttons assigned.");
        return;
    }
    if (index < 0 || index >= static_cast<int>(tabButtons.size())) {
        engine::Log::Warning(engine::Format("TabBarManager: Invalid tab index {0}", index));
        return;
    }
    // Selecting the current tab again does nothing, so its tween is not restarted.
    if (index == _currentIndex) return;
    // The remembered index starts at -1, so the first selection has nothing to deselect. The upper
    // check covers a button list that has shrunk since the last selection. Going from tab 2 to tab
    // 3 shrinks button 2 to 180 and grows button 3 to 355 with the default widths.
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(tabButtons.size()))
        if (TabButton* previous = tabButtons[static_cast<std::size_t>(_currentIndex)].Get()) previous->Deselect();
    if (TabButton* next = tabButtons[static_cast<std::size_t>(index)].Get()) next->Select();
    _currentIndex = index;
}

}  // namespace game
