#include "game/rifle/SniperController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/context/LevelContext.h"
#include "game/context/SniperLevelConfig.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/WeaponAimController.h"
#include "game/rifle/health/WeaponHealthSystem.h"

namespace game {

float SniperController::NormalizeYaw(float degrees) {
    // DeltaAngle wraps into (-180, 180]; exactly 180 stays 180.
    return engine::Mathf::DeltaAngle(0.0f, degrees);
}

LevelContext* SniperController::Context() const {
    if (LevelContext* context = gameplayHandler.Get()) return context;
    return LevelContext::Instance.Get();
}

void SniperController::TakeBulletHit(float damage) {
    if (LevelContext* context = gameplayHandler.Get()) context->OnRifleHit.Invoke();
    if (WeaponHealthSystem* health = weaponHealthSystem.Get()) health->ApplyDamage(damage);
}

void SniperController::Start() {
    // The copy's root carries the spawn spot's pose; its yaw becomes the aim's base yaw, and the root's own
    // rotation is cleared so the yaw pivot alone turns the rifle.
    engine::Transform* root = transform().parent() != nullptr ? transform().parent() : &transform();
    const float yaw = NormalizeYaw(root->localEulerAngles().y);
    root->SetLocalRotation(engine::Quaternion::Identity());

    SniperLevelConfig* config = levelConfig.get();
    if (config == nullptr) return;
    config->initialAim.y = yaw;
    if (WeaponAimController* aim = aimController.Get()) aim->ApplyLevelConfig(*config);
    if (ScopeZoomController* zoom = zoomController.Get()) zoom->ApplyLevelConfig(*config);
    if (SniperTouchInput* touch = sniperTouchInput.Get())
        touch->defaultZoomValue = engine::Mathf::Clamp01(config->defaultZoomValue);
}

}  // namespace game
