#pragma once
// The menu's rate prompt, started by the navigator when the menu opens.

namespace engine {
class RectTransform;
}
namespace game {
class UIManager;
}

namespace content::menu {

void BuildRatePrompt(engine::RectTransform& root, game::UIManager& manager);

}  // namespace content::menu
