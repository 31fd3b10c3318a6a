#pragma once
// The gameplay scene's panels around play: the pause screen (resume, exit, replay), the level-complete screen
// (statistics with bars, the reward lines, the cash counter the coins fly to, the continue groups), the
// mission-failed screen (home, retry and the failure reasons), the four hit banners, the release-to-unzoom hint
// and the loading screen every way out goes through. Result and pause panels are modal: a full-screen shade
// takes every touch meant for what lies beneath, and each carries the rectangle ad while it is open. The screens
// bind their own buttons (once, in code).

namespace engine {
class RectTransform;
}

namespace game {
class GameplayHandler;
class GameplayUIHandler;
class GameplayUIPanels;
}  // namespace game

namespace content {

// Builds them under the gameplay canvas's `root`; the resume button is bound to the switcher here.
void BuildResultPanels(engine::RectTransform& root, game::GameplayHandler& handler, game::GameplayUIHandler& display,
                       game::GameplayUIPanels& panels);

}  // namespace content
