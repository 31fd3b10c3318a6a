/*
 * Resolves a shot with one ray cast at launch and plays the result back frame by frame.
 * LaunchPiercing clears the old shot, WalkHits turns the cast into pending zone hits and an end
 * point, and Update moves the bullet and passes each due hit to ProcessEnemyHit; Arrive finishes a
 * plain flight. Camera, damage, effect and alert calls may return or relaunch this bullet, so the
 * flight steps save _shotSerial beforehand and stop once StillFlying rejects it. Init has to name
 * the pool before the flight ends, or DespawnSelf destroys the object instead of returning it.
 */
#include "game/ballistics/PooledBullet.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/SurfaceTypeProvider.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kFallbackMaxDistance = 300.0f;
constexpr float kFallbackDecay = 0.8f;
constexpr float kFallbackSpeed = 120.0f;
constexpr float kFaceTargetMinSqrDistance = 0.0001f;  // m², closer than this the bullet keeps its facing

// Bits of PooledBullet::_reportedSettings.
constexpr unsigned kBadMaxDistance = 1u;
constexpr unsigned kBadDecay = 2u;
constexpr unsigned kBadSpeed = 4u;

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PooledBullet::PooledBullet() : Behaviour(engine::FrameHooks::Update) {
    _damagedThisShot.reserve(32);
    _enemyHits.reserve(16);
    _frozenEnemies.reserve(8);
}

PooledBullet* PooledBullet::SpawnFrom(Pooler& pool, std::string_view templateName, Vector3 position,
                                      engine::Quaternion rotation) {
    GameObject* copy = pool.Spawn(templateName, position, rotation, nullptr);
    if (copy == nullptr) return nullptr;
    if (auto* bullet = copy->GetComponent<PooledBullet>()) return bullet;
    engine::Log::Error(engine::Format(
        "PooledBullet: template '{0}' has no PooledBullet on its root; the copy goes back to its pool.", templateName));
    pool.Despawn(copy);
    return nullptr;
}

void PooledBullet::Init(Pooler* pooler, IImpactSpawner* impactSpawner) {
    _pooler = pooler;
    _impactSpawner = impactSpawner;
}

void PooledBullet::ReportBadSetting(unsigned bit, std::string_view text) {
    // The bits outlive the shot, since ResetShotState leaves them alone: a pooled copy logs each
    // bad setting once, not at every launch.
    if ((_reportedSettings & bit) != 0) return;
    _reportedSettings |= bit;
    engine::Log::Warning(text);
}

// Runs at launch and at return, so no hit, target or speed factor leaks into the next shot.
// _launched and _frozenEnemies are left to the callers: DespawnSelf releases the enemies before it
// resets.
void PooledBullet::ResetShotState() {
    if (GameObject* visible = objectsToDisable.Get()) visible->SetActive(true);
    _speed = defaultSpeed;
    _life = 0.0f;
    _phaseSpeedMultiplier = 1.0f;
    _hasImpact = false;
    _hasBlastableHit = false;
    _blastableHit.Reset();
    _hit = engine::RaycastHit{};
    _surface = SurfaceType::Default;
    _target = Vector3::Zero();
    _enemyHits.clear();
    _damagedThisShot.clear();
    _nextEnemyHitIndex = 0;
    _origin = Vector3::Zero();
    _dir = Vector3::Forward();
    _travelled = 0.0f;
    _hasFirstEnemy = false;
    _firstEnemyCollider.Reset();
    _firstEnemyTransform.Reset();
    _firstEnemyLocalPoint = Vector3::Zero();
    _firstEnemyWorldPoint = Vector3::Zero();
    _cameraShot = false;
    // Invalidates every serial saved further up the call stack. If Update saved 7 and a hit
    // returns the bullet, the serial is at least 8, and StillFlying(7) stays false even when the
    // copy is active again with a new shot.
    ++_shotSerial;
}

void PooledBullet::LaunchPiercing(Vector3 origin, Vector3 direction, float baseDamage,
                                  std::optional<float> overrideMaxDistance,
                                  std::optional<float> overrideDamageDecayFactor) {
    ResetShotState();
    // Set before the checks below, so that a refused launch still ends normally: with no hits and
    // its target at its own position, the next Update arrives at once and returns the bullet.
    _launched = true;
    const unsigned serial = _shotSerial;

    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(baseDamage)) {
        engine::Log::Error("PooledBullet: launch refused: the origin, direction or damage is not finite.");
        _origin = transform().position();
        _target = _origin;
        return;
    }
    if (baseDamage < 0.0f) {
        engine::Log::Warning(engine::Format("PooledBullet: negative damage {0} counts as 0.", baseDamage));
        baseDamage = 0.0f;
    }

    float distance = maxDistance;
    if (!std::isfinite(distance) || distance <= 0.0f) {
        ReportBadSetting(kBadMaxDistance, engine::Format("PooledBullet: maxDistance {0} on '{1}' is not positive; "
                                                         "300 m is used.",
                                                         maxDistance, name()));
        distance = kFallbackMaxDistance;
    }
    if (overrideMaxDistance) {
        if (std::isfinite(*overrideMaxDistance) && *overrideMaxDistance > 0.0f) {
            distance = *overrideMaxDistance;
        } else {
            engine::Log::Error(
                engine::Format("PooledBullet: override distance {0} is not positive; ignored.", *overrideMaxDistance));
        }
    }
    float decay = damageDecayFactor;
    if (overrideDamageDecayFactor) decay = *overrideDamageDecayFactor;
    if (!std::isfinite(decay) || decay < 0.0f || decay > 1.0f) {
        // An out-of-range factor is clamped and one that is not finite becomes 0.8: 1.5 gives 1,
        // -0.2 gives 0.
        const float safe = std::isfinite(decay) ? std::fmin(std::fmax(decay, 0.0f), 1.0f) : kFallbackDecay;
        if (overrideDamageDecayFactor) {
            engine::Log::Error(
                engine::Format("PooledBullet: override decay {0} is outside 0..1; {1} is used.", decay, safe));
        } else {
            ReportBadSetting(kBadDecay, engine::Format("PooledBullet: damageDecayFactor {0} on '{1}' is outside "
                                                       "0..1; {2} is used.",
                                                       decay, name(), safe));
        }
        decay = safe;
    }

    transform().SetPosition(origin);
    _origin = origin;
    _dir = direction.Normalized();
    if (_dir == Vector3::Zero()) {
        engine::Log::Warning("PooledBullet: launched with a zero direction; it strikes nothing.");
        _target = origin;
        return;
    }
    if (rotateBulletTowardLiveTarget) transform().SetRotation(engine::Quaternion::LookRotation(_dir));

    engine::Physics::RaycastAll(engine::Ray(origin, _dir), _castHits, distance, raycastMask,
                                engine::QueryTriggerInteraction::Ignore);
    // WalkHits relies on the hits being sorted nearest first: the decay and the stopping hit both
    // follow from that order.
    WalkHits(baseDamage, decay);
    if (!_hasImpact) _target = _origin + _dir * distance;

    // Only a shot that struck someone is filmed; a camera bullet that struck nobody acts as a plain one.
    _cameraShot = cinematicBulletCams.IsAlive() && _hasFirstEnemy;
    if (_cameraShot && StillFlying(serial)) FreezeEnemiesOnLine();
}

// Sorts each hit by the first rule that fits: an enemy-layer collider is recorded and passed, a
// live explosive on any other layer stops the bullet, then an environment collider does. A hit
// that fits none is passed without costing damage. With damage 100 and decay 0.8, three zones in a
// row receive 100, 80 and 64.
void PooledBullet::WalkHits(float baseDamage, float decay) {
    float damage = baseDamage;
    for (const engine::RaycastHit& hit : _castHits) {
        Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        const int layer = collider->gameObject().layer();
        if (enemyMask.Contains(layer)) {
            if (!_damagedThisShot.insert(collider->instanceId()).second) continue;
            engine::Transform& zone = collider->transform();
            PendingEnemyHit pending;
            pending.originalHit = hit;
            pending.collider = collider;
            pending.hitTransform = &zone;
            // Stored in the zone's local space so that the hit can follow the body while the
            // bullet is in flight.
            pending.localHitPoint = zone.InverseTransformPoint(hit.point);
            pending.localHitNormal = zone.InverseTransformDirection(hit.normal);
            pending.damageAtHit = damage;
            if (!_hasFirstEnemy) {
                _hasFirstEnemy = true;
                _firstEnemyCollider = collider;
                _firstEnemyTransform = &zone;
                _firstEnemyLocalPoint = pending.localHitPoint;
                _firstEnemyWorldPoint = hit.point;
            }
            _enemyHits.push_back(std::move(pending));
            // Per struck collider, not per character: two zones of one enemy on the line both count.
            damage *= decay;
            continue;
        }
        IBlastable* blastable = collider->GetComponentInParent<IBlastable>();
        if (blastable != nullptr && blastable->CanBlast()) {
            _hit = hit;
            _surface = blastable->BulletImpactSurface();
            _target = hit.point;
            _blastableHit = blastable;
            _hasImpact = true;
            _hasBlastableHit = true;
            return;
        }
        if (environmentMask.Contains(layer)) {
            const auto* marker = collider->GetComponent<SurfaceTypeProvider>();
            _hit = hit;
            _surface = marker != nullptr ? marker->surfaceType : SurfaceType::Concrete;
            _target = hit.point;
            _hasImpact = true;
            return;
        }
    }
}

void PooledBullet::FreezeEnemiesOnLine() {
    const unsigned serial = _shotSerial;
    // Every enemy on the line, also beyond the stopping hit. Enemies someone else paused are left to them.
    for (std::size_t i = 0; i < _castHits.size(); ++i) {
        Collider* collider = _castHits[i].collider.Get();
        if (collider == nullptr || !enemyMask.Contains(collider->gameObject().layer())) continue;
        IShotAwareEnemy* enemy = collider->GetComponentInParent<IShotAwareEnemy>();
        if (enemy == nullptr || enemy->IsPaused()) continue;
        bool known = false;
        for (const Ref<IShotAwareEnemy>& frozen : _frozenEnemies) known = known || frozen.Get() == enemy;
        if (known) continue;
        // Recorded before the pause, so that a return triggered from inside SetPaused already
        // finds this enemy in the list.
        _frozenEnemies.emplace_back(enemy);
        enemy->SetPaused(true);
        if (!StillFlying(serial)) return;
    }
}

void PooledBullet::ReleaseFrozenEnemies() {
    if (_frozenEnemies.empty()) return;
    std::vector<Ref<IShotAwareEnemy>> frozen;
    // The list is emptied first: if SetPaused leads back here, the nested call finds nothing and
    // cannot change the list being walked.
    frozen.swap(_frozenEnemies);
    for (const Ref<IShotAwareEnemy>& enemy : frozen)
        if (IShotAwareEnemy* live = enemy.Get()) live->SetPaused(false);
    frozen.clear();
    if (_frozenEnemies.empty()) _frozenEnemies.swap(frozen);  // keep the capacity
}

// Carries the recorded hit over to the zone's present pose: if the zone has moved 1 m sideways, so
// has the point. When the zone is gone the recorded point and normal stand. hit.distance keeps its
// launch value either way.
PooledBullet::LiveHit PooledBullet::MakeLiveHit(const PendingEnemyHit& pending) const {
    LiveHit live{pending.originalHit, pending.originalHit.point};
    if (const engine::Transform* zone = pending.hitTransform.Get()) {
        live.hit.point = zone->TransformPoint(pending.localHitPoint);
        live.hit.normal = zone->TransformDirection(pending.localHitNormal).Normalized();
        live.point = live.hit.point;
    }
    return live;
}

void PooledBullet::Update() {
    // Counted before the _launched test, so a copy that was spawned but never launched is also
    // returned after maxLife.
    _life += engine::Time::deltaTime();
    if (_life >= maxLife) {
        DespawnSelf();
        return;
    }
    if (!_launched) return;
    const unsigned serial = _shotSerial;
    engine::Transform& self = transform();

    const auto pendingCount = static_cast<int>(_enemyHits.size());
    const bool homing = useLiveEnemyTargetForCinematic && _cameraShot && _nextEnemyHitIndex < pendingCount;
    LiveHit live{};
    Vector3 aim = _target;
    if (homing) {
        live = MakeLiveHit(_enemyHits[static_cast<std::size_t>(_nextEnemyHitIndex)]);
        aim = live.point;
        if (IBulletCamera* camera = cinematicBulletCams.Get()) {
            camera->NotifyImpact(aim);
            if (!StillFlying(serial)) return;
        }
    }

    Vector3 position = self.position();
    const Vector3 toAim = aim - position;
    if (rotateBulletTowardLiveTarget && toAim.SqrMagnitude() > kFaceTargetMinSqrDistance)
        self.SetRotation(engine::Quaternion::LookRotation(toAim));
    float speed = defaultSpeed;
    if (!std::isfinite(speed) || speed <= 0.0f) {
        ReportBadSetting(kBadSpeed, engine::Format("PooledBullet: defaultSpeed {0} on '{1}' is not positive; "
                                                   "120 m/s is used.",
                                                   defaultSpeed, name()));
        speed = kFallbackSpeed;
    }
    const float step = speed * _phaseSpeedMultiplier * engine::Time::deltaTime();
    const float toAimDistance = toAim.Magnitude();
    // Landing exactly on the aim avoids overshoot and a division by zero. At 120 m/s and a 0.02 s
    // frame the step is 2.4 m: with 6 m left the bullet moves 0.4 of the way, with 1.5 m left it
    // lands.
    position = toAimDistance <= step ? aim : position + toAim * (step / toAimDistance);
    self.SetPosition(position);
    // Straight-line distance from the launch point, not a running sum, so it compares directly
    // with the distances from the cast.
    _travelled = Vector3::Distance(position, _origin);

    if (homing) {
        if (Vector3::Distance(position, live.point) <= cinematicImpactEpsilon) {
            self.SetPosition(live.point);
            _travelled = Vector3::Distance(live.point, _origin);
            const PendingEnemyHit pending = _enemyHits[static_cast<std::size_t>(_nextEnemyHitIndex)];
            ++_nextEnemyHitIndex;
            ProcessEnemyHit(pending, live);
        }
        // A homing bullet skips the distance test below, because a body that moved no longer lies
        // at its recorded distance.
        return;
    }

    // A fast bullet can pass several zones in one frame: moving from 9.6 m to 12 m applies hits at
    // 10 m and 11.5 m, in that order, before arrival is considered.
    while (_nextEnemyHitIndex < static_cast<int>(_enemyHits.size()) &&
           _enemyHits[static_cast<std::size_t>(_nextEnemyHitIndex)].originalHit.distance <= _travelled) {
        // A copy: the hit may re-enter and reset the shot.
        const PendingEnemyHit pending = _enemyHits[static_cast<std::size_t>(_nextEnemyHitIndex)];
        ++_nextEnemyHitIndex;
        if (!ProcessEnemyHit(pending, MakeLiveHit(pending))) return;
    }

    // The limit is squared: 0.00001 m² is about 3 mm. A camera bullet never arrives; the maxLife
    // test above returns it.
    if (!_cameraShot && (position - _target).SqrMagnitude() <= arriveEpsilon) Arrive();
}

// The serial is checked again after each stage, since after a return or relaunch the members
// describe another shot. The arguments stay usable because Update passes its own copies.
bool PooledBullet::ProcessEnemyHit(const PendingEnemyHit& pending, const LiveHit& live) {
    const unsigned serial = _shotSerial;
    const Vector3 point = live.point;
    if (_cameraShot) {
        if (IBulletCamera* camera = cinematicBulletCams.Get()) {
            if (engine::Transform* zone = pending.hitTransform.Get())
                camera->SetLookAtHitPoint(*zone, pending.localHitPoint);
            camera->NotifyImpact(point);
            if (!StillFlying(serial)) return false;
        }
    }
    if (IImpactSpawner* spawner = _impactSpawner.Get()) {
        spawner->SpawnImpact(live.hit, SurfaceType::EnemyFlesh);
        if (!StillFlying(serial)) return false;
    }
    // With damage 100 and decay 0.8 the 22nd zone would carry about 0.92, so with the default
    // minimum of 1 it shows flesh but is not hurt.
    if (pending.damageAtHit >= minDamageToApply) {
        Collider* collider = pending.collider.Get();
        if (collider == nullptr) collider = live.hit.collider.Get();
        if (collider != nullptr) {
            const float distanceToShooter = Vector3::Distance(_origin, point);
            if (auto* zone = collider->GetComponent<IEnemyHitZone>()) {
                zone->ApplyDamage(pending.damageAtHit, point, _dir, distanceToShooter, false);
            } else if (auto* npc = collider->GetComponent<INpcHitZone>()) {
                npc->ApplyDamage(pending.damageAtHit, point, _dir, distanceToShooter);
            }
            if (!StillFlying(serial)) return false;
        }
        // Only the visible part goes: the bullet flies on and later hits still count. This also
        // happens when the collider has vanished, and ResetShotState shows the part again.
        if (GameObject* visible = objectsToDisable.Get()) visible->SetActive(false);
    }
    if (alertNearbyEnemiesOnEnemyHit) {
        AlertEnemiesAroundPoint(point, alertRadiusOnEnemyHit);
        if (!StillFlying(serial)) return false;
    }
    return true;
}

void PooledBullet::AlertEnemiesAroundPoint(Vector3 center, float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f || enemyMask.value == 0) return;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) return;  // the launch cast has already said so
    // Swapped out: an alert may re-enter and alert again.
    std::vector<Ref<Collider>> nearby;
    nearby.swap(_nearby);
    world->OverlapSphere(center, radius, nearby, enemyMask, engine::QueryTriggerInteraction::Ignore);
    for (const Ref<Collider>& collider : nearby) {
        Collider* live = collider.Get();
        if (live == nullptr) continue;
        // One call per collider: an enemy with several zones in range hears it several times.
        if (IShotAwareEnemy* enemy = live->GetComponentInParent<IShotAwareEnemy>())
            enemy->TriggerAlertFromWorldPoint(center);
    }
    nearby.clear();
    if (_nearby.empty()) _nearby.swap(nearby);
}

// The cases are ranked. A live explosive blasts even when the bullet pierced bodies on the way; a
// bullet that pierced someone and then met a wall shows no impact. If the explosive is gone by
// now, the shot falls through and, with no body struck, shows the recorded surface impact instead.
void PooledBullet::Arrive() {
    const unsigned serial = _shotSerial;
    if (IBlastable* blastable = _hasBlastableHit ? _blastableHit.Get() : nullptr) {
        blastable->Blast(_hit, _impactSpawner.Get());
        if (!StillFlying(serial)) return;
        AlertEnemiesAroundPoint(_hit.point, alertRadiusOnEnvironmentHit);
    } else if (!_enemyHits.empty()) {
        // The bullet ends in the body it struck: no surface impact, no alert.
    } else if (_hasImpact) {
        if (IImpactSpawner* spawner = _impactSpawner.Get()) {
            spawner->SpawnImpact(_hit, _surface);
            if (!StillFlying(serial)) return;
        }
        AlertEnemiesAroundPoint(_hit.point, alertRadiusOnEnvironmentHit);
    }
    // The alerts may already have returned the bullet; a second DespawnSelf could take back a copy
    // that is in use again.
    if (!StillFlying(serial)) return;
    DespawnSelf();
}

// Tries the zone's current pose, then the centre of the collider's bounds, then the point recorded
// at launch. point is left untouched when false is returned.
bool PooledBullet::TryGetFirstEnemyPoint(Vector3& point) const {
    if (!_hasFirstEnemy) return false;
    if (const engine::Transform* zone = _firstEnemyTransform.Get()) {
        point = zone->TransformPoint(_firstEnemyLocalPoint);
    } else if (const Collider* collider = _firstEnemyCollider.Get()) {
        point = collider->bounds().center;
    } else {
        point = _firstEnemyWorldPoint;
    }
    return true;
}

bool PooledBullet::TryGetFirstEnemyTrackingTarget(engine::Transform*& hitTransform, Vector3& localHitPoint) const {
    engine::Transform* zone = _hasFirstEnemy ? _firstEnemyTransform.Get() : nullptr;
    if (zone == nullptr) return false;
    hitTransform = zone;
    localHitPoint = _firstEnemyLocalPoint;
    return true;
}

float PooledBullet::RemainingToTarget() const {
    const Vector3 position = transform().position();
    // Has to be the same condition as in Update, or the reported distance would refer to a point
    // the bullet is not flying to.
    const bool homing =
        useLiveEnemyTargetForCinematic && _cameraShot && _nextEnemyHitIndex < static_cast<int>(_enemyHits.size());
    if (homing)
        return Vector3::Distance(position, MakeLiveHit(_enemyHits[static_cast<std::size_t>(_nextEnemyHitIndex)]).point);
    return Vector3::Distance(position, _target);
}

void PooledBullet::SetPhaseSpeedMultiplier(float multiplier) {
    if (!std::isfinite(multiplier)) {
        engine::Log::Error("PooledBullet: a speed factor that is not finite is ignored.");
        return;
    }
    // The floor keeps the bullet moving: a factor of 0 becomes 0.01, which is 1.2 m/s at the
    // default speed.
    _phaseSpeedMultiplier = std::fmax(multiplier, 0.01f);
}

void PooledBullet::SetMaxLife(float life) {
    if (!std::isfinite(life)) {
        engine::Log::Error("PooledBullet: a life that is not finite is ignored.");
        return;
    }
    // Written to the setting itself, which ResetShotState does not restore, so it holds for later
    // shots of this copy as well.
    maxLife = std::fmax(life, 0.05f);
}

void PooledBullet::SetVisualSpeed(float newSpeed) {
    if (!std::isfinite(newSpeed)) {
        engine::Log::Error("PooledBullet: a visual speed that is not finite is ignored.");
        return;
    }
    _speed = std::fmax(newSpeed, 0.1f);
}

// The order matters. Enemies are released while the list still belongs to this shot, the reset
// raises the serial so that callers up the stack stop, and the pool comes last because the copy
// may be handed out again from then on.
void PooledBullet::DespawnSelf() {
    ReleaseFrozenEnemies();
    ResetShotState();
    _launched = false;
    if (Pooler* pool = _pooler.Get()) {
        pool->Despawn(&gameObject());
    } else {
        engine::Destroy(&gameObject());
    }
}

void PooledBullet::OnDisable() {
    // However the bullet leaves play (returned, its scene unloaded), the enemies it froze are let go.
    ReleaseFrozenEnemies();
}

}  // namespace game
