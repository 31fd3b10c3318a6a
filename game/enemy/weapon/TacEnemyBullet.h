#pragma once
// TacEnemyBullet: one pooled enemy bullet in flight. Every frame it sweeps a thin sphere (hitRadius) from
// where it is along its direction for speed x frame time (game time, so it slows in slow motion and stops at
// time scale 0), against hitMask and ignoring triggers. The first collider met that is neither its own nor
// part of the shooter's hierarchy (the shooter's hit zones stand around its muzzle) ends the flight: a
// "Player"-tagged rifle takes the damage through its health and shows the health display, a "Player"-tagged
// friendly character takes it through its health, anything else is a miss. Without a hit it flies on and goes
// back to its pool after lifeTime seconds.
//
// Ownership: made, activated and taken back by TacEnemyBulletPool (never destroyed during play); the pool,
// the owner and the colliders are held by handle.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TacEnemyBulletPool;

class TacEnemyBullet final : public engine::Behaviour {
public:
    TacEnemyBullet() : Behaviour(engine::FrameHooks::Update) {}

    static constexpr const char* kPlayerTag = "Player";

    engine::LayerMask hitMask = engine::LayerMask::Everything();  // should leave out the enemy-bullet layer
    float hitRadius = 0.05f;                                      // m, radius of the swept sphere
    engine::Ref<engine::Collider> hitCollider;                    // its own; on when fired, off on the rifle

    void SetPool(engine::Ref<TacEnemyBulletPool> pool) { _pool = pool; }
    TacEnemyBulletPool* pool() const { return _pool.Get(); }

    // Starts a flight from the current pose: direction normalised (zero when practically zero), speed m/s,
    // damage per hit, lifetime s; bulletOwner is the shooting weapon's object, whose enemy is never hit.
    void Fire(engine::Vector3 fireDirection, float bulletSpeed, float bulletDamage, float bulletLifeTime,
              engine::Ref<engine::GameObject> bulletOwner);
    // Back to the pool (deactivated); without a pool just deactivated.
    void ReturnToPool();

    engine::Vector3 direction() const { return _direction; }
    float speed() const { return _speed; }
    float damage() const { return _damage; }
    float lifeTime() const { return _lifeTime; }
    float timer() const { return _timer; }  // s flown so far
    engine::GameObject* owner() const { return _owner.Get(); }

protected:
    void Update() override;

private:
    friend class TacEnemyBulletPool;

    // The nearest hit along the step that is not this bullet's or the shooter's; false when none.
    bool Sweep(engine::Vector3 origin, float distance, engine::RaycastHit& hit);
    bool IsIgnored(const engine::Collider& collider) const;
    void HandleHit(const engine::RaycastHit& hit);

    engine::Ref<TacEnemyBulletPool> _pool;
    engine::Vector3 _direction = engine::Vector3::Zero();
    float _speed = 0.0f;
    float _damage = 0.0f;
    float _lifeTime = 0.0f;
    float _timer = 0.0f;
    engine::Ref<engine::GameObject> _owner;
    engine::Ref<engine::Transform> _shooterRoot;  // the owning enemy's root (or the owner): never hit
    bool _queued = false;                         // waiting in its pool's queue (set by the pool)
    std::vector<engine::RaycastHit> _hits;        // sweep scratch, reused
};

}  // namespace game
