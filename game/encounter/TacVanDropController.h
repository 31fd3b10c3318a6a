#pragma once
// TacVanDropController: a van that brings enemies in. The encounter spawner seats freshly spawned enemies on its
// seat anchors (vehicle mode: frozen, agent off, attached to the seat) and hands it a path of world points
// ending at the drop point. The van drives the path without the navigation mesh: each frame it turns towards
// the current point by a spherical interpolation, eases its speed and moves along its own forward direction
// at a fixed height, and stands still while a forward sphere sweep finds an obstacle (anything but the van's
// own hierarchy, its seated passengers included). At the end it waits, opens its door and lets the passengers
// out one by one: each walks straight to its exit point, is placed on the navigation mesh, un-paused and
// alerted. Then the door may close and onSequenceFinished is called once.
//
// Endings: the finished callback is made exactly once per sequence that was started, also when the van is
// disabled or destroyed before the sequence ends (the spawner's van loop then goes on). Restarting a sequence
// drops the old callback without calling it. A passenger that dies during its walk is left where it fell and
// its slot is cleared.
//
// Kept as authored (authors should know): the van never slows for turns, so a point it cannot turn into within
// pointReachedDistance makes it circle; a van blocked for good waits for good; its height never changes; the
// walk to the exit ignores collisions; delayBetweenPassengers also follows the last passenger; a passenger whose
// landing finds no mesh is set at the landing point, un-paused, with its agent off.
//
// Clocks: driving, the walk and every wait use game time. Ownership: passengers are scene objects held by
// checked handle; the sequence and each release are routines owned by this behaviour.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/encounter/TacVanReference.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class TacEnemy;

class TacVanDropController final : public engine::Behaviour, public ITacVanDropController {
public:
    enum class WheelRollAxis { X = 0, Y = 1, Z = 2 };
    enum class WheelSteerAxis { X = 0, Y = 1, Z = 2 };

    struct PassengerSlot {
        engine::Ref<engine::Transform> seatAnchor;
        engine::Ref<engine::Transform> exitMovePoint;     // optional: walked to first
        engine::Ref<engine::Transform> exitLandingPoint;  // optional: where the mesh placement aims
        engine::Ref<TacEnemy> currentPassenger;
        TacEnemy* CurrentPassenger() const { return currentPassenger.Get(); }
        bool HasPassenger() const { return currentPassenger.Get() != nullptr; }
    };

    struct WheelVisual {
        engine::Ref<engine::Transform> wheelTransform;
        bool isSteeringWheel = false;
        bool invertSteering = false;
        bool invertRoll = false;
        engine::Quaternion initialLocalRotation = engine::Quaternion::Identity();  // captured in Awake
        float currentRollAngle = 0.0f;                                             // degrees, kept within [0, 360)
    };

    TacVanDropController() : Behaviour(engine::FrameHooks::Update) {}
    ~TacVanDropController() override;

    static constexpr float kPassengerTurnSpeed = 720.0f;  // degrees/s while walking to the exit
    static constexpr float kExitArrivalDistance = 0.02f;  // m

    float driveSpeed = 6.0f;             // m/s
    float pointReachedDistance = 0.35f;  // m, horizontal
    float turnSmoothness = 5.0f;         // per second
    float moveAcceleration = 4.0f;       // per second
    bool stopIfBlocked = true;
    float obstacleCheckDistance = 2.5f;  // m
    float obstacleCheckHeight = 1.0f;    // m above the van's origin
    float obstacleCheckRadius = 0.75f;   // m
    engine::LayerMask obstacleMask = engine::LayerMask::Everything();
    engine::Ref<engine::Animator> animator;
    std::string drivingBoolName = "IsDriving";
    std::string openDoorTriggerName = "OpenDoor";
    std::string closeDoorTriggerName = "CloseDoor";
    float delayBeforeDoorOpens = 0.5f;  // s
    float delayAfterDoorOpens = 0.35f;  // s
    std::vector<PassengerSlot> passengerSlots;
    float passengerExitMoveSpeed = 2.75f;  // m/s
    float delayBetweenPassengers = 0.35f;  // s
    float navMeshSampleRadius = 2.0f;      // m
    bool forceAlertOnDrop = true;
    bool autoCloseDoorAfterDrop = false;
    float delayBeforeClosingDoor = 0.5f;  // s
    std::vector<WheelVisual> wheels;      // all four; the front pair marked as steering wheels
    float visualWheelRollSpeed = 220.0f;  // degrees/s at cruising speed
    float maxVisualSteerAngle = 18.0f;    // degrees
    float visualSteerSmoothness = 8.0f;   // per second
    WheelRollAxis wheelRollAxis = WheelRollAxis::X;
    WheelSteerAxis wheelSteerAxis = WheelSteerAxis::Y;

    const std::vector<PassengerSlot>& PassengerSlots() const { return passengerSlots; }
    bool IsDriving() const { return _isDriving; }
    int CurrentDrivePathIndex() const { return _currentDrivePathIndex; }
    float CurrentMoveSpeed() const { return _currentMoveSpeed; }
    float CurrentVisualSteerAngle() const { return _currentVisualSteerAngle; }
    bool IsSequenceRunning() const { return _sequenceRunning; }

    // ---- ITacVanDropController ----
    std::size_t PassengerSlotCount() const override { return passengerSlots.size(); }
    engine::Transform* SeatAnchor(std::size_t index) const override;
    // False for a negative or out-of-range index, a slot without seat anchor or an occupied slot.
    bool TryAssignPassengerToSlot(TacEnemy& enemy, int slotIndex) override;
    // The first slot with a seat anchor and no passenger; slotIndex -1 on failure.
    bool TryAssignPassengerToFirstFreeSlot(TacEnemy& enemy, int& slotIndex) override;
    // Stops a running sequence (its callback is dropped) and starts drive, door, release, callback.
    void StartDriveAndDropSequence(std::vector<engine::Vector3> pathPoints,
                                   std::function<void()> onSequenceFinished) override;

    // Starts a drive along `pathPoints`; `onArrived` is called once when it ends (at once, with a warning, for
    // an empty path).
    void BeginDrive(std::vector<engine::Vector3> pathPoints, std::function<void()> onArrived);
    void OpenDoor();
    void CloseDoor();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Sequence(std::vector<engine::Vector3> pathPoints);
    engine::Routine ReleaseAllPassengers();
    engine::Routine ReleasePassenger(std::size_t slotIndex);
    engine::Routine WalkPassengerTo(engine::Ref<TacEnemy> passenger, engine::Ref<engine::Transform> point);
    void Drive(float deltaTime);
    void FinishDrive();
    void EaseSpeedTowards(float target, float deltaTime);
    // True when the sweep ahead meets something that is not part of this van.
    bool IsBlocked(engine::Vector3 direction);
    void UpdateWheelVisuals(float moveSpeed, float deltaTime);
    void SetDrivingBool(bool value);
    void Seat(PassengerSlot& slot, TacEnemy& enemy);
    // Calls and forgets the finished callback of the running sequence, if any.
    void EndSequence();

    std::vector<engine::Vector3> _drivePath;
    int _currentDrivePathIndex = -1;
    bool _isDriving = false;
    std::function<void()> _onDriveComplete;
    std::function<void()> _onSequenceFinished;
    engine::RoutineHandle _sequence;
    bool _sequenceRunning = false;
    float _currentMoveSpeed = 0.0f;
    float _currentVisualSteerAngle = 0.0f;
    std::vector<engine::RaycastHit> _sweepHits;
};

}  // namespace game
