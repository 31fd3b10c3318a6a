/*
 * Flies one bullet by testing the stretch ahead before crossing it. Fire loads the flight's data,
 * then each Update either resolves a hit or moves the bullet one step. Sweep picks the collider,
 * HandleHit deals the damage, and a hit and an expired lifetime both end in ReturnToPool. The
 * object is reused, so Fire has to rewrite every flight field or the previous shot would show
 * through.
 */
#include "game/enemy/weapon/TacEnemyBullet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/weapon/IEnemyBulletTarget.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"
#include "game/enemy/weapon/TacEnemyWeapon.h"

namespace game {

namespace {
constexpr float kZeroDirection = 1e-5f;
}

void TacEnemyBullet::Fire(engine::Vector3 fireDirection, float bulletSpeed, float bulletDamage, float bulletLifeTime,
                          engine::Ref<engine::GameObject> bulletOwner) {
    // Undoes the switch-off made when an earlier flight struck a rifle.
    if (engine::Collider* own = hitCollider.Get()) own->SetEnabled(true);
    _direction = fireDirection.Magnitude() > kZeroDirection ? fireDirection.Normalized() : engine::Vector3::Zero();
    _speed = std::max(0.0f, bulletSpeed);
    _damage = bulletDamage;
    _lifeTime = bulletLifeTime;
    _owner = bulletOwner;
    _timer = 0.0f;

    // The shooter's whole body is left out of the sweeps: its hit zones stand around the muzzle.
    _shooterRoot = {};
    if (engine::GameObject* shooter = bulletOwner.Get()) {
        TacEnemy* enemy = nullptr;
        // The weapon's own enemy link is tried first, then the nearest enemy above the shooter,
        // and last the shooter object alone, so some root is ignored whenever the owner exists.
        if (const TacEnemyWeapon* weapon = shooter->GetComponent<TacEnemyWeapon>()) enemy = weapon->enemy.Get();
        if (enemy == nullptr) enemy = shooter->GetComponentInParent<TacEnemy>(true);
        _shooterRoot = enemy != nullptr ? &enemy->transform() : &shooter->transform();
    }
}

void TacEnemyBullet::ReturnToPool() {
    if (TacEnemyBulletPool* home = _pool.Get()) {
        home->ReturnBullet(this);
    } else {
        gameObject().SetActive(false);
    }
}

void TacEnemyBullet::Update() {
    const float deltaTime = engine::Time::deltaTime();
    // At 100 m/s and a frame of 0.02 s the step is 2 m, and the sweep covers exactly those 2 m. A
    // bullet without direction skips the sweep and waits in place for its lifetime to run out.
    const float step = _speed * deltaTime;
    const engine::Vector3 position = transform().position();
    if (step > 0.0f && _direction != engine::Vector3::Zero()) {
        engine::RaycastHit hit;
        if (Sweep(position, step, hit)) {
            HandleHit(hit);
            // Leaves before the move and the timer: the bullet is already back in its pool and
            // must not be touched further this frame.
            return;
        }
    }
    transform().SetPosition(position + _direction * step);
    _timer += deltaTime;
    if (_timer >= _lifeTime) ReturnToPool();
}

bool TacEnemyBullet::IsIgnored(const engine::Collider& collider) const {
    if (&collider == hitCollider.Get()) return true;
    const engine::Transform* shooter = _shooterRoot.Get();
    return shooter != nullptr && collider.transform().IsChildOf(*shooter);
}

bool TacEnemyBullet::Sweep(engine::Vector3 origin, float distance, engine::RaycastHit& hit) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) return false;
    const engine::Ray ray{origin, _direction};
    constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
    if (!world->SphereCast(ray, hitRadius, hit, distance, hitMask, kNoTriggers)) return false;
    const engine::Collider* first = hit.collider.Get();
    // A hit whose collider handle is empty also counts as a hit here; HandleHit then ends the
    // flight without damage.
    if (first == nullptr || !IsIgnored(*first)) return true;
    // The nearest one was the shooter's own: look past it (rare, so the full sweep is paid only then).
    world->SphereCastAll(ray, hitRadius, _hits, distance, hitMask, kNoTriggers);
    // The first acceptable entry wins without comparing distances, so this relies on the list
    // running from nearest to farthest.
    for (const engine::RaycastHit& candidate : _hits) {
        const engine::Collider* collider = candidate.collider.Get();
        if (collider == nullptr || IsIgnored(*collider)) continue;
        hit = candidate;
        return true;
    }
    return false;
}

void TacEnemyBullet::HandleHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.Get();
    if (collider == nullptr || (_owner && IsIgnored(*collider))) {
        ReturnToPool();
        return;
    }
    if (collider->CompareTag(kPlayerTag)) {
        // Both lookups read only the struck collider's own object, and the rifle is asked first,
        // so one bullet never damages through both interfaces.
        if (auto* rifle = collider->GetComponent<IPlayerBulletTarget>()) {
            // Switched off before the damage call, so the bullet's collider is already out of play
            // while the rifle reacts.
            if (engine::Collider* own = hitCollider.Get()) own->SetEnabled(false);
            rifle->TakeBulletHit(_damage);
        } else if (auto* friendly = collider->GetComponent<IEnemyBulletTarget>()) {
            friendly->TakeDamage(_damage);
        }
    }
    engine::Log::Info("Apply Player Damage Here...");
    ReturnToPool();
}

}  // namespace game
