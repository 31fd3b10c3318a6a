#pragma once
// The heads-up display of a level in play and the in-game panels around it, built with the engine UI under
// one canvas, "Gameplay Canvas":
//   Touch Surface                    full-screen, transparent: the rifle's touch input sits here
//   IngamePanel                      level, objective, timer, cash and gold labels, pause and reload
//                                    buttons, ammo counter, health bar, hit flash and hit texts
//   ObjectivePanel/Continue Button   dismissing the objective starts the countdown
//   HelpPanel/OK Button              the first level's help dialog
//   AimAndReleaseToShootPanel, NowReleaseToShootPanel, AlertIncomingEnemiesPanel, AlertBossObjectivePanel
//                                    hints and alerts that let touches through
//   the pause, result and banner panels and the loading screen (content/level/ResultPanels.h)
// The panels start hidden (the in-game panel shown); buttons are bound once, here or by their screens.

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class GameplayHandler;
class SniperTouchInput;
class GameplayLevelsTimer;
class GameplayUIHandler;
class GameplayUIPanels;
}  // namespace game

namespace content {

struct GameplayHud {
    game::GameplayUIHandler* display = nullptr;
    game::GameplayUIPanels* panels = nullptr;
    engine::Ref<game::SniperTouchInput> touchInput;
};

// Builds the canvas and wires the display, the panels and the countdown's label to `handler` and `timer`; the
// touch surface aims through `camera`.
GameplayHud BuildGameplayHud(game::GameplayHandler& handler, game::GameplayLevelsTimer& timer,
                             engine::Ref<engine::Camera> camera);

}  // namespace content
