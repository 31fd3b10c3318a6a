#pragma once
// The settings screen's accessibility page: a button on the settings card opens it over the card; each row's
// button steps through the option's values (game::AccessibilityMenu), and DONE goes back to the card.

namespace engine {
class RectTransform;
}

namespace content::menu {

void BuildAccessibilityPage(engine::RectTransform& card);

}  // namespace content::menu
