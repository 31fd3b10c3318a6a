#pragma once
// PooledBullet: the player's piercing bullet. It is resolved the moment it is fired and then acted out.
// LaunchPiercing casts one ray along the whole path (all hits, nearest first, triggers ignored) and decides at
// once which character hit zones the bullet passes through, with how much damage each (the damage is
// multiplied by damageDecayFactor after every struck zone), and where it stops: at the first explosive that
// can still blast, or at the first environment collider. The bullet then flies visibly at defaultSpeed in game
// time and applies each pending hit (flesh impact, damage, nearby alert) only when the distance it has flown
// reaches that hit, so everything happens on arrival, in slow motion too. A plain bullet then blasts the
// explosive, or shows the surface impact and alerts nearby enemies, unless it struck a character, in which case
// it just vanishes.
//
// A bullet-camera shot is a bullet that carries a camera (cinematicBulletCams) and struck at least one
// character. It freezes every enemy on the line that was not already frozen, homes onto the live position of
// each struck body part while feeding the camera, never blasts or shows an impact at its end, and lives until
// maxLife. Returning it unfreezes exactly the enemies it froze.
//
// Ownership: the bullet belongs to its pool (Init names it) and goes back there when done, or destroys itself
// when it has none. Everything it meets is held by checked handle: a struck object that goes away before the
// bullet arrives is struck at its recorded point and takes no damage. Main thread only; a hit may re-enter
// (end the level, return this bullet) and the flight stops cleanly when it does.

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/SurfaceType.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Pooler;

// One character hit zone the bullet will strike, recorded at launch.
struct PendingEnemyHit {
    engine::RaycastHit originalHit{};               // point, normal, distance from the launch point, collider
    engine::Ref<engine::Collider> collider{};       // the struck zone
    engine::Ref<engine::Transform> hitTransform{};  // that collider's transform
    engine::Vector3 localHitPoint{};                // the hit point in hitTransform's local space
    engine::Vector3 localHitNormal{};               // the hit normal in hitTransform's local space
    float damageAtHit = 0.0f;                       // damage this zone receives
};

class PooledBullet final : public engine::Behaviour {
public:
    PooledBullet();

    float defaultSpeed = 120.0f;                 // m/s of game time, > 0
    float maxLife = 3.0f;                        // s of game time after which the bullet is returned whatever happened
    float arriveEpsilon = 0.00001f;              // m², squared distance to the end point that counts as arrived
    bool useLiveEnemyTargetForCinematic = true;  // a camera bullet homes onto the struck part's live position
    float cinematicImpactEpsilon = 0.05f;        // m, distance to that position that counts as the impact
    bool rotateBulletTowardLiveTarget = true;    // the bullet turns to face where it flies
    float maxDistance = 300.0f;                  // m, length of the launch ray, > 0
    engine::LayerMask enemyMask{};               // character hit zones (enemies and friendly characters)
    engine::LayerMask environmentMask{};         // layers that stop the bullet
    engine::LayerMask raycastMask = engine::LayerMask::Everything();  // layers the launch ray sees
    float damageDecayFactor = 0.8f;                                   // 0..1, damage multiplier after each struck zone
    float minDamageToApply = 1.0f;                       // hits carrying less deal none (they still show flesh)
    engine::Ref<IBulletCamera> cinematicBulletCams{};    // only on bullet-camera bullets
    engine::Ref<engine::GameObject> objectsToDisable{};  // the visible part; hidden once it damaged someone
    float alertRadiusOnEnemyHit = 8.0f;                  // m, enemies this near a body hit are alerted
    float alertRadiusOnEnvironmentHit = 10.0f;           // m, enemies this near the final impact are alerted
    bool alertNearbyEnemiesOnEnemyHit = true;

    // Spawns a copy of the template from the pool at a pose and returns its bullet. A copy without a
    // PooledBullet goes straight back to the pool (error logged) and nullptr is returned, as when the pool has
    // nothing to give. The pointer is for this call.
    static PooledBullet* SpawnFrom(Pooler& pool, std::string_view templateName, engine::Vector3 position,
                                   engine::Quaternion rotation);

    // Names the pool the bullet returns to and the impact spawner it reports to (either may be null). Call
    // before every LaunchPiercing.
    void Init(Pooler* pooler, IImpactSpawner* impactSpawner);

    // Resolves the whole shot from `origin` along `direction` (normalised here) with `baseDamage` (>= 0) and
    // starts the flight. The overrides replace maxDistance (m, > 0) and damageDecayFactor (0..1) for this shot.
    // Values that are not finite are refused with a logged error: the bullet then strikes nothing.
    void LaunchPiercing(engine::Vector3 origin, engine::Vector3 direction, float baseDamage,
                        std::optional<float> overrideMaxDistance = std::nullopt,
                        std::optional<float> overrideDamageDecayFactor = std::nullopt);

    // False when no character was struck; otherwise the first hit point where it is now (through the struck
    // collider's current pose), or where it was recorded when that collider is gone.
    bool TryGetFirstEnemyPoint(engine::Vector3& point) const;
    // The first struck transform and the hit point in its local space; false without one (or once it is gone).
    bool TryGetFirstEnemyTrackingTarget(engine::Transform*& hitTransform, engine::Vector3& localHitPoint) const;

    bool HasImpact() const { return _hasImpact; }
    // The stopping hit (meaningful when HasImpact) and its surface.
    const engine::RaycastHit& impactHit() const { return _hit; }
    SurfaceType impactSurface() const { return _surface; }
    // The speed reported to the bullet camera, m/s (does not move the bullet).
    float VisualSpeed() const { return _speed; }
    // Metres from the bullet to the live hit point while homing, otherwise to the end point.
    float RemainingToTarget() const;
    // Carries a camera and struck a character: the shot the bullet camera films.
    bool IsCameraShot() const { return _cameraShot; }
    // Metres flown since launch.
    float Travelled() const { return _travelled; }
    // Where the flight ends (the stopping hit, or maxDistance ahead).
    engine::Vector3 Target() const { return _target; }
    // The hits recorded at launch, in flight order, and how many have been applied.
    const std::vector<PendingEnemyHit>& PendingHits() const { return _enemyHits; }
    int AppliedHitCount() const { return _nextEnemyHitIndex; }

    // Speed factor of the bullet camera's phases, at least 0.01; Clear sets it back to 1.
    void SetPhaseSpeedMultiplier(float multiplier);
    void ClearPhaseSpeedMultiplier() { _phaseSpeedMultiplier = 1.0f; }
    // s of game time, at least 0.05.
    void SetMaxLife(float life);
    // m/s, at least 0.1.
    void SetVisualSpeed(float newSpeed);
    // Unfreezes the enemies this bullet froze, resets the shot and hands the bullet back to its pool (or
    // destroys it without one).
    void DespawnSelf();

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct LiveHit {
        engine::RaycastHit hit;
        engine::Vector3 point;
    };

    void ResetShotState();
    void WalkHits(float baseDamage, float decay);
    void FreezeEnemiesOnLine();
    void ReleaseFrozenEnemies();
    LiveHit MakeLiveHit(const PendingEnemyHit& pending) const;
    // False when the hit made the bullet leave its flight (returned, relaunched): the caller stops.
    bool ProcessEnemyHit(const PendingEnemyHit& pending, const LiveHit& live);
    void AlertEnemiesAroundPoint(engine::Vector3 center, float radius);
    void Arrive();
    bool StillFlying(unsigned serial) const { return serial == _shotSerial && isActiveAndEnabled(); }
    void ReportBadSetting(unsigned bit, std::string_view text);

    engine::Ref<Pooler> _pooler{};
    engine::Ref<IImpactSpawner> _impactSpawner{};
    float _speed = 120.0f;
    float _life = 0.0f;
    float _phaseSpeedMultiplier = 1.0f;
    engine::Vector3 _target{};
    bool _hasImpact = false;
    engine::RaycastHit _hit{};
    SurfaceType _surface = SurfaceType::Default;
    engine::Ref<IBlastable> _blastableHit{};
    bool _hasBlastableHit = false;
    // The capacities below are first sizes of growable containers, never limits: a 17th hit is kept.
    std::unordered_set<engine::InstanceId> _damagedThisShot;  // colliders recorded this shot
    std::vector<PendingEnemyHit> _enemyHits;                  // in flight order
    int _nextEnemyHitIndex = 0;
    engine::Vector3 _origin{};
    engine::Vector3 _dir = engine::Vector3::Forward();
    float _travelled = 0.0f;
    bool _hasFirstEnemy = false;
    engine::Ref<engine::Collider> _firstEnemyCollider{};
    engine::Ref<engine::Transform> _firstEnemyTransform{};
    engine::Vector3 _firstEnemyLocalPoint{};
    engine::Vector3 _firstEnemyWorldPoint{};
    std::vector<engine::Ref<IShotAwareEnemy>> _frozenEnemies;  // only those this bullet paused
    bool _cameraShot = false;
    bool _launched = false;
    unsigned _shotSerial = 0;                            // changes at every launch and return
    unsigned _reportedSettings = 0;                      // bad authored values already logged (one bit each)
    std::vector<engine::RaycastHit> _castHits;           // launch scratch, reused
    std::vector<engine::Ref<engine::Collider>> _nearby;  // alert scratch, reused
};

}  // namespace game
