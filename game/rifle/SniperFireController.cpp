/*
 * Fires the rifle and runs its reload. TryFire takes an aim ray from the touch surface, refuses
 * shots with nothing worth hitting, picks a bullet template, launches a pooled bullet and then
 * spends a round. The aim ray only finds the aim point; enemy counts, cover and kill checks are
 * cast from the muzzle along the same direction, which is the line the bullet is launched on. The
 * level context shares the cinematic and double-kill flags and receives ammunition updates. A
 * reload holds the scope's aim lock from its first step to its last, and _isReloading refuses
 * shots meanwhile.
 */
#include "game/rifle/SniperFireController.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEffect.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/PooledBullet.h"
#include "game/ballistics/Pooler.h"
#include "game/context/LevelContext.h"
#include "game/context/MissionStatsTracker.h"
#include "game/encounter/EnemyRoot.h"
#include "game/rifle/IActionCamTarget.h"
#include "game/rifle/PlayerAudioController.h"
#include "game/rifle/RecoilSpring.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/SniperWeaponConfig.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {

using engine::QueryTriggerInteraction;

// The enemy a hit collider belongs to, as an identity for counting: the EnemyRoot above it, so two zones of
// one enemy give the same answer. A hit zone with no root above it (a lone target) is its own enemy; anything
// else on the enemy layers belongs to no enemy.
const void* EnemyOf(const engine::Collider& collider) {
    // The root must be tried first: asking for the zone first would count the head and the body of
    // one enemy as two.
    if (const EnemyRoot* root = collider.GetComponentInParent<EnemyRoot>()) return root;
    if (const IEnemyHitZone* zone = collider.GetComponentInParent<IEnemyHitZone>()) return zone;
    return nullptr;
}

bool OnLayer(engine::LayerMask mask, const engine::Collider& collider) {
    return mask.Contains(collider.gameObject().layer());
}

}  // namespace

// Returns only the context handed to the controller. Unlike SniperController::Context it does not
// fall back to the current level, so a rifle without one sends no ammunition or panel updates.
LevelContext* SniperFireController::Handler() const {
    const SniperController* controller = sniperController.Get();
    return controller != nullptr ? controller->gameplayHandler.Get() : nullptr;
}

void SniperFireController::Awake() {
    // The rifle names its impact effects; without a name the scene's spawner keeps its own library.
    if (const SniperController* controller = sniperController.Get();
        controller && weapon && !weapon->impactLibrary.empty()) {
        if (IImpactSpawner* impacts = controller->impactSpawner.Get()) impacts->SetLibrary(weapon->impactLibrary);
    }
    // The configured size is raised to kMinMagazineSize if it is smaller, and a rifle without a
    // weapon config counts one round.
    _maxAmmoInMag = weapon ? std::max(SniperWeaponConfig::kMinMagazineSize, weapon->magazineSize) : 1;
    _ammoInMag = _maxAmmoInMag;
    RefreshAmmoDisplay(false);
    // Zero stands when there is no context, and Update then leaves the release hint alone, since
    // it works only for level 1.
    globalIndex = 0;
    if (const LevelContext* context = Handler()) globalIndex = context->GlobalLevel();
}

void SniperFireController::RefreshAmmoDisplay(bool reloadButtonShown) {
    if (LevelContext* context = Handler()) context->OnAmmoChanged.Invoke(_ammoInMag, _maxAmmoInMag, reloadButtonShown);
}

void SniperFireController::SetReleaseHint(bool shown) {
    // Update calls this every frame, so only a change of state may go on to the panel request.
    if (shown == _releaseHintShown) return;
    _releaseHintShown = shown;
    if (LevelContext* context = Handler())
        context->RequestPanel(shown ? PanelRequest::ReleaseToShootShown : PanelRequest::ReleaseToShootHidden);
}

void SniperFireController::Update() {
    // The first level teaches the release: a hint while the fully raised scope looks at an enemy.
    if (globalIndex != 1) return;
    const engine::Transform* muzzle = firePoint.Get();
    if (muzzle == nullptr) return;
    engine::RaycastHit hit;
    const bool onEnemy = engine::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, maxAimDistance, enemyMask,
                                                  QueryTriggerInteraction::Ignore);
    const SniperController* controller = sniperController.Get();
    const ScopeZoomController* scope = controller != nullptr ? controller->zoomController.Get() : nullptr;
    const LevelContext* handler = Handler();
    const bool cinematic = handler != nullptr && handler->doingCinematic;
    // A missing scope gives false, so a hint already on screen is taken down instead of being left
    // up.
    SetReleaseHint(onEnemy && scope != nullptr && scope->IsFullyScoped() && !cinematic);
}

// Fires one shot if everything allows it. The order matters: the cheap state checks come before
// the physics queries, and the bullet is spawned before anything is spent, so a false result
// leaves the ammunition and the cooldown untouched.
bool SniperFireController::TryFire() {
    // 1. Everything a shot needs, and a fully raised, unlocked scope.
    SniperController* controller = sniperController.Get();
    if (controller == nullptr) return false;
    ScopeZoomController* scope = controller->zoomController.Get();
    SniperTouchInput* touch = controller->sniperTouchInput.Get();
    Pooler* pool = controller->pooler.Get();
    engine::Transform* muzzle = firePoint.Get();
    // The lock is tested as well because a reload leaves the scope fully raised during its start
    // delay.
    if (scope == nullptr || !scope->IsFullyScoped() || scope->AimLocked()) return false;
    if (!weapon || pool == nullptr || touch == nullptr || bulletTemplate.empty() || muzzle == nullptr) return false;
    if (_isReloading || engine::Time::time() < _nextFireTime) return false;
    // One bullet-camera shot at a time: a second would tie with the first camera and clear its flag.
    if (const LevelContext* context = Handler(); context != nullptr && context->doingCinematic) return false;
    engine::Ray aimRay;
    if (!touch->TryGetAimRay(aimRay)) return false;

    // 2. The aim ray must meet something.
    engine::RaycastHit aimHit;
    if (!engine::Physics::Raycast(aimRay, aimHit, maxAimDistance, aimMask, QueryTriggerInteraction::Ignore))
        return false;
    const engine::Collider* aimCollider = aimHit.collider.Get();

    // 3. Enemies the bullet would pass through.
    const int enemyCount = CountVisibleEnemiesAlongRay(aimRay);
    engine::Log::Info("Visible Enemy Hits (no cover): " + std::to_string(enemyCount));

    // 4-5. An enemy near the aim point, or something that can explode.
    bool canBlast = false;
    // The blastable is looked for on the struck object itself, not on its parents, unlike the
    // enemy lookups.
    if (aimCollider != nullptr) {
        if (const IBlastable* blastable = aimCollider->GetComponent<IBlastable>()) canBlast = blastable->CanBlast();
    }
    // Only whether the count is above zero matters here. The buffer is emptied right after, so it
    // keeps no references to colliders between shots.
    const int nearby = engine::Physics::OverlapSphereNonAlloc(aimHit.point, fireAssistRadius,
                                                              std::span<engine::Ref<engine::Collider>>(_enemyBuffer),
                                                              enemyMask, QueryTriggerInteraction::Ignore);
    _enemyBuffer.fill({});
    // A shot at a bare wall is refused unless an enemy collider lies within fireAssistRadius of
    // the point hit; a blastable target needs no enemy nearby.
    if (nearby <= 0 && !canBlast) return false;

    // 6. The bullet, from the pool at the muzzle.
    const BulletChoice choice = ChooseBullet(aimRay, enemyCount);
    // The template has to be chosen before this point, because a camera shot may fly a different
    // bullet from the pool.
    PooledBullet* bullet = PooledBullet::SpawnFrom(*pool, choice.templateName, muzzle->position(), muzzle->rotation());
    if (bullet == nullptr) return false;

    // 7. Launch along the aim line.
    const engine::Vector3 muzzlePosition = muzzle->position();
    // The pool and the impact spawner are handed over before the launch. The launch in turn must
    // come before step 8, which asks this same bullet for the first enemy it struck.
    bullet->Init(pool, controller->impactSpawner.Get());
    bullet->LaunchPiercing(muzzlePosition, aimRay.direction, weapon->baseDamage);
    PlayerAudioController* audio = controller->weaponAudioController.Get();
    if (audio != nullptr) audio->OnShoot();
    if (MissionStatsTracker* stats = MissionStatsTracker::Instance.Get()) stats->RegisterShotFired();
    LevelContext* handler = Handler();
    // Only a shot that actually left the muzzle counts as a double kill.
    if (choice.doubleKill && handler != nullptr) handler->doingDoubleKill = true;

    // 8. The bullet camera rides a camera shot that struck someone.
    bool cameraStarted = false;
    if (choice.cameraShot) {
        if (IBulletCamera* camera = bullet->cinematicBulletCams.Get()) {
            engine::Vector3 firstEnemyPoint;
            // The camera choice was only a prediction made from raycasts. The bullet's own record
            // decides, and without an enemy point the shot goes on as an ordinary one.
            if (bullet->TryGetFirstEnemyPoint(firstEnemyPoint)) {
                // Taken down here because Update would do so only on its next run.
                SetReleaseHint(false);
                if (handler != nullptr) handler->doingCinematic = true;
                // The barrel is hidden while fully scoped, so it has to be shown again before the
                // camera leaves the scope view.
                scope->GunBarrelActiveStatus(true);
                if (handler != nullptr) handler->OnCameraShotStarted.Invoke();
                camera->ResetSequence();
                camera->StartSequence(controller->cameraBrain.Get(), muzzlePosition, firstEnemyPoint, nullptr);
                cameraStarted = true;
            } else {
                engine::Log::Info("Action cam skipped: bullet has no valid first enemy point.");
            }
        }
    }

    // 9-10. Effects, ammunition, display, cooldown.
    if (engine::ParticleEffect* flash = muzzleFlash.Get()) flash->Play();
    // There is no separate test for an empty magazine above. Reaching zero starts a reload in step
    // 12, and _isReloading then refuses the next shot.
    --_ammoInMag;
    RefreshAmmoDisplay(true);
    // With a cooldown of 1.5 s, a shot at 10.0 blocks firing until 11.5; at exactly 11.5 the next
    // one passes, as the check uses a strict less-than.
    _nextFireTime = engine::Time::time() + weapon->fireCooldown;

    // 11. Recoil.
    if (RecoilSpring* recoil = recoilSpring.Get()) {
        if (audio != nullptr) audio->OnPlayerRecoil();
        recoil->FireKick(1.0f);
    }

    _lastBulletTemplate = choice.templateName;
    _lastEnemyCount = enemyCount;
    // Records whether the sequence really started, which can be false although the choice asked
    // for a camera shot.
    _lastCameraShot = cameraStarted;

    // 12. An empty magazine reloads by itself.
    if (_ammoInMag <= 0) StartReload(false);
    return true;
}

// Picks the template and the shot's flags, starting from the plain bullet and upgrading it step by
// step. Two enemies in line mark a double kill and try for the camera; with fewer, the camera is
// tried only for the last enemy of the encounter.
SniperFireController::BulletChoice SniperFireController::ChooseBullet(const engine::Ray& aimRay, int enemyCount) {
    BulletChoice choice;
    choice.templateName = bulletTemplate;
    engine::RaycastHit enemyHit;
    // Without a clear line the plain bullet is returned, with neither flag set, whatever the count
    // says.
    if (!HasClearLineToEnemy(aimRay, enemyHit)) return choice;

    bool tryCamera = false;
    if (enemyCount > 1) {
        choice.doubleKill = true;
        tryCamera = true;
    } else {
        tryCamera = IsLastEnemyInEncounter();
    }
    // A refused camera keeps doubleKill, so two enemies in line still count as a double kill with
    // the plain bullet.
    if (!tryCamera || !TryCameraShot(aimRay, enemyHit)) return choice;

    choice.cameraShot = true;
    // An empty list, or a blank entry in it, keeps the plain template while the shot remains a
    // camera shot.
    if (!cinematicBulletTemplates.empty()) {
        const int index = GetNextCinematicBulletIndex();
        _currentCinematicBulletIndex = index;
        const std::string& variant = cinematicBulletTemplates[static_cast<std::size_t>(index)];
        if (!variant.empty()) choice.templateName = variant;
    }
    return choice;
}

// Decides whether a shot deserves the bullet camera. The struck collider must belong to a camera
// target, the shot must be predicted to kill, and the target must agree. It is asked only once the
// kill is predicted, so a shot that would merely wound never reaches AllowActionCam.
bool SniperFireController::TryCameraShot(const engine::Ray& aimRay, const engine::RaycastHit& enemyHit) {
    const engine::Collider* collider = enemyHit.collider.Get();
    if (collider == nullptr) return false;
    IActionCamTarget* target = collider->GetComponentInParent<IActionCamTarget>();
    if (target == nullptr) return false;
    if (!WillRealBulletShotKillCinematicTarget(aimRay)) return false;
    if (!target->AllowActionCam()) return false;
    const engine::Transform* muzzle = firePoint.Get();
    engine::RaycastHit realHit;
    if (muzzle == nullptr ||
        !engine::Physics::Raycast(muzzle->position(), aimRay.direction, realHit, actionCamMaxDistance, enemyMask)) {
        engine::Log::Info("Action cam skipped: real bullet ray has no valid enemy target.");
        return false;
    }
    return true;
}

bool SniperFireController::IsLastEnemyInEncounter() const {
    // A query that has been set replaces the encounter lookup entirely. With neither available the
    // answer is false, so no last-enemy camera is tried.
    if (lastEnemyQuery) return lastEnemyQuery();
    LevelContext* handler = Handler();
    IEncounterProgress* encounter = handler != nullptr ? handler->encounterProgress.Get() : nullptr;
    return encounter != nullptr && encounter->IsLastEnemyInEncounter();
}

// Counts distinct enemies from the muzzle up to the first cover. Hits in the order enemy A's head,
// A's body, enemy B, a wall and enemy C give 2: A's second zone is already listed, and the wall
// ends the walk before C.
int SniperFireController::CountVisibleEnemiesAlongRay(const engine::Ray& aimRay) {
    const engine::Transform* muzzle = firePoint.Get();
    if (muzzle == nullptr) return 0;
    // Only layers in aimMask are returned, so an obstacle layer stops the count only if aimMask
    // includes it too.
    engine::Physics::RaycastAll(engine::Ray{muzzle->position(), aimRay.direction}, _castHits, actionCamMaxDistance,
                                aimMask, QueryTriggerInteraction::Ignore);
    // Hits come sorted by distance, nearest first.
    _countedEnemies.clear();
    for (const engine::RaycastHit& hit : _castHits) {
        const engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        // The enemy mask is tested first, so a collider whose layer is in both masks never counts
        // as cover. One in neither mask is passed over.
        if (OnLayer(enemyMask, *collider)) {
            // The address serves only as an identity to compare and is never dereferenced, so
            // zones and roots can share one list.
            const void* enemy = EnemyOf(*collider);
            if (enemy != nullptr &&
                std::find(_countedEnemies.begin(), _countedEnemies.end(), enemy) == _countedEnemies.end())
                _countedEnemies.push_back(enemy);
        } else if (OnLayer(obstacleMask, *collider)) {
            engine::Log::Info("Cover blocked enemy count at: " + collider->name());
            break;
        }
    }
    // The hit list is a member reused between calls; clearing it drops its collider references.
    _castHits.clear();
    return static_cast<int>(_countedEnemies.size());
}

// Finds the nearest enemy on the bullet's line, then looks for cover in front of it. enemyHit is
// written only on success, so callers must not read it after false.
bool SniperFireController::HasClearLineToEnemy(const engine::Ray& aimRay, engine::RaycastHit& enemyHit) {
    const engine::Transform* muzzle = firePoint.Get();
    if (muzzle == nullptr) return false;
    const engine::Vector3 origin = muzzle->position();
    engine::RaycastHit firstEnemy;
    if (!engine::Physics::Raycast(origin, aimRay.direction, firstEnemy, actionCamMaxDistance, enemyMask)) return false;
    // The cover cast stops short of the enemy, so an obstacle touching its surface does not count
    // as cover. If kCoverClearance were 0.1, an enemy at 50 would be checked up to 49.9. An enemy
    // closer than the clearance leaves no length to test and counts as clear.
    const float clearLength = firstEnemy.distance - kCoverClearance;
    engine::RaycastHit cover;
    if (clearLength > 0.0f && engine::Physics::Raycast(origin, aimRay.direction, cover, clearLength, obstacleMask)) {
        const engine::Collider* coverCollider = cover.collider.Get();
        engine::Log::Info("Cinematic blocked by cover: " + (coverCollider ? coverCollider->name() : std::string()));
        return false;
    }
    enemyHit = std::move(firstEnemy);
    return true;
}

// Asks the first hit zone on the muzzle's line whether it would die. The damage must be the value
// TryFire gives to the bullet, or the prediction and the shot would disagree.
bool SniperFireController::WillRealBulletShotKillCinematicTarget(const engine::Ray& aimRay) {
    const engine::Transform* muzzle = firePoint.Get();
    if (!weapon || muzzle == nullptr) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(muzzle->position(), aimRay.direction, hit, actionCamMaxDistance, enemyMask))
        return false;
    const engine::Collider* collider = hit.collider.Get();
    const IEnemyHitZone* zone = collider != nullptr ? collider->GetComponentInParent<IEnemyHitZone>() : nullptr;
    return zone != nullptr && zone->WillDieFromDamage(weapon->baseDamage, true);
}

// Steps to the next variant and stores it at once, so the variants rotate from shot to shot. With
// three variants, a stored 0 gives 1, a stored 2 wraps to 0, and the default of -1 starts at 0.
int SniperFireController::GetNextCinematicBulletIndex() {
    const int count = static_cast<int>(cinematicBulletTemplates.size());
    // Guards the remainder below against division by zero.
    if (count == 0) return 0;
    const int last = DataSaver::GetLastCinematicBulletIndex(-1);
    // The stored index may be anything (an older content set, a hand-edited store): wrap into 0..count-1.
    int next = static_cast<int>((static_cast<long long>(last) + 1) % count);
    // The remainder of a negative number is negative or zero in C++. With three variants, a stored
    // -5 gives -4 % 3 = -1, which becomes 2. The wider type above keeps adding 1 to the largest
    // int from overflowing.
    if (next < 0) next += count;
    DataSaver::SetLastCinematicBulletIndex(next);
    return next;
}

// Starts a reload unless one is already running. ComingFromBtn is true for a reload asked for by
// button, which skips the start delay.
void SniperFireController::StartReload(bool ComingFromBtn) {
    if (!weapon || _isReloading) return;
    if (!gameObject().activeInHierarchy()) return;  // a rifle that is not in play cannot reload
    // Set only after the checks above. Only the routine clears this flag, so setting it and then
    // returning early would block firing and reloading for good.
    _isReloading = true;
    SniperController* controller = sniperController.Get();
    if (controller != nullptr) {
        // The scope stays up through the start delay; the reload itself takes it down.
        if (ScopeZoomController* scope = controller->zoomController.Get()) scope->SetAimLocked(true);
        if (SniperTouchInput* touch = controller->sniperTouchInput.Get()) touch->SetIsHoldingFalse();
    }
    _reloadCo = StartRoutine(ReloadRoutine(ComingFromBtn));
}

engine::Routine SniperFireController::ReloadRoutine(bool ComingFromBtn) {
    // Both times are copied before the first wait, so a weapon changed during the reload does not
    // alter its length. StartReload has already checked that a weapon is present.
    const float startDelay = weapon->reloadStartDelay;
    const float duration = weapon->reloadDuration;
    if (!ComingFromBtn) co_await engine::WaitGameSeconds{startDelay};
    SniperController* controller = sniperController.Get();
    ScopeZoomController* scope = controller != nullptr ? controller->zoomController.Get() : nullptr;
    // Lowers the scope but leaves the aim locked, so it cannot be raised again until the last line
    // of this routine.
    if (scope != nullptr) scope->ForceExitImmediate();
    if (engine::Animator* anim = animator.Get(); anim != nullptr && !reloadTrigger.empty())
        anim->SetTrigger(reloadTrigger);
    const LevelContext* handler = Handler();
    const bool cinematic = handler != nullptr && handler->doingCinematic;
    // The reload sound is left out while the bullet camera is playing; the animation and the
    // refill go on regardless.
    if (!cinematic && controller != nullptr) {
        if (PlayerAudioController* audio = controller->weaponAudioController.Get()) audio->OnPlayerReload();
    }
    co_await engine::WaitGameSeconds{duration};

    // Sets a full magazine instead of adding to what is left: 3 rounds out of 5 become 5, not 8.
    // The weapon is checked again because it may have gone during the wait.
    _ammoInMag = weapon ? std::max(SniperWeaponConfig::kMinMagazineSize, weapon->magazineSize) : 1;
    RefreshAmmoDisplay(false);
    // Cleared after the display update, so a reload requested by a listener of that update is
    // still refused.
    _isReloading = false;
    _reloadCo = {};
    // The controller's parts may have changed while the routine waited: look the scope up again.
    controller = sniperController.Get();
    scope = controller != nullptr ? controller->zoomController.Get() : nullptr;
    if (scope != nullptr) scope->SetAimLocked(false);
}

}  // namespace game
