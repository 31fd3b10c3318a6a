#pragma once
// What the player's bullet asks of the things it meets, as small interfaces. The components that answer them
// live with their own subsystems (character hit zones and health, enemy controllers, explosive props, impact
// effects, the bullet camera) and derive from these, so the bullet finds them by interface on the struck
// collider (or above it) and never depends on their classes. Every caller treats a missing one as "skip that
// step". All calls are synchronous, on the main thread, and may re-enter the caller (a hit can end a level).
//
// Implementers are engine components: the interface is looked up with GetComponent / GetComponentInParent
// and held in engine::Ref, so an implementation must also derive from engine::Component.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/ballistics/SurfaceType.h"

namespace engine {
class CameraBrain;
class Transform;
}  // namespace engine

namespace game {

class PooledBullet;

// A hit zone of an enemy: one body segment that hands damage on to its character's health.
class IEnemyHitZone {
public:
    virtual ~IEnemyHitZone() = default;
    // baseDamage >= 0 before the body part's factor; hitPoint world metres; bulletDirection unit; distance in
    // metres from the shooter; isExplosiveDamage true for blasts, false for bullets.
    virtual void ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                             float distanceToShooter, bool isExplosiveDamage) = 0;
    // Whether a hit of baseDamage on this zone would kill; never changes anything.
    virtual bool WillDieFromDamage(float baseDamage, bool willBeCinematicShot) const = 0;
};

// A hit zone of a non-combatant (the captive, the defend level's friendlies).
class INpcHitZone {
public:
    virtual ~INpcHitZone() = default;
    virtual void ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                             float distanceToShooter) = 0;
};

// The controller of a character the bullet can freeze for a bullet-camera shot and alert when it strikes
// nearby. Looked up on the struck collider's object or above it.
class IShotAwareEnemy {
public:
    virtual ~IShotAwareEnemy() = default;
    virtual bool IsPaused() const = 0;
    virtual void SetPaused(bool paused) = 0;
    // Something struck at worldPoint (metres); the character reacts as to a nearby shot.
    virtual void TriggerAlertFromWorldPoint(engine::Vector3 worldPoint) = 0;
};

class IImpactSpawner;

// An object that explodes when shot (barrels, gas tanks). Looked up on the struck collider or above it.
class IBlastable {
public:
    virtual ~IBlastable() = default;
    // False once a once-only object has blasted.
    virtual bool CanBlast() const = 0;
    // The surface a bullet that stops on it reports.
    virtual SurfaceType BulletImpactSurface() const = 0;
    // Explodes at the hit; spawner may be null (no effects then).
    virtual void Blast(const engine::RaycastHit& hit, IImpactSpawner* spawner) = 0;
};

// The scene's single entry point for impact effects and decals.
class IImpactSpawner {
public:
    virtual ~IImpactSpawner() = default;
    // hit: point, normal (unit) and the struck collider (which may be gone); surface picks the effect.
    virtual void SpawnImpact(const engine::RaycastHit& hit, SurfaceType surface) = 0;
    // The effect library to use from now on: an asset path under assets/ (the rifle's config names it).
    virtual void SetLibrary(const std::string& libraryAsset) = 0;
};

// The slow-motion camera a bullet-camera bullet carries: the fire controller starts it, the bullet feeds it.
class IBulletCamera {
public:
    virtual ~IBulletCamera() = default;
    // Back to a clean, idle state (time scale 1).
    virtual void ResetSequence() = 0;
    // Cuts to the bullet camera for a shot from startPos to targetWorldPos (world metres). bullet may be null;
    // brain may be null (no view change then).
    virtual void StartSequence(engine::CameraBrain* brain, engine::Vector3 startPos, engine::Vector3 targetWorldPos,
                               PooledBullet* bullet) = 0;
    // The point the bullet is about to strike, or has just struck (world metres).
    virtual void NotifyImpact(engine::Vector3 impactPoint) = 0;
    // What the camera keeps in view after the strike: a point in hitTransform's local space (borrowed for the
    // call; keep a handle).
    virtual void SetLookAtHitPoint(engine::Transform& hitTransform, engine::Vector3 localHitPoint) = 0;
};

}  // namespace game
