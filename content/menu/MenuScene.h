#pragma once
// "Main Menu Screen": the menu scene. One canvas holds, from the bottom up: the backdrop, the main panels
// (home with the mission map, arsenal, profile, shop, settings), the top bar with the balances, the bottom
// tab bar, the overlays (dialogs, tutorial hands, confirmations) and the loading panel. The navigator
// (UIManager) sits on the canvas and owns the way between them.

#include <string_view>

namespace content {

inline constexpr std::string_view kMenuSceneName = "Main Menu Screen";

void RegisterMenuScene();

}  // namespace content
