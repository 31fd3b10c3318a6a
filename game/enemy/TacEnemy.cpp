// TacEnemy: creation, the health binding, the first frame, the per-frame update, the alarm and the reactions
// to damage, injury and death. Movement, points, combat, pause and vehicle are in TacEnemyMotion.cpp; the
// animation parameters and the layer blend in TacEnemyAnimation.cpp.

#include "game/enemy/TacEnemy.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/context/LevelContext.h"
#include "game/enemy/EnemyAudioController.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemyAlertState.h"
#include "game/enemy/TacEnemyCombatState.h"
#include "game/enemy/TacEnemyIdleState.h"
#include "game/enemy/TacEnemyInjuredRecoverState.h"
#include "game/enemy/TacEnemyMoveToPointState.h"
#include "game/enemy/TacEnemyPatrolState.h"
#include "game/enemy/TacPatrolPoint.h"
#include "game/enemy/TacTakeCoverState.h"

namespace game {

namespace {

constexpr float kMinimumSpreadStep = 0.05f;  // s and m: the floor of the spread interval and move threshold
constexpr float kFadeDelaySeconds = 4.0f;    // game time from death to the body fade

// Each enemy without a config gets its own new default object, so later corrections to it touch no
// other enemy. The rest of the class uses the configs without a null check and relies on this.
template <class Config>
void FillMissing(std::shared_ptr<Config>& config, const char* what, const std::string& objectName) {
    if (config) return;
    engine::Log::Warning(objectName + ": TacEnemy " + what + " config is missing; using the defaults.");
    config = std::make_shared<Config>();
}

// Without a running engine there is no random source, and the lower bound is returned.
float RandomRange(float min, float max) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->random().Range(min, max) : min;
}

}  // namespace

// The states receive a reference to an enemy that is still under construction, so their
// constructors should keep it and not call into it.
TacEnemy::TacEnemy()
    : _idleState(std::make_unique<TacEnemyIdleState>(*this)),
      _patrolState(std::make_unique<TacEnemyPatrolState>(*this)),
      _alertState(std::make_unique<TacEnemyAlertState>(*this)),
      _takeCoverState(std::make_unique<TacTakeCoverState>(*this)),
      _injuredRecoverState(std::make_unique<TacEnemyInjuredRecoverState>(*this)),
      _combatState(std::make_unique<TacEnemyCombatState>(*this)),
      _moveToPointState(std::make_unique<TacEnemyMoveToPointState>(*this)) {}

TacEnemy::~TacEnemy() = default;

// ---- bindings -------------------------------------------------------------------------------------------

void TacEnemy::BindHealth(engine::Component& health, DamagedEvent& onDamaged, InjuredEvent& onInjured,
                          DiedEvent& onDied) {
    // Any old subscription is removed while the old event pointers are still stored; after the
    // assignments below the tokens would be handed to the wrong events.
    UnsubscribeHealth();
    _health = engine::Ref<engine::Component>(&health);
    // Raw pointers, followed only while _health still resolves, so the events must live as long as
    // the bound component.
    _onDamaged = &onDamaged;
    _onInjured = &onInjured;
    _onDied = &onDied;
    // A disabled enemy only stores the binding; OnEnable subscribes later.
    if (isActiveAndEnabled()) SubscribeHealth();
}

engine::Component* TacEnemy::Health() const {
    return _health.Get();
}

void TacEnemy::SubscribeHealth() {
    // The damage token stands for all three subscriptions. BindHealth and OnEnable both come here,
    // and the check keeps a hit from being handled twice.
    if (!_health || _damagedToken) return;
    const engine::OwnerRef owner(this);
    _damagedToken = _onDamaged->Subscribe(
        owner,
        [this](EnemyBodyPart part, float damage, engine::Vector3 point, engine::Vector3 direction, float distance,
               engine::Ref<engine::Rigidbody> body) { HandleDamaged(part, damage, point, direction, distance, body); });
    _injuredToken =
        _onInjured->Subscribe(owner, [this](EnemyBodyPart part, engine::Vector3 point) { OnInjured(part, point); });
    _diedToken = _onDied->Subscribe(owner, [this] { OnDeath(); });
}

void TacEnemy::UnsubscribeHealth() {
    // When the health component is gone its events are not touched; only the tokens are cleared,
    // which lets a later SubscribeHealth work again.
    if (_health) {
        if (_damagedToken) _onDamaged->Unsubscribe(_damagedToken);
        if (_injuredToken) _onInjured->Unsubscribe(_injuredToken);
        if (_diedToken) _onDied->Unsubscribe(_diedToken);
    }
    _damagedToken = {};
    _injuredToken = {};
    _diedToken = {};
}

void TacEnemy::SetWeapon(engine::OwnerRef owner, TacEnemyWeaponLink link) {
    _weaponOwner = owner;
    _weapon = std::move(link);
}

// ---- reads ------------------------------------------------------------------------------------------------

engine::Transform* TacEnemy::PlayerTarget() const {
    return playerTarget.Get();
}
engine::Animator* TacEnemy::EnemyAnimator() const {
    return enemyAnimator.Get();
}
engine::NavMeshAgent* TacEnemy::NavMeshAgentComponent() const {
    return navMeshAgent.Get();
}
TacCoverPoint* TacEnemy::OccupiedCoverPoint() const {
    return _occupiedCoverPoint.Get();
}
TacPatrolPoint* TacEnemy::OccupiedPatrolPoint() const {
    return _occupiedPatrolPoint.Get();
}

ITacEnemyState* TacEnemy::GetIdleState() const {
    return _idleState.get();
}
ITacEnemyState* TacEnemy::GetPatrolState() const {
    return _patrolState.get();
}
ITacEnemyState* TacEnemy::GetAlertState() const {
    return _alertState.get();
}
ITacEnemyState* TacEnemy::GetTakeCoverState() const {
    return _takeCoverState.get();
}
ITacEnemyState* TacEnemy::GetCombatState() const {
    return _combatState.get();
}
ITacEnemyState* TacEnemy::GetInjuredRecoverState() const {
    return _injuredRecoverState.get();
}
// True only while the alert state is current. An enemy that has gone on to another state reads
// false, which is why TriggerAlertState also tests _hasBeenAlertedOnce.
bool TacEnemy::IsAlerted() const {
    return _stateMachine.CurrentState() == _alertState.get();
}

// ---- lifecycle --------------------------------------------------------------------------------------------

void TacEnemy::Awake() {
    // Components set by the author win; the enemy's own object is searched only for missing ones.
    if (!enemyAnimator) enemyAnimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!navMeshAgent) navMeshAgent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());

    const std::string& objectName = name();
    // Must come before the corrections below, which dereference the alert config.
    FillMissing(alertConfig, "alert", objectName);
    FillMissing(coverConfig, "cover", objectName);
    FillMissing(injuredConfig, "injured", objectName);
    FillMissing(patrolConfig, "patrol", objectName);
    FillMissing(rollConfig, "roll", objectName);

    // Corrected in the shared asset, so every enemy that uses it sees the same values.
    TacEnemyAlertConfig& alert = *alertConfig;
    if (alert.alertBufferSize <= 0) alert.alertBufferSize = 1;
    if (alert.alertSpreadCheckInterval < kMinimumSpreadStep) alert.alertSpreadCheckInterval = kMinimumSpreadStep;
    if (alert.alertSpreadMoveThreshold < kMinimumSpreadStep) alert.alertSpreadMoveThreshold = kMinimumSpreadStep;
    // The list is sized once and its size is the limit of neighbours per search, which is why the
    // size is raised to at least 1 above.
    _alertResults.assign(static_cast<std::size_t>(alert.alertBufferSize), engine::Ref<TacEnemy>());
    _alertRoots.assign(_alertResults.size(), nullptr);
    // Room for about four colliders per neighbour, 32 for a buffer of 8; a starting capacity, not
    // a limit.
    _overlapScratch.reserve(static_cast<std::size_t>(alert.alertBufferSize) * 4);
    // Squared once here so that the periodic check can compare squared distances without a root.
    _alertSpreadMoveThresholdSqr = alert.alertSpreadMoveThreshold * alert.alertSpreadMoveThreshold;
    _enemyMask = engine::LayerMask::Nothing();
    // Layers are given by name and joined into one mask. An unknown name is logged and skipped; if
    // none is known the mask stays empty and the search has no layer to look in.
    for (const std::string& layerName : alert.enemyMask) {
        const int layer = engine::LayerMask::NameToLayer(layerName);
        if (layer < 0) {
            engine::Log::Error(objectName + ": TacEnemy alert enemyMask names an unknown layer '" + layerName + "'.");
            continue;
        }
        _enemyMask = engine::LayerMask(_enemyMask.value | engine::LayerMask::FromLayer(layer).value);
    }

    // A live level context replaces whatever handler was set by the author.
    if (LevelContext::Instance) gameplayHandler = LevelContext::Instance;
}

LevelContext* TacEnemy::Context() const {
    if (LevelContext* context = gameplayHandler.Get()) return context;
    return LevelContext::Instance.Get();
}

void TacEnemy::OnEnable() {
    SubscribeHealth();
}

void TacEnemy::OnDisable() {
    // Gives the reserved cover and patrol points back, since the other enemies of the layout share
    // them.
    ReleaseAllOwnedPoints();
    UnsubscribeHealth();
}

void TacEnemy::Start() {
    // The delay is captured once; later changes to hitEffectDelay do not alter the hit effect of
    // this enemy.
    _hitEffectWait = hitEffectDelay;
    // An alarm (or an injury) that reached the enemy before its first frame has already chosen its state.
    if (_stateMachine.CurrentState() == nullptr) ChooseStartState();
    _lastAlertSpreadCheckPosition = transform().position();
    // A random first wait spreads the periodic searches of enemies that start together over
    // different frames.
    _alertSpreadTimer = RandomRange(0.0f, alertConfig->alertSpreadCheckInterval);
}

void TacEnemy::EnterRestingState() {
    _stateMachine.ChangeState(patrolConfig->startWithPatrol ? GetPatrolState() : GetIdleState());
}

// Picks the first state in a fixed priority: an enemy without spawn settings rests, a move to a
// cover point comes before a spawn alert, and each failed choice falls to the next. Start calls it
// only when nothing has set a state yet.
void TacEnemy::ChooseStartState() {
    if (!_spawnStateInitialized) {
        EnterRestingState();
        return;
    }
    if (_spawnMoveToPointOnStart) {
        const int index = GetRandomReachableCoverIndex();
        TacCoverPoint* point = index >= 0 ? coverPoints[static_cast<std::size_t>(index)].Get() : nullptr;
        // Being reachable is not enough: the point may be gone or taken by another enemy, so it
        // has to be reserved before the enemy is sent there.
        if (point != nullptr && TryOccupyCoverPoint(point)) {
            // The target is set before the state change, so it is known by the time the state is
            // entered.
            _moveToPointState->SetTargetPoint(point);
            _stateMachine.ChangeState(_moveToPointState.get());
        } else if (_spawnAlertedOnStart) {
            _stateMachine.ChangeState(GetAlertState());  // no alarm raised, nothing spread
        } else {
            EnterRestingState();
        }
        return;
    }
    if (_spawnAlertedOnStart) {
        ForceAlertState();
        return;
    }
    EnterRestingState();
}

void TacEnemy::Update() {
    // Dead, paused and seated enemies skip both the state and the spread timer, so the timer
    // continues where it stopped.
    if (_isDead || IsPaused() || _isInVehicleMode) return;
    _stateMachine.Update();
    PeriodicAlertSpread();
}

void TacEnemy::InitializeSpawnState(bool alertedOnSpawn, bool startPaused, bool moveToPointOnSpawn) {
    // Only records the wishes; ChooseStartState reads them from Start, so this has to be called
    // before the first frame to have an effect. The pause takes effect at once, under the Spawner
    // owner, while the van lifts the pause held by Vehicle.
    _spawnAlertedOnStart = alertedOnSpawn;
    _spawnMoveToPointOnStart = moveToPointOnSpawn;
    _spawnStateInitialized = true;
    if (startPaused) SetPaused(true, PauseOwner::Spawner);
}

// ---- alarm ------------------------------------------------------------------------------------------------

void TacEnemy::TriggerAlertState() {
    // Raises the alarm once in an enemy's life. Dead or injured enemies, and those sent to a point
    // on spawn, do not take part.
    if (_isDead || _isInjured || _hasBeenAlertedOnce || IsAlerted() || _spawnMoveToPointOnStart) return;
    // Set before the state change and the spread, because a neighbour alerted below may spread
    // back to this enemy; the nested call then ends at the guard above.
    _hasBeenAlertedOnce = true;
    // With the position taken now and the timer at zero, the next periodic check comes on the next
    // update but sees no movement, so the spread is not repeated right away.
    _lastAlertSpreadCheckPosition = transform().position();
    _alertSpreadTimer = 0.0f;
    _stateMachine.ChangeState(GetAlertState());
    if (alertConfig->canSpreadAlert) SpreadAlertToNearbyEnemies();
}

// Works in two passes: first collect distinct neighbours, then alert them. With a buffer of 2 and
// colliders from A, A, B and C in that order, A is listed, its second collider is skipped, B is
// listed, and the loop stops before C.
void TacEnemy::SpreadAlertToNearbyEnemies() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr || _alertResults.empty()) return;
    // Colliders come nearest first; an enemy has several (its capsule, its hit zones), so the buffer is
    // filled with distinct enemies other than this one, and its capacity counts neighbours, not colliders.
    world->OverlapSphere(transform().position(), alertConfig->alertSpreadRadius, _overlapScratch, _enemyMask,
                         engine::QueryTriggerInteraction::Ignore);
    std::size_t found = 0;
    for (const engine::Ref<engine::Collider>& collider : _overlapScratch) {
        if (found == _alertResults.size()) break;
        const engine::Collider* c = collider.Get();
        if (c == nullptr || BelongsToKnownEnemy(c->transform(), found)) continue;
        TacEnemy* other = c->GetComponentInParent<TacEnemy>();
        if (other == nullptr || other == this) continue;
        _alertResults[found] = engine::Ref<TacEnemy>(other);
        // Raw pointers that serve only this collecting pass; entries at or beyond `found` are left
        // over from earlier searches.
        _alertRoots[found] = &other->transform();
        ++found;
    }
    // Drops the collider handles but keeps the capacity for the next search.
    _overlapScratch.clear();
    // Alerting a neighbour spreads again from there (each enemy is alerted once, so it ends).
    for (std::size_t i = 0; i < found; ++i) {
        // Read through the checked handle, since alerting one neighbour can set off reactions that
        // remove another.
        if (TacEnemy* other = _alertResults[i].Get()) other->ForceAlertState();
        _alertResults[i].Reset();
    }
}

bool TacEnemy::BelongsToKnownEnemy(const engine::Transform& colliderTransform, std::size_t listed) const {
    // A pointer walk up the hierarchy against this enemy and those already listed: most colliders of a
    // search belong to one of them, and this spares the component lookup for each of their hit zones.
    const engine::Transform* self = &transform();
    for (const engine::Transform* t = &colliderTransform; t != nullptr; t = t->parent()) {
        // This enemy counts as known, so its own capsule and hit zones are dropped here without a
        // component lookup.
        if (t == self) return true;
        for (std::size_t i = 0; i < listed; ++i)
            if (_alertRoots[i] == t) return true;
    }
    return false;
}

// Carries the alarm to enemies met on the way: once per interval it searches again, but only when
// this enemy has moved far enough.
void TacEnemy::PeriodicAlertSpread() {
    if (!alertConfig->canSpreadAlert || !_hasBeenAlertedOnce) return;
    _alertSpreadTimer -= engine::Time::deltaTime();
    if (_alertSpreadTimer > 0.0f) return;
    _alertSpreadTimer = alertConfig->alertSpreadCheckInterval;
    const engine::Vector3 position = transform().position();
    if ((position - _lastAlertSpreadCheckPosition).SqrMagnitude() < _alertSpreadMoveThresholdSqr) return;
    // Updated only when a spread is made, so slow movement adds up. With a threshold of 1 m and
    // 0.4 m per interval, the checks see 0.4, 0.8 and 1.2, and the third one spreads.
    _lastAlertSpreadCheckPosition = position;
    SpreadAlertToNearbyEnemies();
}

void TacEnemy::TriggerAlertFromWorldPoint(engine::Vector3 worldPoint) {
    if (_isDead || _isInjured) return;
    if (engine::Vector3::Distance(transform().position(), worldPoint) > alertConfig->alertRadius) return;
    TriggerAlertState();
    // Requested for every point within the radius, also when this enemy was alerted before and
    // TriggerAlertState returned at once.
    RequestMassAlert();
}

void TacEnemy::RequestMassAlert() {
    onMassAlertRequested.Invoke(*this);
}

// ---- damage -----------------------------------------------------------------------------------------------

void TacEnemy::HandleDamaged(EnemyBodyPart bodyPart, float damage, engine::Vector3 hitPoint,
                             engine::Vector3 bulletDirection, float distanceToShooter,
                             engine::Ref<engine::Rigidbody> hitBodyPart) {
    static_cast<void>(damage);  // the health keeps the numbers; the enemy reacts to the hit
    // Overwritten by each hit, so at death the record describes the last one; OnDeath passes it on
    // with the ragdoll request.
    _death.bodyPart = bodyPart;
    _death.bulletDirection = bulletDirection;
    _death.distanceToShooter = distanceToShooter;
    _death.hitBodyPart = hitBodyPart;
    _death.hitPoint = hitPoint;
    // Runs before the health decides death, so a killing shot alerts the enemy (and everyone) first.
    if (!_isDead && !_isInjured && !_spawnMoveToPointOnStart) {
        TriggerAlertState();
        RequestMassAlert();
    }
    // Outside the condition, so it also runs for hits on an injured enemy or one still bound for
    // its spawn point.
    RunDoubleKillHook();
}

// Damage, injury and death all call this; whichever comes first invokes the hook, and the flag
// silences the others.
void TacEnemy::RunDoubleKillHook() {
    if (!_isDoubleKillOriented || _madeNPCRunningOnce) return;
    _madeNPCRunningOnce = true;
    onPlayerFiredHook.Invoke(*this);
}

bool TacEnemy::IsInjuryBodyPart(EnemyBodyPart bodyPart) {
    const int value = static_cast<int>(bodyPart);
    // A range test on the numeric order of EnemyBodyPart: every value from Hips to RightLowerLeg
    // counts. Adding or moving enum values inside that span changes which hits injure.
    return value >= static_cast<int>(EnemyBodyPart::Hips) && value <= static_cast<int>(EnemyBodyPart::RightLowerLeg);
}

EnemyHitReactionDirection TacEnemy::HitReactionDirectionFrom(engine::Vector3 hitPoint) const {
    engine::Vector3 toHit = hitPoint - transform().position();
    // A hit right at the enemy's origin has no direction; zero is used, and the tests below then
    // give Backward.
    toHit = toHit.Magnitude() < 0.00001f ? engine::Vector3::Zero() : toHit.Normalized();
    const engine::Vector3 local = transform().InverseTransformDirection(toHit);
    // The larger horizontal axis decides and height plays no part. A local direction of (0.8, 0,
    // 0.6) gives Right, (0.6, 0, -0.8) gives Backward, and a tie goes to the forward axis.
    if (std::fabs(local.x) > std::fabs(local.z))
        return local.x > 0.0f ? EnemyHitReactionDirection::Right : EnemyHitReactionDirection::Left;
    return local.z > 0.0f ? EnemyHitReactionDirection::Forward : EnemyHitReactionDirection::Backward;
}

void TacEnemy::OnInjured(EnemyBodyPart bodyPart, engine::Vector3 hitPoint) {
    // Only the first injury counts; later ones neither restart the recovery nor change the stored
    // direction.
    if (_isDead || !IsInjuryBodyPart(bodyPart) || _isInjured) return;
    RunDoubleKillHook();
    // Direction and flags are stored before the state change, so the recover state finds them when
    // it is entered.
    _lastHitReactionDirection = HitReactionDirectionFrom(hitPoint);
    _isInjured = true;
    _hasLegInjury = true;  // any injury, arms included, makes every later run a limp
    _stateMachine.ChangeState(GetInjuredRecoverState());
}

void TacEnemy::OnDeath() {
    if (_isDead) return;
    // Set first, so the calls below already see a dead enemy and a repeated death event returns
    // above. No state change is requested here; Update stops running the current state because of
    // this flag.
    _isDead = true;
    RunDoubleKillHook();
    ReleaseAllOwnedPoints();
    if (EnemyAudioController* audio = gameObject().GetComponent<EnemyAudioController>()) audio->OnDeath();
    StopWeaponFire();
    StopMoving();
    if (engine::NavMeshAgent* agent = navMeshAgent.Get(); agent != nullptr && agent->enabled())
        agent->SetEnabled(false);
    SetAnimationState(EnemyAnimationState::None);
    engine::Log::Info("Enemy died");
    // Comes after firing, movement, agent and animation state have been shut down, so the listener
    // takes over a body that these no longer drive.
    onRagdollRequested.Invoke(_death);
    ShowFirstKillHint();
}

void TacEnemy::HandleHitReaction() {
    // Hits that land during a running effect do not restart or extend it.
    if (_inHitEffect) return;
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(HitEffectRoutine());
}

engine::Routine TacEnemy::HitEffectRoutine() {
    // Clears the flag however the routine ends (also when the object is deactivated mid-wait).
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{_inHitEffect};
    _inHitEffect = true;
    if (engine::Animator* animator = enemyAnimator.Get()) {
        // The layer is raised before the trigger so that the reaction is visible from its first
        // frame.
        animator->SetLayerWeight(2, 1.0f);
        animator->SetTrigger("BodyHit");
    }
    co_await engine::WaitGameSeconds{_hitEffectWait.value_or(hitEffectDelay)};
    // The animator is looked up again, because it may have been destroyed during the wait.
    if (engine::Animator* animator = enemyAnimator.Get()) animator->SetLayerWeight(2, 0.0f);
}

void TacEnemy::FadeBody() {
    // A routine needs an active object, so for an inactive body this call does nothing and no fade
    // is requested.
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(WaitForFading());
}

void TacEnemy::ShowFirstKillHint() {
    LevelContext* handler = gameplayHandler.Get();
    if (handler == nullptr) return;
    // Only global level 1 takes part, and the flag lives on the level context, so one kill settles
    // it for all enemies there.
    if (handler->GlobalLevel() != 1 || handler->releaseFor2SecondToUnZoomPanelShownOnce) return;
    // The hint panel itself belongs to the in-game panels; the flag records that the first kill has been seen.
    handler->releaseFor2SecondToUnZoomPanelShownOnce = true;
}

engine::Routine TacEnemy::WaitForFading() {
    // Counted in game time from the call of FadeBody, so the wait stands still while game time
    // does.
    co_await engine::WaitGameSeconds{kFadeDelaySeconds};
    onFadeRequested.Invoke();
}

}  // namespace game
