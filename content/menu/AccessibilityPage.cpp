/*
 * Adds an open button to the settings card and a hidden page over it, with a caption and a step
 * button for each option. Clicks go to a game::AccessibilityMenu component on the card, which is
 * given the page and the text of each step button. That component is added first, because every
 * click handler here keeps a reference to it.
 */
#include "content/menu/AccessibilityPage.h"

#include <functional>
#include <string>
#include <utility>

#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/AccessibilityMenu.h"

namespace content::menu {

namespace {

using engine::RectTransform;
using engine::Vector2;
using Option = game::AccessibilityMenu::Option;

constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr float kRowHeight = 120.0f;
constexpr float kFirstRow = -190.0f;
// Two columns of four rows give room for eight options; a ninth would index past this array.
constexpr float kColumns[2] = {90.0f, 900.0f};

void OnClick(engine::Button& button, game::AccessibilityMenu& menu,
             std::function<void(game::AccessibilityMenu&)> action) {
    // The handler looks the menu up through the reference at click time, so a click does nothing
    // if the menu no longer exists.
    engine::Ref<game::AccessibilityMenu> target(&menu);
    button.onClick.Subscribe(engine::OwnerRef(&menu), [target, action = std::move(action)] {
        if (game::AccessibilityMenu* live = target.Get()) action(*live);
    });
}

}  // namespace

void BuildAccessibilityPage(RectTransform& card) {
    // The component sits on the card and not on the page, so hiding the page leaves its own object
    // active.
    auto& menu = card.gameObject().AddComponent<game::AccessibilityMenu>();
    engine::Button& open = CaptionButton(card, "Accessibility Button", {0.0f, 0.0f}, {330.0f, 80.0f}, {480.0f, 110.0f},
                                         "ACCESSIBILITY", colour::kAccent, 36);
    OnClick(open, menu, [](game::AccessibilityMenu& m) { m.Show(true); });

    RectTransform& page = engine::UiBuild::CreateStretched("Accessibility Page", card);
    Box(page, colour::kPanel);
    Label(page, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {1100.0f, 100.0f}, 64, "ACCESSIBILITY", colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    for (int i = 0; i < game::AccessibilityMenu::kOptions; ++i) {
        const auto option = static_cast<Option>(i);
        const float x = kColumns[i / 4];
        // Rows count down from the top: option 5 falls in column 1, row 1, so x is 900 and y is
        // -190 - 120 = -310.
        const float y = kFirstRow - static_cast<float>(i % 4) * kRowHeight;
        const std::string name = game::AccessibilityMenu::Caption(option);
        Label(page, name + " Caption", kTopLeft, {x + 230.0f, y}, {460.0f, 90.0f}, 36, name, colour::kText,
              engine::TextAnchor::MiddleLeft, true);
        engine::Button& step = CaptionButton(page, name + " Button", kTopLeft, {x + 620.0f, y}, {260.0f, 100.0f}, "",
                                             colour::kPanelLight, 36);
        // The button starts with an empty caption; its text is stored under the option's own
        // number, so slot and option must stay in step.
        menu.values[static_cast<std::size_t>(i)] = step.GetComponentInChildren<engine::Text>();
        OnClick(step, menu, [option](game::AccessibilityMenu& m) { m.Step(option); });
    }
    engine::Button& done =
        CaptionButton(page, "Done Button", {0.5f, 0.0f}, {0.0f, 80.0f}, {360.0f, 110.0f}, "DONE", colour::kPlay);
    OnClick(done, menu, [](game::AccessibilityMenu& m) { m.Show(false); });
    menu.page = page.gameObject();
    page.gameObject().SetActive(false);
}

}  // namespace content::menu
