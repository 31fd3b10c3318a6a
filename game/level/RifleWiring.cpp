/*
 * Links a rifle's controller with the scene's objects and passes a few requests on to the rifle's
 * parts. It keeps no state: references are resolved at the time of the call, and one that resolves
 * to null ends that step quietly. The controller has to be found before it can be wired, and
 * wiring runs both ways, from scene to rifle and from rifle to touch surface.
 */
#include "game/level/RifleWiring.h"

#include <utility>

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/Pooler.h"
#include "game/context/SniperLevelConfig.h"
#include "game/level/GameplayHandler.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/WeaponAimController.h"
#include "game/rifle/health/WeaponHealthSystem.h"

namespace game {

void RifleWiring::SetTouchInputEnabled(const engine::Ref<SniperTouchInput>& touchInput, bool enabled) {
    if (SniperTouchInput* touch = touchInput.Get()) touch->inputEnabled = enabled;
}

// Only the first direct child is searched, so the child order of the rifle object matters: a
// controller on the root or on a second child is not found.
engine::Ref<SniperController> RifleWiring::FindController(engine::GameObject& rifleRoot) {
    // A root without children has no controller.
    if (rifleRoot.transform().childCount() == 0) return {};
    return rifleRoot.transform().GetChild(0)->gameObject().GetComponent<SniperController>();
}

// The controller's aim, zoom and fire references must be set before this call, as they are copied
// as they stand. Wiring another rifle to the same touch surface replaces the earlier rifle's
// links.
void RifleWiring::Wire(SniperController& controller, const AllPlayerScriptsNeeded& scripts,
                       std::shared_ptr<SniperLevelConfig> config, GameplayHandler& handler) {
    controller.sniperTouchInput = scripts.sniperTouchInput;
    controller.pooler = scripts.pooler;
    controller.impactSpawner = scripts.impactSpawner;
    controller.cameraBrain = scripts.cameraBrain;
    controller.levelConfig = std::move(config);
    controller.gameplayHandler = handler;
    if (SniperTouchInput* touch = scripts.sniperTouchInput.Get()) {
        touch->aimController = controller.aimController;
        touch->zoomController = controller.zoomController;
        touch->fireController = controller.sniperFireController;
    }
}

void RifleWiring::StartReload(const engine::Ref<SniperController>& controller) {
    const SniperController* rifle = controller.Get();
    if (SniperFireController* fire = rifle ? rifle->sniperFireController.Get() : nullptr) fire->StartReload(false);
}

// An empty result means there is no rifle or no health system, which keeps that case apart from a
// health of zero.
std::optional<float> RifleWiring::CurrentHealth(const engine::Ref<SniperController>& controller) {
    const SniperController* rifle = controller.Get();
    const WeaponHealthSystem* health = rifle ? rifle->weaponHealthSystem.Get() : nullptr;
    if (health == nullptr) return std::nullopt;
    return health->GetCurrentHealth();
}

}  // namespace game
