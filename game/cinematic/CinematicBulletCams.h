#pragma once
// CinematicBulletCams: the slow-motion camera a bullet-camera bullet carries. The fire controller resets and
// starts it for a camera shot; then, after every frame's updates (before the camera brain), it
//   - follows the bullet: the choreography of phases, keyed by progress (distance flown / distance to the
//     impact), blends the camera's offset in the bullet's local space and may set the time scale (and the
//     physics step with it); the camera eases after its spot on real time, so it keeps its pace in slow motion;
//   - pulls back once the bullet reaches the struck body part: it leaves the bullet, glides pullBackDistance
//     back along the bullet's line while turning toward the struck point, and holds there holdSecondsRealtime;
//   - hands the view back (StopAndReturn): rest priority, the brain's blend time restored, the time scale to 1
//     and the physics step to 0.02 s, the blur off, the camera home under its parent, the shot flag cleared and
//     the pause and reload buttons shown.
// A real-time safety limit (maxSequenceSecondsRealtime) ends a sequence at any stage, and so does disabling
// the component (the bullet going back to its pool). A tap (a pointer press) while a sequence runs skips it:
// the same ending, at once, with the bullet back to its own speed so the shot lands as it would have.
//
// Framing: while the struck point is known (SetLookAtHitPoint), the view is turned no further from it than
// keeps it inside the middle third of the picture (a cone of the lens's vertical field of view / 3), in the
// ride and in the hold alike: the kill cam shows the body part it is about, never the sky beside it.
// straightRide (reduce motion) replaces the choreography's orbit by the first phase's place behind the bullet.
//
// Time scale: the camera writes it as a slow-motion run (TimeScaleOwners.h), only while it still holds it. Once
// a game flow has changed the scale (the failure or completion panel, the hint), the camera leaves it alone for
// the rest of the run, so a stopped game stays stopped; the physics step still returns to 0.02 s at the end.
//
// The level's shared pieces (the shot flag, the blur, the wind loop, the buttons) are reached through the level
// context; missing ones are skipped. The wind loop only starts while the player's sound is on. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeScaleOwners.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/cinematic/CamPhase.h"
#include "game/context/AudioEventType.h"

namespace engine {
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CinematicBulletCams final : public engine::Behaviour, public IBulletCamera {
public:
    enum class PullBackState { None = 0, Pulling = 1, Holding = 2 };

    static constexpr float kDefaultFixedDelta = 0.02f;  // s, the physics step outside slow motion
    static constexpr int kCinematicPriority = 50;

    CinematicBulletCams() : Behaviour(engine::FrameHooks::LateUpdate) {}

    engine::Ref<engine::VirtualCamera> Bullet_VCam;
    std::vector<CamPhase> phases;  // used in the order given; must increase by atProgress
    float positionLerp = 16.0f;    // per second
    float rotationLerp = 18.0f;    // per second
    bool controlTimeScale = true;
    float maxSequenceSecondsRealtime = 3.0f;
    bool usePostImpactPullBack = true;
    float pullBackDistance = 3.0f;   // m
    float pullBackLerpSpeed = 8.0f;  // per second
    float holdSecondsRealtime = 1.2f;
    bool lookAtTargetDuringHold = true;
    float holdLookAtSpeed = 6.0f;  // per second
    bool skipOnTap = true;
    bool straightRide = false;  // the reduce-motion setting: no orbit, no turns
    bool autoTriggerOnProgress = true;
    float triggerAtProgress = 1.0f;
    // The camera's priority while no sequence runs (below the rifle's cameras keeps a resting bullet out of view).
    int restPriority = 5;
    engine::Ref<engine::Transform> _vcamOriginalParent;  // filled when created if unset: the camera's parent
    bool playWindDuringActionCam = true;
    AudioEventType windLoopEvent = AudioEventType::CinematicWindLoop;
    bool stopWindOnPullBack = true;
    engine::Vector3 debugPlannedEnd{};
    engine::Vector3 debugActualEnd{};
    bool debugHasActualEnd = false;

    // ---- IBulletCamera ----
    void ResetSequence() override;
    void StartSequence(engine::CameraBrain* brain, engine::Vector3 startPos, engine::Vector3 targetWorldPos,
                       PooledBullet* bullet) override;
    void NotifyImpact(engine::Vector3 impactPoint) override;
    void SetLookAtHitPoint(engine::Transform& hitTransform, engine::Vector3 localHitPoint) override;

    // Starts from this object's position along its forward direction, the impact expected that far ahead (m).
    void StartSequence(engine::CameraBrain* brain, float expectedTravelDistance, PooledBullet* bullet);
    // Starts the pull-back now, when a sequence runs and it has not started yet.
    void TriggerPostImpactPullBack();
    // Ends the sequence (nothing when none runs).
    void StopAndReturn();
    // A tap's skip: the bullet at its own speed again, then StopAndReturn.
    void Skip();
    // The rotation nearest to `rotation` that keeps `point`, seen from `eye`, within the middle third of a view
    // of this vertical field of view (degrees).
    static engine::Quaternion FrameInMiddleThird(engine::Quaternion rotation, engine::Vector3 eye,
                                                 engine::Vector3 point, float verticalFov);
    // "CinematicWind_" followed by this component's instance id.
    std::string WindLoopKey() const;

    bool active() const { return _active; }
    PullBackState pullBackState() const { return _pullBackState; }
    // Flight progress 0..1 as last evaluated.
    float progress() const { return _progress; }
    // The struck point in the world, once known.
    std::optional<engine::Vector3> StruckPoint() const;
    // Whether the camera still holds the time scale this run.
    bool holdsTimeScale() const { return _slowMotion.held() && _slowMotion.holdsScale(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Evaluated {
        engine::Vector3 position{};
        engine::Vector3 euler{};
        const CamPhase* active = nullptr;
    };

    void Begin(engine::CameraBrain* brain, engine::Vector3 startPos, engine::Vector3 plannedEnd, float distance,
               PooledBullet* bullet);
    Evaluated Evaluate(float p) const;
    void ApplyPhase(const CamPhase& phase);
    void SetTimeScale(float scale);
    void Place(bool atOnce);
    void StartPullBack();
    void ApplyHoldRotation(float realDelta);
    // FrameInMiddleThird for the camera's view and the struck point, when one is known.
    engine::Quaternion Framed(engine::Quaternion rotation, engine::Vector3 eye) const;
    void StopWind();
    void ReattachCamera();
    float RealNow() const;

    bool _active = false;
    PullBackState _pullBackState = PullBackState::None;
    bool _pullBackTriggeredThisRun = false;
    engine::Vector3 _pullBackStartPos{};
    engine::Vector3 _pullBackTargetPos{};
    engine::Quaternion _pullBackLockedRot{};
    engine::Ref<engine::Transform> _lookAtTransform;
    engine::Vector3 _lookAtLocalPoint{};
    engine::Vector3 _lookAtFallbackWorld{};
    float _startUnscaledTime = 0.0f;
    float _holdUntil = 0.0f;  // real time the hold ends
    engine::Vector3 _desiredPosOffset{};
    engine::Vector3 _desiredRotOffsetEuler{};
    float _defaultTimeScale = 1.0f;
    float _defaultFixedDelta = kDefaultFixedDelta;
    float _defaultBlendTime = 0.0f;
    engine::Ref<engine::CameraBrain> _cb;
    engine::Vector3 _startPos{};
    float _totalDistance = 1.0f;
    float _progress = 0.0f;
    engine::Ref<PooledBullet> _pooledBullet;
    engine::SlowMotionRun _slowMotion;
    bool _windPlaying = false;
    bool _blurOn = false;
};

}  // namespace game
