/*
 * Runs a van's arrival on two tracks that meet in one callback. Update steps the drive every
 * frame, while a routine waits for the drive to report its end, then times the door and releases
 * the passengers in slot order. BeginDrive arms the drive, Drive follows the path, and FinishDrive
 * hands control back to the routine through _onDriveComplete. Slots have to be filled before the
 * release reaches them, and a slot stays occupied until its passenger is out, dead or gone.
 * EndSequence is the one place that reports the end, whether the routine finished or the van was
 * disabled or destroyed first.
 */
#include "game/encounter/TacVanDropController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemy/TacEnemy.h"

namespace game {

namespace {

// Compared with squared lengths, so it stands for a length of 0.01; shorter vectors are treated as
// having no usable direction.
constexpr float kMinSquaredLength = 0.0001f;

// Drops the height, so distances and headings are measured on the ground plane and a path point
// above or below the van can still be reached.
engine::Vector3 Horizontal(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Takes the numeric value of WheelRollAxis or WheelSteerAxis, whose X, Y, Z are 0, 1, 2; both
// enums must keep that numbering.
engine::Vector3 AxisVector(int axis) {
    switch (axis) {
        case 0:
            return engine::Vector3::Right();
        case 1:
            return engine::Vector3::Up();
        default:
            return engine::Vector3::Forward();
    }
}

}  // namespace

TacVanDropController::~TacVanDropController() = default;

// The wheels' rest rotations have to be read before the first UpdateWheelVisuals, which rebuilds
// each wheel's rotation from them and overwrites the local rotation.
void TacVanDropController::Awake() {
    for (WheelVisual& wheel : wheels)
        if (engine::Transform* t = wheel.wheelTransform.Get()) wheel.initialLocalRotation = t->localRotation();
    // An animator set by the author wins; the van's own object is searched only when none is set.
    if (!animator) animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
}

engine::Transform* TacVanDropController::SeatAnchor(std::size_t index) const {
    return index < passengerSlots.size() ? passengerSlots[index].seatAnchor.Get() : nullptr;
}

// Expects a slot that was already checked for a seat anchor and for being free; both TryAssign
// methods do this before calling.
void TacVanDropController::Seat(PassengerSlot& slot, TacEnemy& enemy) {
    slot.currentPassenger = engine::Ref<TacEnemy>(&enemy);
    enemy.EnterVehicleMode(slot.seatAnchor.Get());
}

bool TacVanDropController::TryAssignPassengerToSlot(TacEnemy& enemy, int slotIndex) {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= passengerSlots.size()) return false;
    PassengerSlot& slot = passengerSlots[static_cast<std::size_t>(slotIndex)];
    // Occupancy goes through the checked handle, so a slot whose passenger object has been
    // destroyed counts as free again.
    if (!slot.seatAnchor || slot.HasPassenger()) return false;
    Seat(slot, enemy);
    return true;
}

bool TacVanDropController::TryAssignPassengerToFirstFreeSlot(TacEnemy& enemy, int& slotIndex) {
    // Set before the search so that every failing path leaves -1, also for a van without slots.
    slotIndex = -1;
    for (std::size_t i = 0; i < passengerSlots.size(); ++i) {
        PassengerSlot& slot = passengerSlots[i];
        if (!slot.seatAnchor || slot.HasPassenger()) continue;
        Seat(slot, enemy);
        slotIndex = static_cast<int>(i);
        return true;
    }
    return false;
}

// ---- sequence ---------------------------------------------------------------------------------------------

void TacVanDropController::StartDriveAndDropSequence(std::vector<engine::Vector3> pathPoints,
                                                     std::function<void()> onSequenceFinished) {
    // A restarted sequence replaces the old one and its callback, which is never called.
    if (_sequence.IsRunning()) StopRoutine(_sequence);
    // The callback and the flag are in place before the routine starts, because EndSequence does
    // nothing while the flag is false.
    _onSequenceFinished = std::move(onSequenceFinished);
    _sequenceRunning = true;
    _sequence = StartRoutine(Sequence(std::move(pathPoints)));
}

// The path is taken by value so that it lives in the coroutine's own frame; a reference could
// outlive the caller's vector.
engine::Routine TacVanDropController::Sequence(std::vector<engine::Vector3> pathPoints) {
    bool arrived = false;
    // The callback refers to a local of this coroutine, so it may only be called while the
    // coroutine exists. OnDisable drops it before stopping the routine for that reason.
    BeginDrive(std::move(pathPoints), [&arrived] { arrived = true; });
    // An empty path reports its arrival inside BeginDrive, so the flag can already be set here and
    // the wait is skipped.
    if (!arrived) co_await engine::WaitUntil{[&arrived] { return arrived; }};
    co_await engine::WaitGameSeconds{delayBeforeDoorOpens};
    OpenDoor();
    co_await engine::WaitGameSeconds{delayAfterDoorOpens};
    co_await ReleaseAllPassengers();
    if (autoCloseDoorAfterDrop) {
        co_await engine::WaitGameSeconds{delayBeforeClosingDoor};
        CloseDoor();
    }
    // The handle is cleared before the callback runs. A callback that starts a new sequence would
    // otherwise find this one still running and try to stop it from inside itself, and clearing
    // afterwards would wipe the new handle.
    _sequence = {};
    EndSequence();
}

// Reached from the end of the routine, from OnDisable and from OnDestroy; the flag lets only the
// first of them through. Flag and callback are both reset before the call, so the callback can
// start another sequence without having its state erased on return.
void TacVanDropController::EndSequence() {
    if (!_sequenceRunning) return;
    _sequenceRunning = false;
    std::function<void()> finished = std::move(_onSequenceFinished);
    _onSequenceFinished = nullptr;
    if (finished) finished();
}

engine::Routine TacVanDropController::ReleaseAllPassengers() {
    // Walks by index and reads the size again on each pass, since the routine is suspended between
    // passengers and the slots could change meanwhile.
    for (std::size_t i = 0; i < passengerSlots.size(); ++i) {
        if (!passengerSlots[i].HasPassenger()) continue;
        co_await ReleasePassenger(i);
        if (delayBetweenPassengers > 0.0f) co_await engine::WaitGameSeconds{delayBetweenPassengers};
    }
}

// Takes one passenger from seat to ground: leave vehicle mode, walk to the move point if there is
// one, land, alert, free the slot. The slot is cleared last, so it cannot be given to another
// enemy during the walk.
engine::Routine TacVanDropController::ReleasePassenger(std::size_t slotIndex) {
    if (slotIndex >= passengerSlots.size()) co_return;
    // A checked handle is kept instead of a pointer, because the enemy can be destroyed while the
    // walk is suspended.
    engine::Ref<TacEnemy> passenger = passengerSlots[slotIndex].currentPassenger;
    if (!passenger) co_return;
    auto clearSlot = [this, slotIndex] {
        if (slotIndex < passengerSlots.size()) passengerSlots[slotIndex].currentPassenger.Reset();
    };
    if (passenger->IsDead()) {
        clearSlot();
        co_return;
    }
    passenger->ExitVehicleMode();
    const engine::Ref<engine::Transform> movePoint = passengerSlots[slotIndex].exitMovePoint;
    if (movePoint) co_await WalkPassengerTo(passenger, movePoint);
    // Died on the way out (or gone): the body stays where it fell.
    if (!passenger || passenger->IsDead()) {
        clearSlot();
        co_return;
    }
    engine::Transform* landing = passengerSlots[slotIndex].exitLandingPoint.Get();
    // Without a landing point the move point serves as one; without either, the passenger is
    // un-paused where it stands.
    if (landing == nullptr) landing = movePoint.Get();
    if (landing != nullptr) {
        // When the placement fails, the passenger is put at the landing pose directly and the
        // vehicle pause is lifted here, so it does not stay frozen.
        if (!passenger->PlaceOnNavMeshAndEnable(landing->position(), navMeshSampleRadius)) {
            passenger->SetVehicleExitPose(landing->position(), landing->rotation());
            passenger->SetPaused(false, PauseOwner::Vehicle);
        }
    } else {
        passenger->SetPaused(false, PauseOwner::Vehicle);
    }
    if (forceAlertOnDrop) passenger->ForceAlertState();
    clearSlot();
}

engine::Routine TacVanDropController::WalkPassengerTo(engine::Ref<TacEnemy> passenger,
                                                      engine::Ref<engine::Transform> point) {
    // Handles and death are tested again each frame, since either object may vanish or the enemy
    // may be shot between two steps.
    while (passenger && point && !passenger->IsDead()) {
        const engine::Vector3 from = passenger->transform().position();
        const engine::Vector3 target = point->position();
        if (engine::Vector3::Distance(from, target) <= kExitArrivalDistance) break;
        const float dt = engine::Time::deltaTime();
        // MoveTowards stops at the target instead of passing it. At 2.75 m/s and a 0.02 s frame
        // the step is 0.055 m, and the turn below is at most 14.4 degrees.
        const engine::Vector3 next = engine::Vector3::MoveTowards(from, target, passengerExitMoveSpeed * dt);
        engine::Quaternion rotation = passenger->transform().rotation();
        const engine::Vector3 flat = Horizontal((target - from).Normalized());
        // A nearly vertical way to the point has no heading to look along, so the current rotation
        // is kept.
        if (flat.SqrMagnitude() > kMinSquaredLength)
            rotation = engine::Quaternion::RotateTowards(rotation, engine::Quaternion::LookRotation(flat.Normalized()),
                                                         kPassengerTurnSpeed * dt);
        passenger->SetVehicleExitPose(next, rotation);
        co_await engine::NextFrame{};
    }
    // Closes the remaining gap of at most kExitArrivalDistance and takes over the point's own
    // rotation.
    if (passenger && point && !passenger->IsDead()) passenger->SetVehicleExitPose(point->position(), point->rotation());
}

// ---- driving ----------------------------------------------------------------------------------------------

void TacVanDropController::BeginDrive(std::vector<engine::Vector3> pathPoints, std::function<void()> onArrived) {
    _drivePath.clear();
    _currentDrivePathIndex = -1;
    _onDriveComplete = std::move(onArrived);
    if (pathPoints.empty()) {
        engine::Log::Warning(gameObject().name + ": BeginDrive called with no path points.");
        // The callback is moved out before the call, so it may begin another drive from inside.
        std::function<void()> arrived = std::move(_onDriveComplete);
        _onDriveComplete = nullptr;
        if (arrived) arrived();
        return;
    }
    _drivePath = std::move(pathPoints);
    _currentDrivePathIndex = 0;
    _isDriving = true;
    SetDrivingBool(true);
}

void TacVanDropController::Update() {
    Drive(engine::Time::deltaTime());
}

// One frame of driving. It eases out when idle, finishes when the index has left the path, snaps
// to a reached point, holds when blocked, and otherwise turns, speeds up and moves, in that order,
// so the move already uses this frame's heading and speed.
void TacVanDropController::Drive(float deltaTime) {
    if (!_isDriving) {
        EaseSpeedTowards(0.0f, deltaTime);
        UpdateWheelVisuals(0.0f, deltaTime);
        return;
    }
    if (_currentDrivePathIndex < 0 || static_cast<std::size_t>(_currentDrivePathIndex) >= _drivePath.size()) {
        FinishDrive();
        return;
    }
    engine::Transform& t = transform();
    const engine::Vector3 point = _drivePath[static_cast<std::size_t>(_currentDrivePathIndex)];
    const engine::Vector3 offset = Horizontal(point - t.position());
    if (offset.Magnitude() <= pointReachedDistance) {
        // Snaps horizontally onto the point but keeps the van's own height. No further movement is
        // made this frame; the next one aims at the following point.
        t.SetPosition({point.x, t.position().y, point.z});
        ++_currentDrivePathIndex;
        if (static_cast<std::size_t>(_currentDrivePathIndex) >= _drivePath.size()) FinishDrive();
        return;
    }
    const engine::Vector3 direction = offset.Normalized();
    // The sweep looks towards the path point, not along the van's nose. While blocked the position
    // holds at once and only the stored speed fades, so a short stop resumes from what is left of
    // it.
    if (stopIfBlocked && IsBlocked(direction)) {
        EaseSpeedTowards(0.0f, deltaTime);
        UpdateWheelVisuals(0.0f, deltaTime);
        SetDrivingBool(false);
        return;
    }
    SetDrivingBool(true);
    // Turns by a fraction of the remaining angle: at a 0.02 s frame and a smoothness of 5 that is
    // a tenth of it.
    t.SetRotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::LookRotation(direction),
                                            deltaTime * turnSmoothness));
    EaseSpeedTowards(driveSpeed, deltaTime);
    // Fixed height: only the horizontal part of the van's forward moves it.
    const engine::Vector3 forward = Horizontal(t.forward());
    if (forward.SqrMagnitude() > kMinSquaredLength)
        t.SetPosition(t.position() + forward.Normalized() * (_currentMoveSpeed * deltaTime));
    UpdateWheelVisuals(_currentMoveSpeed, deltaTime);
}

bool TacVanDropController::IsBlocked(engine::Vector3 direction) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (world == nullptr) return false;
    const engine::Ray ray{transform().position() + engine::Vector3::Up() * obstacleCheckHeight, direction};
    // Trigger volumes are ignored, so zones laid over the road do not stop the van.
    world->SphereCastAll(ray, obstacleCheckRadius, _sweepHits, obstacleCheckDistance, obstacleMask,
                         engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : _sweepHits) {
        const engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        // The van's own body and the passengers on its seats (children of the van) never block it.
        if (collider->transform().IsChildOf(transform())) continue;
        return true;
    }
    return false;
}

// State is reset before the callback runs, so the callback sees a van at rest. The zero delta time
// leaves the steering and roll angles as they are.
void TacVanDropController::FinishDrive() {
    _isDriving = false;
    _currentMoveSpeed = 0.0f;
    SetDrivingBool(false);
    UpdateWheelVisuals(0.0f, 0.0f);
    std::function<void()> arrived = std::move(_onDriveComplete);
    _onDriveComplete = nullptr;
    if (arrived) arrived();
}

void TacVanDropController::EaseSpeedTowards(float target, float deltaTime) {
    // Closes a share of the gap per call. From 0 towards 6 with an acceleration of 4 and 0.02 s
    // frames, the speed goes 0.48, then about 0.92. The clamp keeps a frame longer than 0.25 s
    // from overshooting.
    _currentMoveSpeed += (target - _currentMoveSpeed) * engine::Mathf::Clamp01(deltaTime * moveAcceleration);
}

void TacVanDropController::UpdateWheelVisuals(float moveSpeed, float deltaTime) {
    // Stays zero when the van is not driving or is right on the point, so the front wheels ease
    // back to straight.
    float targetSteer = 0.0f;
    if (_isDriving && _currentDrivePathIndex >= 0 &&
        static_cast<std::size_t>(_currentDrivePathIndex) < _drivePath.size()) {
        const engine::Vector3 offset =
            Horizontal(_drivePath[static_cast<std::size_t>(_currentDrivePathIndex)] - transform().position());
        const engine::Vector3 forward = Horizontal(transform().forward());
        if (offset.SqrMagnitude() > kMinSquaredLength && forward.SqrMagnitude() > kMinSquaredLength) {
            targetSteer = engine::Vector3::SignedAngle(forward, offset, engine::Vector3::Up());
            // A point 40 degrees to the side still shows the limit, 18 degrees by default.
            targetSteer = std::clamp(targetSteer, -maxVisualSteerAngle, maxVisualSteerAngle);
        }
    }
    _currentVisualSteerAngle +=
        (targetSteer - _currentVisualSteerAngle) * engine::Mathf::Clamp01(deltaTime * visualSteerSmoothness);
    float rollStep = 0.0f;
    // The roll follows the share of the cruising speed: at 3 of 6 m/s the wheels turn 110 degrees
    // per second. The floor under driveSpeed avoids a division by zero.
    if (std::fabs(moveSpeed) > 0.01f)
        rollStep = deltaTime * visualWheelRollSpeed *
                   engine::Mathf::Clamp01(std::fabs(moveSpeed) / std::max(driveSpeed, 0.01f));
    const engine::Vector3 steerAxis = AxisVector(static_cast<int>(wheelSteerAxis));
    const engine::Vector3 rollAxis = AxisVector(static_cast<int>(wheelRollAxis));
    for (WheelVisual& wheel : wheels) {
        engine::Transform* t = wheel.wheelTransform.Get();
        if (t == nullptr) continue;
        float steer = wheel.isSteeringWheel ? _currentVisualSteerAngle : 0.0f;
        if (wheel.invertSteering) steer = -steer;
        // Wrapped so a long drive never loses float precision in the angle.
        wheel.currentRollAngle = std::fmod(wheel.currentRollAngle + (wheel.invertRoll ? -rollStep : rollStep), 360.0f);
        // fmod keeps the sign of its input, so a reversed wheel at -5 becomes 355.
        if (wheel.currentRollAngle < 0.0f) wheel.currentRollAngle += 360.0f;
        // Order matters: the roll sits innermost, so each wheel spins about its own axle after
        // steering has turned that axle.
        t->SetLocalRotation(wheel.initialLocalRotation * engine::Quaternion::AngleAxis(steer, steerAxis) *
                            engine::Quaternion::AngleAxis(wheel.currentRollAngle, rollAxis));
    }
}

void TacVanDropController::SetDrivingBool(bool value) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && !drivingBoolName.empty() && a->HasParameter(drivingBoolName))
        a->SetBool(drivingBoolName, value);
}

void TacVanDropController::OpenDoor() {
    engine::Animator* a = animator.Get();
    if (a != nullptr && !openDoorTriggerName.empty() && a->HasParameter(openDoorTriggerName))
        a->SetTrigger(openDoorTriggerName);
}

void TacVanDropController::CloseDoor() {
    engine::Animator* a = animator.Get();
    if (a != nullptr && !closeDoorTriggerName.empty() && a->HasParameter(closeDoorTriggerName))
        a->SetTrigger(closeDoorTriggerName);
}

void TacVanDropController::OnDisable() {
    // Driving stops and the arrival callback is dropped first, since that callback points into the
    // routine that is stopped next.
    _isDriving = false;
    _currentMoveSpeed = 0.0f;
    _onDriveComplete = nullptr;
    if (_sequence.IsRunning()) StopRoutine(_sequence);
    _sequence = {};
    // A van taken out mid-sequence still reports its end, so whoever waits on it goes on.
    EndSequence();
}

void TacVanDropController::OnDestroy() {
    // Does nothing when OnDisable has already reported the end.
    EndSequence();
}

}  // namespace game
