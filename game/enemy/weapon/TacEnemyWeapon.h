#pragma once
// TacEnemyWeapon: an enemy's rifle. The combat state asks for a burst at the player's target; after a 0.5 s
// wind-up the weapon fires minBulletsPerBurst..maxBulletsPerBurst bullets, 1/fireRate s apart (game time),
// each turned off the aim by up to +-inaccuracyAngle in pitch and yaw, and reports IsFiring until the last
// spacing wait is over. Bullets come from the scene's TacEnemyBulletPool (looked up when a burst starts if
// none is assigned) and fly on their own. No bullet leaves the muzzle once the player is dead, but the burst
// still runs its waits.
//
// IsFiring is cleared on every way a burst ends: its last wait, a target that is gone, StopFiring, a new
// burst replacing it, the weapon being disabled or its object deactivated or destroyed. The combat state
// waits on it, so a flag left set would freeze the enemy for good.
//
// Ownership: the fire point, muzzle flash, pool and enemy are objects of the scene held by handle; the burst
// is a routine owned by this component.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleEffect;
class Transform;
}  // namespace engine

namespace game {

class TacEnemy;
class TacEnemyBulletPool;

class TacEnemyWeapon final : public engine::Behaviour {
public:
    TacEnemyWeapon() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kWindUp = 0.5f;           // s of game time before the first shot
    static constexpr float kFallbackSpacing = 0.1f;  // s between shots when fireRate <= 0

    engine::Ref<engine::Transform> firePoint;         // muzzle; bullets start here, facing the aim
    engine::Ref<engine::ParticleEffect> muzzleFlash;  // optional, played on every shot
    engine::Ref<TacEnemyBulletPool> bulletPool;       // empty: the pool's Instance, when created or at a burst
    engine::Ref<TacEnemy> enemy;                      // owner: level handler, sounds, animator; filled if unset
    float fireRate = 8.0f;                            // shots per second
    int minBulletsPerBurst = 3;
    int maxBulletsPerBurst = 7;    // inclusive; below the minimum: the minimum (at least 0)
    float bulletSpeed = 55.0f;     // m/s
    float bulletDamage = 10.0f;    // per bullet, to the rifle or a friendly character
    float bulletLifeTime = 4.0f;   // s
    float inaccuracyAngle = 2.5f;  // degrees on each of two axes; <= 0 aims perfectly

    // Starts a burst at `target`, replacing a running one; nothing without a target, a fire point or a pool.
    void StartBurstAt(engine::Ref<engine::Transform> target);
    // Ends the running burst at once, if any, and clears IsFiring.
    void StopFiring();
    bool IsFiring() const { return _isFiring; }

    // Bullets in one burst for the current settings, drawn from the engine's random source (inclusive bounds).
    int DrawBulletCount();
    // Seconds between two shots.
    float ShotSpacing() const { return fireRate > 0.0f ? 1.0f / fireRate : kFallbackSpacing; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Clears the firing state when the burst it belongs to ends, however it ends.
    struct BurstGuard;

    engine::Routine Burst(engine::Ref<engine::Transform> target, unsigned burstId);
    void FireSingleBullet(const engine::Transform& target);
    TacEnemyBulletPool* ResolvePool();

    engine::RoutineHandle _burstRoutine;
    unsigned _burstId = 0;  // the burst whose end clears the flag
    bool _isFiring = false;
};

}  // namespace game
