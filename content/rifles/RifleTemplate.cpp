#include "content/rifles/RifleTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "content/bullets/BulletContent.h"
#include "content/rifles/RifleContent.h"
#include "content/rifles/ScopeOverlay.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/rifle/PlayerAudioController.h"
#include "game/rifle/RecoilSpring.h"
#include "game/rifle/RifleViewClearance.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/SniperWeaponConfig.h"
#include "game/rifle/WeaponAimController.h"
#include "game/rifle/WeaponIdleSway.h"
#include "game/rifle/health/WeaponHealthSystem.h"

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr Vector3 kFpsCameraPosition{-0.11f, 0.06f, -0.55f};  // up and left of the stock: the rifle sits low right
constexpr float kBarrelDrop = 0.06f;                          // m, barrel axis below the scope axis
constexpr float kReceiverFront = 0.275f;                      // m, where the barrel leaves the receiver
// The generated rifles' own measures (app/artgen/Rifles.cpp): the scope's axis above the model's origin and
// the receiver's front ahead of it.
constexpr float kModelScopeHeight = 0.072f;
constexpr float kModelReceiverFront = 0.12f;
constexpr float kModelBoltY = 0.014f, kModelBoltZ = -0.1f;  // the bolt handle's root
constexpr float kBoltCycleSeconds = 0.4f;                   // from the shot to the case leaving the bolt
// What enemy bullets hit: the shooter's head and the rifle around the eye (on the Player layer, which none of
// the rifle's own rays or the player's bullets see).
constexpr Vector3 kBodySize{0.7f, 0.7f, 1.4f};
// With the size above, the box runs from -0.5 to 0.9 along the rifle and from -0.45 to 0.25 in
// height.
constexpr Vector3 kBodyCenter{0.0f, -0.1f, 0.2f};
constexpr const char* kPlayerTag = "Player";

engine::GameObject& Child(engine::Transform& parent, std::string name, Vector3 position = Vector3::Zero(),
                          Quaternion rotation = Quaternion::Identity(), Vector3 scale = Vector3::One()) {
    engine::GameObjectDef def;
    def.name = std::move(name);
    def.parent = &parent;
    def.localPosition = position;
    def.localRotation = rotation;
    def.localScale = scale;
    def.layer = engine::Layers::Player;
    return engine::GameObject::Create(def);
}

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color) {
    auto material = engine::Material::Create(name);
    material->SetColor("_Color", color);
    return material;
}

// A one-off burst for each shot (the fire controller plays the flash, and its children with it).
void Shot(engine::ParticleEffect& effect, const engine::ParticleEmission& look) {
    effect.playOnAwake = false;
    effect.duration = 0.05f;
    effect.emission = look;
    effect.emission.rate = 0.0f;
}

// Idle, and a reload pass the fire controller's trigger starts.
std::shared_ptr<const engine::AnimatorController> RifleAnimation(float reloadSeconds) {
    engine::AnimatorControllerDesc desc;
    desc.name = "Rifle";
    // "Reload" names both this trigger and a state below. The condition refers to the trigger and
    // the transition's target to the state, so a rename must keep each pair matched.
    desc.parameters.push_back({"Reload", engine::AnimatorParameterType::Trigger, 0.0f});
    engine::AnimatorLayerDesc layer;
    layer.name = "Base";
    layer.defaultState = "Idle";
    layer.states.push_back({"Idle", 1.0f, true, 1.0f, {}});
    // The state takes its length from the weapon config, so the animation lasts as long as the
    // configured reload.
    layer.states.push_back({"Reload", reloadSeconds, false, 1.0f, {}});
    engine::AnimatorTransitionDesc toReload;
    toReload.from = "Idle";
    toReload.to = "Reload";
    toReload.conditions.push_back({"Reload", engine::AnimatorConditionMode::If, 0.0f});
    toReload.duration = 0.1f;
    engine::AnimatorTransitionDesc back;
    back.from = "Reload";
    back.to = "Idle";
    // This transition has no condition: it leaves once the reload pass has played to its end, so
    // nothing needs to signal the return to Idle.
    back.exitTime = 1.0f;
    back.duration = 0.1f;
    layer.transitions = {toReload, back};
    desc.layers.push_back(std::move(layer));
    return engine::AnimatorController::Build(desc, "rifle animation");
}

engine::VirtualCamera& Camera(engine::Transform& parent, std::string name, Vector3 position, float fieldOfView,
                              float nearPlane, int priority) {
    engine::GameObject& object = Child(parent, std::move(name), position);
    engine::VirtualCamera& camera = object.AddComponent<engine::VirtualCamera>();
    camera.lens.fieldOfView = fieldOfView;
    camera.lens.nearClipPlane = nearPlane;
    camera.SetPriority(priority);
    return camera;
}

}  // namespace

void BuildRifle(engine::GameObject& root, const RifleModelDef& def) {
    auto config = engine::Assets::Load<game::SniperWeaponConfig>(def.configPath);

    engine::GameObject& sniper = Child(root.transform(), "Sniper");
    sniper.tag = kPlayerTag;
    auto& body = sniper.AddComponent<engine::BoxCollider>();
    body.SetSize(kBodySize);
    body.SetCenter(kBodyCenter);
    engine::Transform& yawPivot = Child(sniper.transform(), "Yaw Pivot").transform();
    engine::Transform& pitchPivot = Child(yawPivot, "Pitch Pivot").transform();
    engine::Transform& sway = Child(pitchPivot, "Sway").transform();
    engine::GameObject& recoilObject = Child(sway, "Recoil");
    engine::Transform& recoil = recoilObject.transform();

    // Views: the scope camera sits on the scope's axis, the unscoped one behind the stock.
    engine::VirtualCamera& scopeCam =
        Camera(recoil, "Scope Camera", Vector3::Zero(), 30.0f, 0.3f, game::ScopeZoomController::kIdlePriority);
    engine::VirtualCamera& fpsCam = Camera(recoil, "FPS Camera", kFpsCameraPosition, def.fpsFieldOfView, 0.05f,
                                           game::ScopeZoomController::kLivePriority);

    // The model: the generated rifle under Full Scope (which the scope view hides), placed so its muzzle is the
    // Muzzle's spot and its scope lies on the scope camera's axis. Gun Barrel stays, empty, for the zoom
    // controller to show and hide. The model sinks out of the camera's path while the scope rises.
    engine::Transform& fullScope = Child(recoil, "Full Scope").transform();
    const float modelZ = kReceiverFront + def.barrelLength - kModelReceiverFront - def.modelBarrelLength;
    engine::GameObject& model = Child(fullScope, "Model", Vector3{0.0f, -kModelScopeHeight, modelZ});
    auto& renderer =
        model.AddComponent<engine::MeshRenderer>(engine::MeshRef::Named(def.mesh), Paint("Rifle", def.tint));
    renderer.receiveShadows = false;
    auto& clearance = model.AddComponent<game::RifleViewClearance>();
    engine::Transform& barrel = Child(recoil, "Gun Barrel").transform();

    engine::GameObject& muzzle =
        Child(recoil, "Muzzle", Vector3{0.0f, -kBarrelDrop, kReceiverFront + def.barrelLength});
    // The flash plays on each shot and with it, as its children, the smoke and the spent case thrown out of
    // the bolt once it is worked.
    engine::ParticleEffect& flash = muzzle.AddComponent<engine::ParticleEffect>();
    Shot(flash, {.burstCount = 8,
                 .lifetime = 0.06f,
                 .speed = 3.0f,
                 .size = 0.1f,
                 .color = {1.0f, 0.8f, 0.4f, 1.0f},
                 .look = engine::ParticleLook::Glow,
                 .spread = 20.0f,
                 .growth = 1.6f});
    engine::ParticleEffect& smoke = Child(muzzle.transform(), "Muzzle Smoke").AddComponent<engine::ParticleEffect>();
    // Light and quick to clear: it drifts ahead of the scope's view.
    Shot(smoke, {.burstCount = 6,
                 .lifetime = 0.8f,
                 .speed = 2.5f,
                 .size = 0.04f,
                 .color = {0.8f, 0.8f, 0.78f, 0.22f},
                 .spread = 15.0f,
                 .gravity = -0.3f,
                 .growth = 3.0f});
    const float boltZ = modelZ + kModelBoltZ - (kReceiverFront + def.barrelLength);
    engine::ParticleEffect& shell = Child(muzzle.transform(), "Shell Ejection",
                                          Vector3{0.02f, kBarrelDrop - kModelScopeHeight + kModelBoltY, boltZ},
                                          Quaternion::Euler(-35.0f, 80.0f, 0.0f))
                                        .AddComponent<engine::ParticleEffect>();
    Shot(shell, {.burstCount = 1,
                 .lifetime = 0.9f,
                 .speed = 2.2f,
                 .size = 0.025f,
                 .color = {0.86f, 0.66f, 0.26f, 1.0f},
                 .look = engine::ParticleLook::Chunk,
                 .spread = 12.0f,
                 .gravity = 9.81f,
                 .growth = 1.0f});
    shell.startDelay = kBoltCycleSeconds;

    engine::GameObject& overlay = BuildScopeOverlay(sniper.transform());

    // The rifle's components, on the first child of the root.
    auto& controller = sniper.AddComponent<game::SniperController>();
    auto& aim = sniper.AddComponent<game::WeaponAimController>();
    auto& zoom = sniper.AddComponent<game::ScopeZoomController>();
    auto& fire = sniper.AddComponent<game::SniperFireController>();
    auto& audio = sniper.AddComponent<game::PlayerAudioController>();
    auto& idle = sniper.AddComponent<game::WeaponIdleSway>();
    auto& health = sniper.AddComponent<game::WeaponHealthSystem>();
    auto& animator = sniper.AddComponent<engine::Animator>(RifleAnimation(config->reloadDuration));
    auto& spring = recoilObject.AddComponent<game::RecoilSpring>();
    spring.strength = def.recoilStrength;

    controller.aimController = aim;
    controller.zoomController = zoom;
    controller.sniperFireController = fire;
    controller.weaponAudioController = audio;
    controller.weaponHealthSystem = health;
    health.controller = controller;

    aim.yawPivot = yawPivot;
    aim.pitchPivot = pitchPivot;

    zoom.fpsCam = fpsCam;
    zoom.scopeCam = scopeCam;
    zoom.FullScope = fullScope.gameObject();
    zoom.GunBarrel = barrel.gameObject();
    zoom.ReticleScope = overlay;
    zoom.sniperController = controller;

    fire.sniperController = controller;
    fire.animator = animator;
    fire.weapon = config;
    fire.aimMask = RifleAimMask();
    fire.enemyMask = RifleEnemyMask();
    fire.obstacleMask = RifleObstacleMask();
    fire.firePoint = muzzle.transform();
    fire.bulletTemplate = std::string(kPlainBulletTemplate);
    fire.cinematicBulletTemplates.assign(kBulletCameraTemplates.begin(), kBulletCameraTemplates.end());
    fire.recoilSpring = spring;
    fire.muzzleFlash = flash;

    clearance.zoom = zoom;

    idle.SwayToObject = sway;
    idle.scopeZoomController = zoom;
    idle.sniperController = controller;
}

}  // namespace content
