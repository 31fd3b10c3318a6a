#pragma once
// SniperFireController: decides, the moment the finger is lifted, whether the rifle fires, which bullet it
// fires (the plain one, or one of the bullets that carry the slow-motion bullet camera) and what the shot does
// to the rest of the level: ammunition and the heads-up counter, recoil, sound, the double-kill flag and an
// automatic reload when the magazine runs empty. It rests on four ray tests along the aim line: the aim test
// (something must be there), the assist test (an enemy within fireAssistRadius of the aim point, or an object
// that can explode: the rifle never fires at empty scenery), the count of enemies the bullet would pass
// through before the first cover, and the clear-line test from the muzzle to the first enemy.
//
// Ready, cooling down (until the next fire time) or reloading: a reload locks the scope up for its start
// delay, then takes it down and refills the magazine after reloadDuration (all game time). Every refusal
// leaves ammunition, cooldown and the display unchanged.
//
// References are rifle objects (muzzle, recoil, animator, effects) or reached through the SniperController
// (touch surface, pool, impact spawner, scene services), all checked before use; missing ones skip their
// step as documented below. The weapon config is a shared data asset.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Animator;
class Collider;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace game {

class LevelContext;
class RecoilSpring;
class SniperController;
struct SniperWeaponConfig;

class SniperFireController final : public engine::Behaviour {
public:
    static constexpr int kEnemyBufferSize = 16;
    static constexpr float kCoverClearance = 0.05f;  // m kept clear in front of the enemy in the clear-line test

    SniperFireController() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<SniperController> sniperController;
    engine::Ref<engine::Animator> animator;  // receives reloadTrigger
    std::shared_ptr<SniperWeaponConfig> weapon;
    float fireAssistRadius = 1.5f;  // m around the aim point searched for enemies
    engine::LayerMask aimMask;      // what the aim ray and the enemy count may hit (environment, cover, enemies)
    engine::LayerMask enemyMask;    // enemy hit colliders
    float maxAimDistance = 500.0f;  // m, aim ray and release-hint ray
    // Every layer that counts as cover; must not contain the enemy or player layers.
    engine::LayerMask obstacleMask;
    engine::Ref<engine::Transform> firePoint;           // the muzzle: origin and rotation of fired bullets
    std::string bulletTemplate;                         // the plain bullet (a pooled template)
    std::vector<std::string> cinematicBulletTemplates;  // bullets that carry a bullet camera; empty entries allowed
    engine::Ref<RecoilSpring> recoilSpring;
    std::string reloadTrigger = "Reload";
    float actionCamMaxDistance = 500.0f;  // m, count, clear-line and kill-prediction rays
    engine::Ref<engine::ParticleEffect> muzzleFlash;
    int globalIndex = 0;  // the global level number, taken when created
    // Answers "is the encounter down to its last enemy?" in place of the level's encounter spawner when set
    // (tests and tools stage that moment without playing an encounter).
    std::function<bool()> lastEnemyQuery;

    // Fires if every check passes; true when a bullet left the muzzle. Called on every release.
    bool TryFire();
    // Starts a reload (ignored without a config or while reloading): the scope is locked up, the hold ends,
    // and unless ComingFromBtn the reload waits reloadStartDelay first. Every caller passes false.
    void StartReload(bool ComingFromBtn);

    // Distinct enemies along the aim direction from the muzzle up to the first cover.
    int CountVisibleEnemiesAlongRay(const engine::Ray& aimRay);
    // True, with the enemy hit, when the first enemy along the aim direction from the muzzle has no cover in
    // front of it.
    bool HasClearLineToEnemy(const engine::Ray& aimRay, engine::RaycastHit& enemyHit);
    // Whether the first enemy zone along the aim direction would die from a bullet-camera shot of baseDamage.
    bool WillRealBulletShotKillCinematicTarget(const engine::Ray& aimRay);
    // The level's encounter spawner reports its last enemy (false without a spawner: then only a double kill
    // brings the bullet camera).
    bool IsLastEnemyInEncounter() const;
    // The next bullet-camera template index (0 without templates), rotating through the templates from shot
    // to shot and across runs through the saved index; a corrupt saved index still gives a valid one.
    int GetNextCinematicBulletIndex();

    int ammoInMag() const { return _ammoInMag; }
    int maxAmmoInMag() const { return _maxAmmoInMag; }
    bool isReloading() const { return _isReloading; }
    float nextFireTime() const { return _nextFireTime; }
    int currentCinematicBulletIndex() const { return _currentCinematicBulletIndex; }
    // The last shot that left the muzzle: its template, the enemy count and whether it was a camera shot.
    const std::string& lastBulletTemplate() const { return _lastBulletTemplate; }
    int lastEnemyCount() const { return _lastEnemyCount; }
    bool lastShotWasCameraShot() const { return _lastCameraShot; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct BulletChoice {
        std::string templateName;
        bool cameraShot = false;
        bool doubleKill = false;
    };

    LevelContext* Handler() const;
    BulletChoice ChooseBullet(const engine::Ray& aimRay, int enemyCount);
    bool TryCameraShot(const engine::Ray& aimRay, const engine::RaycastHit& enemyHit);
    void SetReleaseHint(bool shown);
    void RefreshAmmoDisplay(bool reloadButtonShown);
    engine::Routine ReloadRoutine(bool ComingFromBtn);

    int _ammoInMag = 1;
    int _maxAmmoInMag = 1;
    float _nextFireTime = 0.0f;
    bool _isReloading = false;
    engine::RoutineHandle _reloadCo;
    std::array<engine::Ref<engine::Collider>, kEnemyBufferSize> _enemyBuffer{};
    int _currentCinematicBulletIndex = 0;
    bool _releaseHintShown = false;
    std::vector<engine::RaycastHit> _castHits;  // enemy-count scratch, reused
    std::vector<const void*> _countedEnemies;   // enemy-count scratch, reused
    std::string _lastBulletTemplate;
    int _lastEnemyCount = 0;
    bool _lastCameraShot = false;
};

}  // namespace game
