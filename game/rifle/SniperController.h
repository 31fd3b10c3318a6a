#pragma once
// SniperController: the root component of a rifle. It sits on the first child of the rifle template's root
// and holds references to the rifle's parts (aim, scope, fire control, health, sound) and to the scene
// objects the gameplay handler hands it at spawn (touch surface, pool, impact spawner, camera brain, the
// handler itself and the level's config). Nothing here is owned: parts are objects of the rifle copy, the
// rest belongs to the gameplay scene, and the config is a shared data asset.
//
// On its first frame, after the spawn wiring, it moves the yaw of the copy's root (its spawn spot's yaw) into
// the level config's initialAim.y and zeroes the root's rotation, applies the config to the aim and the scope,
// and gives the touch surface the config's zoom position. Without a config nothing is applied.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/enemy/weapon/IEnemyBulletTarget.h"

namespace engine {
class CameraBrain;
}

namespace game {

class LevelContext;
class IImpactSpawner;
class PlayerAudioController;
class Pooler;
class ScopeZoomController;
class SniperFireController;
class SniperTouchInput;
class WeaponAimController;
class WeaponHealthSystem;
struct SniperLevelConfig;

class SniperController final : public engine::Behaviour, public IPlayerBulletTarget {
public:
    SniperController() : Behaviour(engine::FrameHooks::None) {}

    // Parts of the rifle (wired by the template).
    engine::Ref<WeaponAimController> aimController;
    engine::Ref<ScopeZoomController> zoomController;
    // Scene objects (wired at spawn).
    engine::Ref<SniperTouchInput> sniperTouchInput;
    engine::Ref<SniperFireController> sniperFireController;  // the rifle's own (template)
    engine::Ref<Pooler> pooler;
    engine::Ref<IImpactSpawner> impactSpawner;
    engine::Ref<engine::CameraBrain> cameraBrain;              // the main camera's
    engine::Ref<LevelContext> gameplayHandler;                 // the level's context (its gameplay handler)
    engine::Ref<WeaponHealthSystem> weaponHealthSystem;        // the rifle's own (template), optional
    engine::Ref<PlayerAudioController> weaponAudioController;  // the rifle's own (template), optional
    std::shared_ptr<SniperLevelConfig> levelConfig;            // the layout's config (shared, written in memory)

    // Normalises a yaw in degrees to -180..180 (values above 180 lose 360, values at or below -180 gain it).
    static float NormalizeYaw(float degrees);
    // The level's context: the handed one, else the current one (null outside a level).
    LevelContext* Context() const;
    // An enemy bullet struck the rifle: the level shows the health group, then the rifle's health takes it.
    void TakeBulletHit(float damage) override;

protected:
    void Start() override;
};

}  // namespace game
