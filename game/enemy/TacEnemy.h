#pragma once
// TacEnemy: the hub component on the root of every enemy. It owns the enemy's state machine and one object of
// each of its seven behaviour states, holds its shared configuration assets, and offers what the rest of the
// game calls on an enemy: movement on the navigation mesh, the animation parameters, raising and spreading
// the alarm, reserving cover and patrol points, weapon bursts, the reactions to damage, injury and death,
// pausing and riding in a van. The same type serves as the escaping prisoner (spawned to move to a point).
//
// Lifecycle: the states are built with the component; Awake fills the missing references and configs and
// corrects the alert asset; OnEnable subscribes the damage handlers to the health component's events (see
// BindHealth), OnDisable releases the held points and unsubscribes; Start picks the first state unless an
// alarm already chose one; Update runs the state machine and the periodic alarm spread unless the enemy is
// dead, paused or riding.
//
// Parts of the enemy that live in other modules plug in here rather than being looked up: the health
// component binds its three events (BindHealth), the weapon installs its calls (SetWeapon), and the ragdoll,
// the body fader, the encounter spawner and an escape sequence subscribe to the hook events below with
// themselves as owner. A missing subscriber is a skipped step, as a missing component is. The death sound
// goes through the scene's audio service.
//
// References to everything that can be destroyed are checked handles; the states are owned here.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/LayerMask.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/EnemyBodyPart.h"
#include "game/enemy/TacEnemyConfigs.h"
#include "game/enemy/TacEnemyMoveToPointState.h"  // the concrete state GetMoveToPointState returns
#include "game/enemy/TacEnemyStateMachine.h"
#include "game/enemy/TacEnemyTypes.h"

namespace engine {
class Animator;
class Collider;
class Component;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class LevelContext;
class ITacEnemyState;
class TacCoverPoint;
class TacEnemyAlertState;
class TacEnemyCombatState;
class TacEnemyIdleState;
class TacEnemyInjuredRecoverState;
class TacEnemyPatrolState;
class TacPatrolPoint;
class TacTakeCoverState;

class TacEnemy final : public engine::Behaviour, public IShotAwareEnemy {
public:
    // The health component's events, as this controller subscribes to them: body part, final damage, hit
    // point (world), bullet direction (unit), distance to the shooter (m), the rigid body of the hit segment.
    using DamagedEvent =
        engine::Event<EnemyBodyPart, float, engine::Vector3, engine::Vector3, float, engine::Ref<engine::Rigidbody>>;
    using InjuredEvent = engine::Event<EnemyBodyPart, engine::Vector3>;
    using DiedEvent = engine::Event<>;

    TacEnemy();
    ~TacEnemy() override;

    // ---- authored fields ----
    engine::Ref<engine::Transform> playerTarget;  // what the enemy turns and fires at; set by the spawner
    float combatHideDuration = 2.5f;              // s of a hiding phase in combat
    float combatExposeDuration = 2.2f;            // s, minimum length of an attacking phase
    std::shared_ptr<TacEnemyInjuredConfig> injuredConfig;
    std::shared_ptr<TacEnemyPatrolConfig> patrolConfig;
    std::vector<engine::Ref<TacPatrolPoint>> patrolPoints;  // route; set by the spawner
    std::shared_ptr<TacEnemyAlertConfig> alertConfig;
    std::shared_ptr<TacEnemyCoverConfig> coverConfig;
    std::vector<engine::Ref<TacCoverPoint>> coverPoints;  // candidate covers; set by the spawner
    std::shared_ptr<TacEnemyRollConfig> rollConfig;
    engine::Ref<LevelContext> gameplayHandler;  // the level's context: LevelContext::Instance when created, if any
    // The level's context: the handed one, else the current one (null outside a level).
    LevelContext* Context() const;
    engine::Ref<engine::Animator> enemyAnimator;     // taken from this object when unassigned
    engine::Ref<engine::NavMeshAgent> navMeshAgent;  // taken from this object when unassigned
    bool showGizmos = false;
    float hitEffectDelay = 0.3f;  // s of the boss hit reaction; read once, on the first frame
    // MovingToCover while running to a cover (InCover for the step of arriving), otherwise None.
    CoverStatus CurrentCoverStatus = CoverStatus::None;

    // ---- hooks for the enemy's parts in other modules (subscribe with yourself as owner) ----
    engine::Event<const TacEnemyDeathInfo&> onRagdollRequested;  // death: the ragdoll's EnableRagdoll
    engine::Event<> onFadeRequested;                             // 4 s after death: the fader's FadeOutAndDisable
    engine::Event<TacEnemy&> onMassAlertRequested;               // damage or a near impact: the spawner's mass alert
    engine::Event<TacEnemy&> onPlayerFiredHook;  // double-kill set-up hit once: the escape's OnPlayerFired

    // The health component calls this (from its Awake) with its three events; the enemy subscribes its
    // handlers while it is enabled, before any later subscriber such as the spawner. `health` is the
    // component that owns the events: they are touched only while it lives.
    void BindHealth(engine::Component& health, DamagedEvent& onDamaged, InjuredEvent& onInjured, DiedEvent& onDied);
    engine::Component* Health() const;
    // The weapon calls this (from its Awake); `owner` is the weapon component: the link is dropped with it.
    void SetWeapon(engine::OwnerRef owner, TacEnemyWeaponLink link);
    bool HasWeapon() const { return _weaponOwner.bound() && _weaponOwner.IsAlive(); }

    // ---- configuration read through the enemy ----
    bool CanRollWhileSwitching() const { return rollConfig->canRollWhileSwitching; }
    float RollChance() const { return rollConfig->rollChance; }
    float RollDuration() const { return rollConfig->rollDuration; }
    float RollTriggerProgress() const { return rollConfig->rollTriggerProgress; }
    float PatrolSpeed() const { return patrolConfig->patrolSpeed; }
    float PatrolRotationSpeed() const { return patrolConfig->patrolRotationSpeed; }
    float PointReachedDistance() const { return patrolConfig->pointReachedDistance; }
    float PatrolWaitTime() const { return patrolConfig->patrolWaitTime; }
    float AlertDuration() const { return alertConfig->alertDuration; }
    float CoverMoveSpeed() const { return coverConfig->coverMoveSpeed; }
    float CoverRotationSpeed() const { return coverConfig->coverRotationSpeed; }
    float CoverReachedDistance() const { return coverConfig->coverReachedDistance; }
    bool CanSwitchCover() const { return coverConfig->canSwitchCover; }
    float CoverSwitchInterval() const { return coverConfig->coverSwitchInterval; }
    float KnockDownDuration() const { return injuredConfig->knockDownDuration; }
    float StandUpDuration() const { return injuredConfig->standUpDuration; }
    float InjuredCoverSpeed() const { return coverConfig->coverMoveSpeed * injuredConfig->injuredCoverSpeedMultiplier; }
    float CombatHideDuration() const { return combatHideDuration; }
    float CombatExposeDuration() const { return combatExposeDuration; }

    // ---- plain reads ----
    bool IsPaused() const override { return _pauseOwners != 0; }
    bool IsPausedBy(PauseOwner owner) const { return (_pauseOwners & static_cast<std::uint8_t>(owner)) != 0; }
    bool IsInVehicleMode() const { return _isInVehicleMode; }
    engine::Transform* PlayerTarget() const;
    engine::Animator* EnemyAnimator() const;
    engine::NavMeshAgent* NavMeshAgentComponent() const;
    TacEnemyStateMachine& StateMachine() { return _stateMachine; }
    const TacEnemyStateMachine& StateMachine() const { return _stateMachine; }
    const std::vector<engine::Ref<TacPatrolPoint>>& PatrolPoints() const { return patrolPoints; }
    const std::vector<engine::Ref<TacCoverPoint>>& CoverPoints() const { return coverPoints; }
    bool IsDead() const { return _isDead; }
    bool IsInjured() const { return _isInjured; }
    bool HasLegInjury() const { return _hasLegInjury; }
    bool HasBeenAlertedOnce() const { return _hasBeenAlertedOnce; }
    EnemyHitReactionDirection LastHitReactionDirection() const { return _lastHitReactionDirection; }
    bool IsDoubleKillOriented() const { return _isDoubleKillOriented; }
    bool MadeNPCRunningOnce() const { return _madeNPCRunningOnce; }
    void SetMadeNPCRunningOnce(bool value) { _madeNPCRunningOnce = value; }
    bool InHitEffect() const { return _inHitEffect; }
    bool SpawnStateInitialized() const { return _spawnStateInitialized; }
    bool SpawnedToMoveToPoint() const { return _spawnMoveToPointOnStart; }
    EnemyBodyPart LastDamagedBodyPart() const { return _death.bodyPart; }
    engine::Vector3 LastDamageForceDirection() const { return _death.bulletDirection; }
    float LastHitDistance() const { return _death.distanceToShooter; }
    engine::Vector3 LastHitPoint() const { return _death.hitPoint; }
    TacCoverPoint* OccupiedCoverPoint() const;
    TacPatrolPoint* OccupiedPatrolPoint() const;
    bool AttackNextCover() const { return _attackNextCover; }
    // The enemy's alert layer mask, resolved from the alert asset's layer names when created.
    engine::LayerMask EnemyMask() const { return _enemyMask; }

    // ---- states ----
    ITacEnemyState* GetIdleState() const;
    ITacEnemyState* GetPatrolState() const;
    ITacEnemyState* GetAlertState() const;
    ITacEnemyState* GetTakeCoverState() const;
    ITacEnemyState* GetCombatState() const;
    ITacEnemyState* GetInjuredRecoverState() const;
    TacEnemyMoveToPointState* GetMoveToPointState() const { return _moveToPointState.get(); }
    // The alert state is current.
    bool IsAlerted() const;

    // ---- spawn set-up (after creation, before the first frame) ----
    // Records the start options; with startPaused, pauses at once on the spawner's behalf.
    void InitializeSpawnState(bool alertedOnSpawn, bool startPaused, bool moveToPointOnSpawn);
    void SetCoverPoints(std::vector<engine::Ref<TacCoverPoint>> points) { coverPoints = std::move(points); }
    void SetPatrolPoints(std::vector<engine::Ref<TacPatrolPoint>> points) { patrolPoints = std::move(points); }
    void SetPlayerTarget(engine::Ref<engine::Transform> target) { playerTarget = target; }
    void SetDoubleKillOriented() { _isDoubleKillOriented = true; }

    // ---- alarm ----
    // Raises the alarm on this enemy at most once in its life (ignored when dead, injured, already alerted,
    // in the alert state or spawned to move to a point), enters the alert state and spreads it.
    void TriggerAlertState();
    void ForceAlertState() { TriggerAlertState(); }
    // A bullet struck at `worldPoint`: within alertRadius (m) the alarm is raised, then the mass alert.
    void TriggerAlertFromWorldPoint(engine::Vector3 worldPoint) override;
    // Alerts the distinct enemies (up to alertBufferSize) within alertSpreadRadius, nearest first.
    void SpreadAlertToNearbyEnemies();

    // ---- damage (the health component's events) ----
    void HandleDamaged(EnemyBodyPart bodyPart, float damage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                       float distanceToShooter, engine::Ref<engine::Rigidbody> hitBodyPart);
    void OnInjured(EnemyBodyPart bodyPart, engine::Vector3 hitPoint);
    void OnDeath();
    // Hips, arms and legs (2 to 10).
    static bool IsInjuryBodyPart(EnemyBodyPart bodyPart);
    // The knock-down direction of a hit at `hitPoint` (world) in this enemy's frame.
    EnemyHitReactionDirection HitReactionDirectionFrom(engine::Vector3 hitPoint) const;
    // A boss was hit: plays the hit reaction unless it is already playing.
    void HandleHitReaction();
    // Starts the 4 s wait after which the body fades (the health component calls it at death).
    void FadeBody();
    // Starts the escape of a friendly character once, for an enemy of a double-kill set-up.
    void RunDoubleKillHook();

    // ---- animation ----
    void SetAnimationState(EnemyAnimationState state);
    void SetCombatAnimation(bool inCover, bool isAiming);
    void TriggerKnockDownAnimation();
    void TriggerStandUpAnimation();
    // Blends layer `layerIndex` to `layerWeight` (0 or 1) over `duration` s of game time, replacing a running
    // blend (which leaves the weight where it was); duration <= 0 sets it at once.
    void ChangeLayerWeight(int layerIndex, int layerWeight, float duration);

    // ---- movement (no-ops without an enabled agent) ----
    // Refused while riding. Speed in m/s.
    void MoveTo(engine::Vector3 destination, float speed);
    void StopMoving();
    // True without an agent; false while it is disabled or computing; otherwise the remaining distance is
    // within its stopping distance plus `extraStoppingDistance` (m).
    bool HasReachedDestination(float extraStoppingDistance) const;

    // ---- cover and patrol points ----
    bool HasValidPatrolPoints() const;
    bool TryOccupyPatrolPoint(TacPatrolPoint* point);
    void ReleaseOwnedPatrolPoint();
    bool HasValidCoverPoints();
    // Where an enemy goes once a reaction (an alert, a knock-down) is over: to cover when it has a free,
    // reachable one, else on patrol when it has patrol points, else idle.
    ITacEnemyState* StateAfterReaction();
    bool HasAlternativeCoverPointAvailable();
    // A complete navigation path leads from the agent to the point (false without an agent).
    bool IsCoverPointReachable(const TacCoverPoint* point);
    bool TryOccupyCoverPoint(TacCoverPoint* point);
    void ReleaseOwnedCoverPoint();
    void ReleaseAllOwnedPoints();
    // A uniformly random index among assigned, unoccupied covers (reachability not checked), or -1.
    int GetRandomAvailableCoverIndex();
    // The same among covers a complete path reaches: how an escaping prisoner picks its target.
    int GetRandomReachableCoverIndex();
    TacCoverPoint* GetFirstAvailableCoverPoint() const;

    // ---- combat ----
    bool ShouldAttackAtCurrentCover() const { return _attackNextCover; }
    void AdvanceCombatPattern() { _attackNextCover = !_attackNextCover; }
    void FireWeaponBurst();
    void StopWeaponFire();
    bool IsWeaponBusy() const;

    // ---- pause and vehicle ----
    // The bullet camera's hold (the shot-aware interface the player's bullet uses).
    void SetPaused(bool paused) override { SetPaused(paused, PauseOwner::BulletCamera); }
    // Takes or releases `owner`'s hold; while any hold remains the enemy is frozen: no state updates, the
    // animation stopped, the agent stopped, the weapon stopped when frozen. Releasing the Vehicle hold also
    // ends the Spawner's start hold. A dead enemy's animation and agent are left alone.
    void SetPaused(bool paused, PauseOwner owner);
    // Boards: frozen, agent off, attached to `anchor` (the seat) at its origin. Ignored when dead.
    void EnterVehicleMode(engine::Transform* anchor);
    // Leaves the seat for the parent it had before, keeping the world pose; still frozen.
    void ExitVehicleMode();
    void SetVehicleExitPose(engine::Vector3 worldPosition, engine::Quaternion worldRotation);
    // Leaves the van, lands on the mesh point nearest `desiredPosition` within `sampleRadius` m, turns the
    // agent on and releases the ride's hold. False (and still frozen, off the mesh) when dead or when no mesh
    // point is near (logged).
    bool PlaceOnNavMeshAndEnable(engine::Vector3 desiredPosition, float sampleRadius);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SubscribeHealth();
    void UnsubscribeHealth();
    void ChooseStartState();
    void EnterRestingState();
    void PeriodicAlertSpread();
    // True when the transform is this enemy's or below one of the first `listed` neighbours found.
    bool BelongsToKnownEnemy(const engine::Transform& colliderTransform, std::size_t listed) const;
    void ApplyPause(bool pausing);
    void RequestMassAlert();
    void ShowFirstKillHint();
    bool IsCoverFreeAndReachable(const TacCoverPoint* point);
    engine::Routine LayerWeightRoutine(int layerIndex, float targetWeight, float duration);
    engine::Routine HitEffectRoutine();
    engine::Routine WaitForFading();

    TacEnemyStateMachine _stateMachine;
    std::unique_ptr<TacEnemyIdleState> _idleState;
    std::unique_ptr<TacEnemyPatrolState> _patrolState;
    std::unique_ptr<TacEnemyAlertState> _alertState;
    std::unique_ptr<TacTakeCoverState> _takeCoverState;
    std::unique_ptr<TacEnemyInjuredRecoverState> _injuredRecoverState;
    std::unique_ptr<TacEnemyCombatState> _combatState;
    std::unique_ptr<TacEnemyMoveToPointState> _moveToPointState;

    // Health binding.
    engine::Ref<engine::Component> _health;
    DamagedEvent* _onDamaged = nullptr;
    InjuredEvent* _onInjured = nullptr;
    DiedEvent* _onDied = nullptr;
    engine::SubscriptionToken _damagedToken, _injuredToken, _diedToken;

    // Weapon link.
    engine::OwnerRef _weaponOwner;
    TacEnemyWeaponLink _weapon;

    // Alarm search: distinct neighbours (alertBufferSize slots) and the collider scratch they come from.
    std::vector<engine::Ref<TacEnemy>> _alertResults;
    std::vector<const engine::Transform*> _alertRoots;  // their transforms, during one search only
    std::vector<engine::Ref<engine::Collider>> _overlapScratch;
    engine::LayerMask _enemyMask;
    float _alertSpreadTimer = 0.0f;
    float _alertSpreadMoveThresholdSqr = 0.0f;
    engine::Vector3 _lastAlertSpreadCheckPosition;

    // Scratch of the point searches.
    std::vector<int> _candidateIndices;
    engine::NavMeshPath _pathScratch;

    // Movement: the target of the path being followed, so a repeated MoveTo does not recompute it.
    engine::Vector3 _moveTarget;
    bool _hasMoveTarget = false;

    bool _isInVehicleMode = false;
    engine::Ref<engine::Transform> _vehicleAnchor;
    engine::Ref<engine::Transform> _cachedParentBeforeVehicleMode;

    bool _isDead = false;
    bool _isInjured = false;
    bool _hasBeenAlertedOnce = false;
    bool _hasLegInjury = false;
    std::uint8_t _pauseOwners = 0;
    bool _attackNextCover = false;
    bool _spawnStateInitialized = false;
    bool _spawnAlertedOnStart = false;
    bool _spawnMoveToPointOnStart = false;
    bool _isDoubleKillOriented = false;
    bool _madeNPCRunningOnce = false;
    bool _inHitEffect = false;

    TacEnemyDeathInfo _death;  // the last hit, handed to the ragdoll at death
    EnemyHitReactionDirection _lastHitReactionDirection = EnemyHitReactionDirection::Forward;
    engine::Ref<TacCoverPoint> _occupiedCoverPoint;
    engine::Ref<TacPatrolPoint> _occupiedPatrolPoint;
    engine::RoutineHandle _layerWeightRoutine;
    std::optional<float> _hitEffectWait;  // s, fixed on the first frame
};

}  // namespace game
