// TacEnemy: movement through the navigation agent, cover and patrol points, the weapon calls, pausing and the
// van ride.

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/Navigation.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacPatrolPoint.h"

namespace game {

namespace {

// The agent when it is there and enabled-and-active; movement calls do nothing otherwise.
engine::NavMeshAgent* ActiveAgent(const engine::Ref<engine::NavMeshAgent>& agent) {
    engine::NavMeshAgent* a = agent.Get();
    return a != nullptr && a->isActiveAndEnabled() ? a : nullptr;
}

// Callers use the result as an index and must rule out a count of 0 first. Without a running
// engine the answer is index 0.
int RandomIndex(int count) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->random().Range(0, count) : 0;
}

}  // namespace

// ---- movement ---------------------------------------------------------------------------------------------

void TacEnemy::MoveTo(engine::Vector3 destination, float speed) {
    // During a ride the anchor carries the enemy, so movement orders are dropped.
    if (_isInVehicleMode) return;
    engine::NavMeshAgent* agent = ActiveAgent(navMeshAgent);
    if (agent == nullptr) return;
    // Written before the early return below, so a new speed applies to the path already being
    // followed and a stopped agent sets off again.
    agent->speed = speed;
    agent->isStopped = false;
    // States re-issue the same destination every frame while running; the path to it is already being
    // followed, so only a new target (or a lost path) is worth a path query.
    if (_hasMoveTarget && agent->hasPath() && destination == _moveTarget) return;
    _moveTarget = destination;
    // A refused destination leaves the flag false, so the next call with the same destination
    // queries again.
    _hasMoveTarget = agent->SetDestination(destination);
}

void TacEnemy::StopMoving() {
    // Cleared even when there is no active agent, so a later MoveTo to the same place asks for a
    // fresh path.
    _hasMoveTarget = false;
    engine::NavMeshAgent* agent = ActiveAgent(navMeshAgent);
    if (agent == nullptr) return;
    agent->isStopped = true;
    agent->ResetPath();
}

// A missing agent counts as arrived, so callers for whom that matters must check for the agent
// themselves. A disabled agent, or one whose path is still being computed, has not arrived. With a
// stopping distance of 0 and an extra 0.2, arrival is at 0.2 m of path left.
bool TacEnemy::HasReachedDestination(float extraStoppingDistance) const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent == nullptr) return true;
    if (!agent->isActiveAndEnabled() || agent->pathPending()) return false;
    return agent->remainingDistance() <= agent->stoppingDistance + extraStoppingDistance;
}

// ---- patrol points ----------------------------------------------------------------------------------------

bool TacEnemy::HasValidPatrolPoints() const {
    // One existing point is enough, occupied or not; occupancy is settled in TryOccupyPatrolPoint.
    for (const auto& point : patrolPoints)
        if (point) return true;
    return false;
}

bool TacEnemy::TryOccupyPatrolPoint(TacPatrolPoint* point) {
    if (point == nullptr) return false;
    if (_occupiedPatrolPoint.Get() == point) return true;
    // The old point is given up before the new one is asked, so a refusal leaves the enemy holding
    // none. The test above keeps a repeated request for the held point from releasing it.
    ReleaseOwnedPatrolPoint();
    if (!point->TryOccupy(this)) return false;
    _occupiedPatrolPoint = engine::Ref<TacPatrolPoint>(point);
    return true;
}

void TacEnemy::ReleaseOwnedPatrolPoint() {
    if (TacPatrolPoint* point = _occupiedPatrolPoint.Get()) point->Release(this);
    _occupiedPatrolPoint.Reset();
}

// ---- cover points -----------------------------------------------------------------------------------------

bool TacEnemy::IsCoverPointReachable(const TacCoverPoint* point) {
    // Computes a path into _pathScratch without sending the agent along it; each call overwrites
    // the previous result. A partial path, which ends short of the cover, counts as unreachable.
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (point == nullptr || agent == nullptr) return false;
    if (!agent->CalculatePath(point->Position(), _pathScratch)) return false;
    return _pathScratch.status == engine::NavMeshPathStatus::Complete;
}

// The path query is the costly test, so it comes last and is skipped for missing or occupied
// covers.
bool TacEnemy::IsCoverFreeAndReachable(const TacCoverPoint* point) {
    return point != nullptr && !point->IsOccupied() && IsCoverPointReachable(point);
}

// Shared by the alert and injured recover states as their way out. Cover comes before patrol, and
// idle is the fallback that needs no points.
ITacEnemyState* TacEnemy::StateAfterReaction() {
    if (HasValidCoverPoints()) return GetTakeCoverState();
    if (HasValidPatrolPoints()) return GetPatrolState();
    return GetIdleState();
}

bool TacEnemy::HasValidCoverPoints() {
    // The held cover answers at once; only without one are the others' paths computed.
    if (const TacCoverPoint* held = _occupiedCoverPoint.Get()) {
        // The held cover is occupied by this enemy itself, so the free-and-reachable test below
        // would reject it. It counts only while it is still in the enemy's own list.
        for (const auto& point : coverPoints)
            if (point.Get() == held) return true;
    }
    for (const auto& point : coverPoints)
        if (IsCoverFreeAndReachable(point.Get())) return true;
    return false;
}

bool TacEnemy::HasAlternativeCoverPointAvailable() {
    const TacCoverPoint* held = _occupiedCoverPoint.Get();
    for (const auto& point : coverPoints) {
        const TacCoverPoint* p = point.Get();
        // The held cover is excluded by identity, before any path to it is computed.
        if (p != nullptr && p != held && IsCoverFreeAndReachable(p)) return true;
    }
    return false;
}

bool TacEnemy::TryOccupyCoverPoint(TacCoverPoint* point) {
    if (point == nullptr) return false;
    if (_occupiedCoverPoint.Get() == point) return true;
    // As with patrol points, the held cover is released first, so a failed attempt leaves the
    // enemy without a cover.
    ReleaseOwnedCoverPoint();
    if (!point->TryOccupy(this)) return false;
    _occupiedCoverPoint = engine::Ref<TacCoverPoint>(point);
    return true;
}

void TacEnemy::ReleaseOwnedCoverPoint() {
    if (TacCoverPoint* point = _occupiedCoverPoint.Get()) point->Release(this);
    _occupiedCoverPoint.Reset();
}

void TacEnemy::ReleaseAllOwnedPoints() {
    ReleaseOwnedCoverPoint();
    ReleaseOwnedPatrolPoint();
}

// Returns an index into coverPoints, or -1 when none is free. Reachability is not tested, so the
// chosen cover may have no complete path; GetRandomReachableCoverIndex adds that test at the price
// of one path query per free cover.
int TacEnemy::GetRandomAvailableCoverIndex() {
    _candidateIndices.clear();
    for (std::size_t i = 0; i < coverPoints.size(); ++i) {
        const TacCoverPoint* point = coverPoints[i].Get();
        if (point != nullptr && !point->IsOccupied()) _candidateIndices.push_back(static_cast<int>(i));
    }
    if (_candidateIndices.empty()) return -1;
    // The draw picks a place in the candidate list, which holds the real indices: with covers 0 to
    // 3 and cover 1 taken, the list is 0, 2, 3 and a draw of 1 returns 2.
    return _candidateIndices[static_cast<std::size_t>(RandomIndex(static_cast<int>(_candidateIndices.size())))];
}

int TacEnemy::GetRandomReachableCoverIndex() {
    _candidateIndices.clear();
    for (std::size_t i = 0; i < coverPoints.size(); ++i)
        if (IsCoverFreeAndReachable(coverPoints[i].Get())) _candidateIndices.push_back(static_cast<int>(i));
    if (_candidateIndices.empty()) return -1;
    return _candidateIndices[static_cast<std::size_t>(RandomIndex(static_cast<int>(_candidateIndices.size())))];
}

// Takes the first free cover in list order, without testing the path to it.
TacCoverPoint* TacEnemy::GetFirstAvailableCoverPoint() const {
    for (const auto& point : coverPoints) {
        TacCoverPoint* p = point.Get();
        if (p != nullptr && !p->IsOccupied()) return p;
    }
    return nullptr;
}

// ---- weapon -----------------------------------------------------------------------------------------------

void TacEnemy::FireWeaponBurst() {
    engine::Transform* target = playerTarget.Get();
    // A call with no weapon, no target or no burst callback does nothing, so callers cannot take
    // the call itself as proof of a burst.
    if (!HasWeapon() || target == nullptr || !_weapon.startBurstAt) return;
    _weapon.startBurstAt(*target);
}

void TacEnemy::StopWeaponFire() {
    if (HasWeapon() && _weapon.stopFiring) _weapon.stopFiring();
}

bool TacEnemy::IsWeaponBusy() const {
    return HasWeapon() && _weapon.isFiring && _weapon.isFiring();
}

// ---- pause ------------------------------------------------------------------------------------------------

void TacEnemy::SetPaused(bool paused, PauseOwner owner) {
    // Each owner has its own bits in _pauseOwners, so one owner's resume does not cancel a pause
    // that another still holds.
    auto bits = static_cast<std::uint8_t>(owner);
    // The ride's end also ends the start hold that kept the passenger frozen until its drop.
    if (!paused && owner == PauseOwner::Vehicle) bits |= static_cast<std::uint8_t>(PauseOwner::Spawner);
    if (paused) {
        _pauseOwners |= bits;
    } else {
        _pauseOwners &= static_cast<std::uint8_t>(~bits);
    }
    ApplyPause(paused);
}

// `pausing` is what this call asked for, while `frozen` is the result over all owners; after one
// owner resumes, the enemy can still be frozen. Fire is stopped on a pause request and is not
// restarted on a resume.
void TacEnemy::ApplyPause(bool pausing) {
    if (_isDead) return;
    const bool frozen = IsPaused();
    if (engine::Animator* animator = enemyAnimator.Get()) animator->SetSpeed(frozen ? 0.0f : 1.0f);
    if (engine::NavMeshAgent* agent = ActiveAgent(navMeshAgent)) agent->isStopped = frozen;
    if (pausing) StopWeaponFire();
}

// ---- vehicle ----------------------------------------------------------------------------------------------

void TacEnemy::EnterVehicleMode(engine::Transform* anchor) {
    if (_isDead) return;
    _isInVehicleMode = true;
    _vehicleAnchor = engine::Ref<engine::Transform>(anchor);
    StopWeaponFire();
    // Must come before the agent is disabled below, because StopMoving acts only on an active
    // agent.
    StopMoving();
    SetPaused(true, PauseOwner::Vehicle);
    SetAnimationState(EnemyAnimationState::None);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        if (agent->isActiveAndEnabled()) agent->ResetPath();
        if (agent->enabled()) agent->SetEnabled(false);
    }
    // Remembered before SetParent replaces it, so that ExitVehicleMode can put the enemy back.
    engine::Transform* parent = transform().parent();
    _cachedParentBeforeVehicleMode = engine::Ref<engine::Transform>(parent);
    if (anchor != nullptr) {
        transform().SetParent(anchor, true);
        // Zero local offset and rotation put the enemy exactly on the anchor, whatever its pose
        // was at boarding.
        transform().SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    }
}

// Only detaches and forgets the ride. The agent stays disabled and the vehicle pause stays in
// force until PlaceOnNavMeshAndEnable succeeds.
void TacEnemy::ExitVehicleMode() {
    if (!_isInVehicleMode) return;
    engine::Transform* anchor = _vehicleAnchor.Get();
    // An enemy that has meanwhile been given another parent is left there. The `true` keeps its
    // world pose when it changes parent.
    if (anchor != nullptr && transform().parent() == anchor) {
        // A parent that has gone since boarding leaves the enemy at the scene's root.
        transform().SetParent(_cachedParentBeforeVehicleMode.Get(), true);
    }
    _isInVehicleMode = false;
    _vehicleAnchor.Reset();
    _cachedParentBeforeVehicleMode.Reset();
}

void TacEnemy::SetVehicleExitPose(engine::Vector3 worldPosition, engine::Quaternion worldRotation) {
    transform().SetPositionAndRotation(worldPosition, worldRotation);
}

bool TacEnemy::PlaceOnNavMeshAndEnable(engine::Vector3 desiredPosition, float sampleRadius) {
    if (_isDead) return false;
    // Detached first, so the anchor no longer moves the enemy once it is placed. When sampling
    // then fails, the enemy is already off the vehicle but still paused; another call is possible,
    // as ExitVehicleMode does nothing the second time.
    ExitVehicleMode();
    engine::NavMeshHit hit;
    if (!engine::Navigation::SamplePosition(desiredPosition, hit, sampleRadius)) {
        engine::Log::Warning(name() + ": Could not find NavMesh near desired vehicle exit position.");
        return false;
    }
    // Set before the agent is enabled, so that it starts on the mesh; Warp covers an agent that
    // was enabled all along.
    transform().SetPosition(hit.position);
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        if (!agent->enabled()) agent->SetEnabled(true);
        agent->Warp(hit.position);
        agent->ResetPath();
        agent->isStopped = true;
    }
    _hasMoveTarget = false;
    // Comes last because ApplyPause rewrites isStopped from the remaining pause owners: with none
    // left the agent is released, though it has no path until the next MoveTo.
    SetPaused(false, PauseOwner::Vehicle);
    return true;
}

}  // namespace game
