#pragma once
// "Splash Screen": the first scene of a normal start. A title card over the game's backdrop, the splash
// controller and a loading screen; once the privacy policy is accepted it loads the first level for a new
// player and the menu otherwise.

#include <string_view>

namespace content {

inline constexpr std::string_view kSplashSceneName = "Splash Screen";

void RegisterSplashScene();

}  // namespace content
