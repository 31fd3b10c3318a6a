#pragma once
// RifleWiring: every call level play makes into the rifle's own classes, in one place: finding the rifle's
// controller on a spawned copy, handing it the scene's objects and the level's settings, switching the touch
// surface, starting a reload from the display's button and reading the rifle's health. Missing pieces are
// skipped.

#include <memory>
#include <optional>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameplayHandler;
class SniperController;
class SniperTouchInput;
struct AllPlayerScriptsNeeded;
struct SniperLevelConfig;

class RifleWiring {
public:
    RifleWiring() = delete;

    // Sets the touch surface's inputEnabled (nothing without one).
    static void SetTouchInputEnabled(const engine::Ref<SniperTouchInput>& touchInput, bool enabled);
    // The SniperController on the first child of the copy's root; empty when there is none.
    static engine::Ref<SniperController> FindController(engine::GameObject& rifleRoot);
    // Hands the controller the scene objects, the level config and the handler, and hands the touch surface
    // (when there is one) the rifle's aim, zoom and fire controllers.
    static void Wire(SniperController& controller, const AllPlayerScriptsNeeded& scripts,
                     std::shared_ptr<SniperLevelConfig> config, GameplayHandler& handler);
    // StartReload(false) on the rifle's fire controller (nothing without one).
    static void StartReload(const engine::Ref<SniperController>& controller);
    // The rifle's current health, when it has a health system.
    static std::optional<float> CurrentHealth(const engine::Ref<SniperController>& controller);
};

}  // namespace game
