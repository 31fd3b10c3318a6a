#include "game/enemy/weapon/TacEnemyWeapon.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleEffect.h"
#include "game/context/LevelContext.h"
#include "game/enemy/EnemyAudioController.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"

namespace game {

namespace {

constexpr float kZeroAim = 1e-5f;  // m: a target this close to the muzzle gives no direction

// The shot is heard from where the enemy stands (its audio controller; none: silent).
void PlayShotSound(const TacEnemy* owner) {
    if (owner == nullptr) return;
    if (EnemyAudioController* audio = owner->gameObject().GetComponent<EnemyAudioController>()) audio->OnShoot();
}

}  // namespace

// Lives in the burst routine's frame: its destructor runs when the routine finishes, is stopped, or dies with
// its owner (the engine stops an owner's routines before deleting it).
struct TacEnemyWeapon::BurstGuard {
    engine::Ref<TacEnemyWeapon> weapon;
    unsigned burstId;
    ~BurstGuard() {
        TacEnemyWeapon* owner = weapon.Get();
        if (owner == nullptr || owner->_burstId != burstId) return;  // a newer burst owns the flag now
        owner->_isFiring = false;
        owner->_burstRoutine = {};
    }
};

void TacEnemyWeapon::Awake() {
    if (!bulletPool) bulletPool = TacEnemyBulletPool::Instance.Get();
    if (!enemy) enemy = GetComponentInParent<TacEnemy>(true);
    // The enemy drives its weapon through these calls; the link is dropped when this component goes.
    if (TacEnemy* owner = enemy.Get()) {
        const engine::Ref<TacEnemyWeapon> self(this);
        TacEnemyWeaponLink link;
        link.startBurstAt = [self](engine::Transform& target) {
            if (TacEnemyWeapon* weapon = self.Get()) weapon->StartBurstAt(engine::Ref<engine::Transform>(&target));
        };
        link.stopFiring = [self] {
            if (TacEnemyWeapon* weapon = self.Get()) weapon->StopFiring();
        };
        link.isFiring = [self] { return self && self->IsFiring(); };
        owner->SetWeapon(engine::OwnerRef(this), std::move(link));
    }
}

void TacEnemyWeapon::OnDisable() {
    StopFiring();
}

TacEnemyBulletPool* TacEnemyWeapon::ResolvePool() {
    if (!bulletPool) bulletPool = TacEnemyBulletPool::Instance.Get();
    return bulletPool.Get();
}

void TacEnemyWeapon::StartBurstAt(engine::Ref<engine::Transform> target) {
    if (!target || !firePoint || ResolvePool() == nullptr) return;
    StopFiring();
    const unsigned burstId = ++_burstId;
    _burstRoutine = StartRoutine(Burst(target, burstId));
    if (!_burstRoutine.IsRunning() && _burstId == burstId) _isFiring = false;  // refused (inactive object)
}

void TacEnemyWeapon::StopFiring() {
    ++_burstId;  // the stopped burst's guard must not touch the state of the next one
    _burstRoutine.Stop();
    _burstRoutine = {};
    _isFiring = false;
}

int TacEnemyWeapon::DrawBulletCount() {
    const int low = std::max(0, minBulletsPerBurst);
    if (maxBulletsPerBurst <= low) return low;
    return engine::Engine::Current().random().Range(low, maxBulletsPerBurst + 1);
}

engine::Routine TacEnemyWeapon::Burst(engine::Ref<engine::Transform> target, unsigned burstId) {
    const BurstGuard guard{engine::Ref<TacEnemyWeapon>(this), burstId};
    _isFiring = true;
    co_await engine::WaitGameSeconds{kWindUp};

    const int count = DrawBulletCount();
    const engine::WaitGameSeconds spacing{ShotSpacing()};
    for (int i = 0; i < count; ++i) {
        engine::Transform* aimAt = target.Get();
        if (aimAt == nullptr) co_return;  // the target is gone: the burst ends early
        FireSingleBullet(*aimAt);
        co_await spacing;
    }
}

void TacEnemyWeapon::FireSingleBullet(const engine::Transform& target) {
    TacEnemy* owner = enemy.Get();
    LevelContext* handler = owner ? owner->Context() : nullptr;
    if (handler != nullptr && handler->PlayerIsDead()) return;
    engine::Transform* muzzle = firePoint.Get();
    TacEnemyBulletPool* pool = ResolvePool();
    if (muzzle == nullptr || pool == nullptr) return;
    TacEnemyBullet* bullet = pool->GetBullet();
    if (bullet == nullptr) return;

    const engine::Vector3 origin = muzzle->position();
    engine::Vector3 aim = target.position() - origin;
    aim = aim.Magnitude() > kZeroAim ? aim.Normalized() : muzzle->forward();
    if (inaccuracyAngle > 0.0f) {
        engine::Random& random = engine::Engine::Current().random();
        const float pitch = random.Range(-inaccuracyAngle, inaccuracyAngle);
        const float yaw = random.Range(-inaccuracyAngle, inaccuracyAngle);
        aim = engine::Quaternion::Euler(pitch, yaw, 0.0f) * aim;
    }

    bullet->transform().SetPositionAndRotation(origin, engine::Quaternion::LookRotation(aim));

    if (engine::ParticleEffect* flash = muzzleFlash.Get()) flash->Play();
    PlayShotSound(owner);
    if (owner != nullptr)
        if (engine::Animator* animator = owner->EnemyAnimator()) animator->SetTrigger("Shoot");

    bullet->Fire(aim, bulletSpeed, bulletDamage, bulletLifeTime, engine::Ref<engine::GameObject>(&gameObject()));
    if (handler != nullptr) ++handler->enemyShotsFired;
}

}  // namespace game
