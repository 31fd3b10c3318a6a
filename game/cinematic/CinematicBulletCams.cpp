/*
 * Runs one bullet-camera shot as a small state machine on real time. Begin saves the brain's blend
 * time and the physics step, raises the camera's priority and snaps it into place. LateUpdate then
 * turns distance flown into progress, Evaluate blends the phases for it and Place eases the camera
 * there. StartPullBack loosens the camera from its parent, after which LateUpdate moves it through
 * Pulling and Holding. The tap, the time limit, the end of the hold and disabling all go through
 * StopAndReturn, which finishes with ResetSequence. That reset also forgets the struck point, so
 * SetLookAtHitPoint has to come after it.
 */
#include "game/cinematic/CinematicBulletCams.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "game/ballistics/PooledBullet.h"
#include "game/context/LevelContext.h"
#include "game/state/AccessibilitySettings.h"
#include "game/state/DataSaver.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The share of the remaining way covered this frame by exponential smoothing at `rate` per second.
float Smoothing(float rate, float realDelta) {
    // At rate 16 and a 1/60 s frame the share is 1 - exp(-0.267), about 0.23. The shares left over
    // multiply, so two short frames cover as much as one long one and the pace does not hang on
    // the frame rate.
    return std::clamp(1.0f - std::exp(-rate * realDelta), 0.0f, 1.0f);
}

}  // namespace

void CinematicBulletCams::Awake() {
    // A parent assigned beforehand wins. Otherwise it is read here, before a pull-back can detach
    // the camera and lose it.
    if (!_vcamOriginalParent) {
        if (engine::VirtualCamera* camera = Bullet_VCam.Get())
            _vcamOriginalParent = engine::Ref<engine::Transform>(camera->transform().parent());
    }
}

// Unscaled, because at a time scale of 0.2 a 1.2 s hold measured in game time would last 6 s.
float CinematicBulletCams::RealNow() const {
    return engine::Time::unscaledTime();
}

// The instance id keeps the loops of several bullets apart, so stopping one leaves the others
// playing.
std::string CinematicBulletCams::WindLoopKey() const {
    return "CinematicWind_" + std::to_string(instanceId());
}

void CinematicBulletCams::StopWind() {
    // Only a loop this component started is stopped, which also makes repeated calls harmless.
    if (!_windPlaying) return;
    _windPlaying = false;
    if (LevelContext* context = LevelContext::Instance.Get()) context->StopLoop(WindLoopKey());
}

void CinematicBulletCams::ReattachCamera() {
    engine::VirtualCamera* camera = Bullet_VCam.Get();
    engine::Transform* home = _vcamOriginalParent.Get();
    if (camera == nullptr || home == nullptr || camera->transform().parent() == home) return;
    // Also while this object is being switched off: a loose camera would stay behind in the scene.
    if (camera->gameObject().destroyQueued() || home->gameObject().destroyQueued()) return;
    camera->transform().SetParent(home, true);
}

// Returns the per-run state to rest, whether or not a sequence runs. The blur, the brain's blend
// time and the shot flag are handed back by StopAndReturn, which must do so before calling this,
// since the saved blend time is cleared here.
void CinematicBulletCams::ResetSequence() {
    StopWind();
    _active = false;
    _pullBackState = PullBackState::None;
    _pullBackTriggeredThisRun = false;
    _pooledBullet = {};
    _lookAtTransform = {};
    _lookAtLocalPoint = Vector3::Zero();
    _lookAtFallbackWorld = Vector3::Zero();
    _desiredPosOffset = Vector3::Zero();
    _desiredRotOffsetEuler = Vector3::Zero();
    _startUnscaledTime = 0.0f;
    _defaultTimeScale = 1.0f;
    _defaultFixedDelta = kDefaultFixedDelta;
    _defaultBlendTime = 0.0f;
    // The scale goes back to 1 only while this camera still holds it; the physics step always.
    if (_slowMotion.held()) {
        _slowMotion.Write(1.0f);
        _slowMotion.End();
    }
    engine::Time::SetFixedDeltaTime(kDefaultFixedDelta);
    // Not 0, because LateUpdate divides by it.
    _totalDistance = 1.0f;
    _progress = 0.0f;
    _startPos = Vector3::Zero();
    debugPlannedEnd = Vector3::Zero();
    debugActualEnd = Vector3::Zero();
    debugHasActualEnd = false;
    if (engine::VirtualCamera* camera = Bullet_VCam.Get()) camera->SetPriority(restPriority);
    ReattachCamera();
}

void CinematicBulletCams::StartSequence(engine::CameraBrain* brain, Vector3 startPos, Vector3 targetWorldPos,
                                        PooledBullet* bullet) {
    // A running sequence is not replaced; the second start is ignored. The 0.01 m floor on the
    // distance keeps the progress division defined when start and target coincide.
    if (_active) return;
    Begin(brain, startPos, targetWorldPos, std::max(Vector3::Distance(startPos, targetWorldPos), 0.01f), bullet);
}

void CinematicBulletCams::StartSequence(engine::CameraBrain* brain, float expectedTravelDistance,
                                        PooledBullet* bullet) {
    if (_active) return;
    const Vector3 start = transform().position();
    // The planned end uses the distance as given; only the divisor passed on to Begin has the 0.01
    // m floor.
    const Vector3 end = start + transform().forward() * expectedTravelDistance;
    Begin(brain, start, end, std::max(expectedTravelDistance, 0.01f), bullet);
}

void CinematicBulletCams::Begin(engine::CameraBrain* brain, Vector3 startPos, Vector3 plannedEnd, float distance,
                                PooledBullet* bullet) {
    _pooledBullet = engine::Ref<PooledBullet>(bullet);
    _cb = engine::Ref<engine::CameraBrain>(brain);
    if (brain != nullptr) {
        // Saved before it is overwritten; StopAndReturn writes it back to this same brain.
        _defaultBlendTime = brain->defaultBlendTime;
        brain->defaultBlendTime = 0.0f;  // a cut
    }
    _defaultTimeScale = engine::Time::timeScale();
    _defaultFixedDelta = engine::Time::fixedDeltaTime();
    _active = true;
    // Read again at each start, so the player's setting replaces whatever value the field had.
    straightRide = AccessibilitySettings::ReduceMotion();
    // The camera's last value counts as 1 at the start: a scale someone else set already is left alone.
    if (engine::Time::timeScale() == 1.0f)
        _slowMotion =
            engine::Time::owners().BeginSlowMotion("CinematicBulletCams", 1.0f, engine::Ref<CinematicBulletCams>(this));
    LevelContext* context = LevelContext::Instance.Get();
    // _windPlaying is set only when the loop really was requested, which is what StopWind relies
    // on.
    if (context != nullptr && playWindDuringActionCam && DataSaver::GetSoundOn()) {
        context->PlayLoop(WindLoopKey(), windLoopEvent, true);
        _windPlaying = true;
    }
    if (context != nullptr) context->SetCinematicBlur(true);
    _blurOn = true;

    _pullBackState = PullBackState::None;
    _pullBackTriggeredThisRun = false;
    _startUnscaledTime = RealNow();
    _startPos = startPos;
    debugPlannedEnd = plannedEnd;
    debugHasActualEnd = false;
    _totalDistance = distance;
    _progress = 0.0f;
    if (engine::VirtualCamera* camera = Bullet_VCam.Get()) camera->SetPriority(kCinematicPriority);

    // Checked after _active is set, since StopAndReturn does nothing otherwise and the priority,
    // blur and blend time changed above would stay. The lines below need at least one phase.
    if (phases.empty()) {
        StopAndReturn();
        return;
    }
    // The first phase takes effect at launch, even if its atProgress is above 0.
    ApplyPhase(phases.front());
    const Evaluated first = Evaluate(0.0f);
    _desiredPosOffset = first.position;
    _desiredRotOffsetEuler = first.euler;
    // Placed at once, so the cut opens on the right spot instead of gliding from where the camera
    // rested.
    Place(true);
}

// Gives the offsets for progress p and the phase whose overrides apply. Needs a non-empty list.
// The returned pointer refers into phases, so it must not outlive a change to that list.
CinematicBulletCams::Evaluated CinematicBulletCams::Evaluate(float p) const {
    Evaluated out;
    const CamPhase& first = phases.front();
    out.position = first.positionOffset;
    out.euler = first.rotationOffsetEuler;
    out.active = &first;
    // The first phase stays the active one for the whole ride, so the overrides of later phases
    // are not applied either.
    if (straightRide) {
        out.euler = Vector3::Zero();
        return out;
    }
    if (phases.size() == 1) return out;
    std::size_t passed = 0;
    std::size_t count = 0;
    // Stops at the first phase not yet reached, hence the need for ascending atProgress. With
    // phases at 0, 0.5 and 1, p = 0.75 gives passed = 1 and count = 2, so the blend runs from the
    // second to the third.
    for (std::size_t i = 0; i < phases.size() && p >= phases[i].atProgress; ++i) {
        passed = i;
        ++count;
    }
    if (count == phases.size()) {
        const CamPhase& last = phases.back();
        out.position = last.positionOffset;
        out.euler = last.rotationOffsetEuler;
        out.active = &last;
        return out;
    }
    const CamPhase& from = phases[passed];
    const CamPhase& to = phases[passed + 1];
    // Two phases at practically the same progress leave no span to divide by, so the later one is
    // taken whole.
    if (std::abs(to.atProgress - from.atProgress) <= 0.00001f) {
        out.position = to.positionOffset;
        out.euler = to.rotationOffsetEuler;
        out.active = &to;
        return out;
    }
    // For p = 0.75 between 0.5 and 1, u is 0.5. Before the first phase's progress the clamp gives
    // 0, which holds the first phase's offsets.
    const float u = std::clamp((p - from.atProgress) / (to.atProgress - from.atProgress), 0.0f, 1.0f);
    out.position = Vector3::LerpUnclamped(from.positionOffset, to.positionOffset, u);
    out.euler = Vector3::LerpUnclamped(from.rotationOffsetEuler, to.rotationOffsetEuler, u);
    // Offsets blend but overrides do not: the phase being left stays active until the next one is
    // reached, so the time scale changes in steps.
    out.active = &from;
    return out;
}

// Called every frame of the ride with the active phase. A phase without an override writes
// nothing, so the value set by an earlier phase stays in force.
void CinematicBulletCams::ApplyPhase(const CamPhase& phase) {
    if (controlTimeScale && phase.overrideTimeScale) SetTimeScale(phase.timeScale);
    if (phase.overrideBulletSpeed) {
        if (PooledBullet* bullet = _pooledBullet.Get())
            bullet->SetPhaseSpeedMultiplier(std::max(phase.bulletSpeedMultiplier, 0.01f));
    }
}

void CinematicBulletCams::SetTimeScale(float scale) {
    const float clamped = std::clamp(scale, 0.001f, 1.0f);
    // The physics step shrinks with the scale, so the number of steps per real second stays the
    // same: 0.02 s at scale 0.2 becomes 0.004 s. If the scale is not held or the write is refused,
    // the step is left alone too. The clamp's lower bound means a phase can slow time but not stop
    // it.
    if (_slowMotion.held() && _slowMotion.Write(clamped)) engine::Time::SetFixedDeltaTime(_defaultFixedDelta * clamped);
}

void CinematicBulletCams::Place(bool atOnce) {
    engine::VirtualCamera* camera = Bullet_VCam.Get();
    if (camera == nullptr) return;
    const Vector3 desiredPos = transform().TransformPoint(_desiredPosOffset);
    // The offset is multiplied on the right, so its angles turn about the axes of the view along
    // the bullet, not the world's.
    const Quaternion desiredRot =
        Quaternion::LookRotation(transform().forward(), Vector3::Up()) * Quaternion::Euler(_desiredRotOffsetEuler);
    engine::Transform& view = camera->transform();
    if (atOnce) {
        view.SetPositionAndRotation(desiredPos, Framed(desiredRot, desiredPos));
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    // The eased eye is worked out first because the framing must fit the place the camera will
    // really have, not the one it is heading for.
    const Vector3 eye = Vector3::LerpUnclamped(view.position(), desiredPos, Smoothing(positionLerp, dt));
    view.SetPositionAndRotation(
        eye, Framed(Quaternion::Slerp(view.rotation(), desiredRot, Smoothing(rotationLerp, dt)), eye));
}

// The tap and the time limit are checked before the state, so they end a ride, a pull-back or a
// hold alike. Once a pull-back has begun, progress is no longer updated.
void CinematicBulletCams::LateUpdate() {
    engine::VirtualCamera* camera = Bullet_VCam.Get();
    if (!_active || camera == nullptr) return;
    if (skipOnTap && engine::Input::PointerDownThisFrame()) {
        Skip();
        return;
    }
    // One limit for ride, pull-back and hold together, counted from Begin; a long ride shortens
    // the hold.
    if (RealNow() - _startUnscaledTime > maxSequenceSecondsRealtime) {
        StopAndReturn();
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    switch (_pullBackState) {
        case PullBackState::Holding:
            ApplyHoldRotation(dt);
            // The view keeps turning toward the point throughout the hold, up to and including its
            // last frame.
            if (RealNow() >= _holdUntil) StopAndReturn();
            return;
        case PullBackState::Pulling: {
            engine::Transform& view = camera->transform();
            view.SetPosition(
                Vector3::LerpUnclamped(view.position(), _pullBackTargetPos, Smoothing(pullBackLerpSpeed, dt)));
            ApplyHoldRotation(dt);
            // Smoothing only approaches its goal, so within 1 cm (0.0001 is squared metres) counts
            // as arrived. From 3 m at 8 per second that takes about ln(300) / 8 = 0.71 s.
            if ((view.position() - _pullBackTargetPos).SqrMagnitude() < 0.0001f) {
                view.SetPosition(_pullBackTargetPos);
                _pullBackState = PullBackState::Holding;
                if (holdSecondsRealtime <= 0.0f) {
                    StopAndReturn();
                    return;
                }
                _holdUntil = RealNow() + holdSecondsRealtime;
            }
            return;
        }
        case PullBackState::None:
            break;
    }
    // Straight-line distance from the start, so 50 m out of 200 m is 0.25. The clamp keeps a
    // bullet past the end at 1.
    _progress = std::clamp(Vector3::Distance(transform().position(), _startPos) / _totalDistance, 0.0f, 1.0f);
    if (usePostImpactPullBack && autoTriggerOnProgress && !_pullBackTriggeredThisRun &&
        _progress >= triggerAtProgress) {
        StartPullBack();
        // The camera is now detached, and Place would pull it back to the bullet.
        if (_pullBackState != PullBackState::None) return;
    }
    if (phases.empty()) return;
    const Evaluated at = Evaluate(_progress);
    if (at.active != nullptr) ApplyPhase(*at.active);
    _desiredPosOffset = at.position;
    _desiredRotOffsetEuler = at.euler;
    Place(false);
}

// Runs at most once per sequence: progress stays at its trigger value after the hit, and without
// the flag the pull-back could start over.
void CinematicBulletCams::StartPullBack() {
    if (_pullBackTriggeredThisRun) return;
    _pullBackTriggeredThisRun = true;
    if (_blurOn) {
        _blurOn = false;
        if (LevelContext* context = LevelContext::Instance.Get()) context->SetCinematicBlur(false);
    }
    if (stopWindOnPullBack) StopWind();
    engine::VirtualCamera* camera = Bullet_VCam.Get();
    if (camera != nullptr) {
        // Detached first, so the bullet's further movement does not drag the camera along during
        // the pull-back.
        camera->transform().SetParent(nullptr, true);
        _pullBackStartPos = camera->transform().position();
        _pullBackLockedRot = camera->transform().rotation();
    } else {
        _pullBackStartPos = transform().TransformPoint(_desiredPosOffset);
        _pullBackLockedRot =
            Quaternion::LookRotation(transform().forward(), Vector3::Up()) * Quaternion::Euler(_desiredRotOffsetEuler);
    }
    // Against the flight direction: for a bullet flying along +z, a camera at z = 10 and a
    // distance of 3 m, the goal is z = 7.
    _pullBackTargetPos = _pullBackStartPos - transform().forward() * pullBackDistance;
    // Used only when no struck transform is known; the reported impact is preferred to the planned
    // one.
    _lookAtFallbackWorld = debugHasActualEnd ? debugActualEnd : debugPlannedEnd;
    _pullBackState = PullBackState::Pulling;
    // A delta of 0 gives a smoothing share of 0, so only Framed can turn the view here.
    ApplyHoldRotation(0.0f);  // framed from the first frame of the pull-back
}

void CinematicBulletCams::TriggerPostImpactPullBack() {
    if (_active && !_pullBackTriggeredThisRun) StartPullBack();
}

void CinematicBulletCams::ApplyHoldRotation(float realDelta) {
    engine::VirtualCamera* camera = Bullet_VCam.Get();
    if (camera == nullptr) return;
    engine::Transform& view = camera->transform();
    if (!lookAtTargetDuringHold) {
        view.SetRotation(Framed(_pullBackLockedRot, view.position()));
        return;
    }
    const engine::Transform* target = _lookAtTransform.Get();
    // Computed anew on each call from the local point, so the view follows a body part that moves
    // after the hit.
    const Vector3 point = target != nullptr ? target->TransformPoint(_lookAtLocalPoint) : _lookAtFallbackWorld;
    const Vector3 toPoint = point - view.position();
    // Nearer than 1 cm the direction means nothing, so the view keeps its rotation.
    if (toPoint.Magnitude() <= 0.01f) return;
    view.SetRotation(Framed(Quaternion::Slerp(view.rotation(), Quaternion::LookRotation(toPoint, Vector3::Up()),
                                              Smoothing(holdLookAtSpeed, realDelta)),
                            view.position()));
}

// Leaves the view alone while the point is inside the cone, otherwise turns it just far enough to
// bring the point to the cone's edge.
Quaternion CinematicBulletCams::FrameInMiddleThird(Quaternion rotation, Vector3 eye, Vector3 point, float verticalFov) {
    const Vector3 toPoint = point - eye;
    if (toPoint.Magnitude() <= 0.01f) return rotation;
    // The middle third's inscribed cone: a third of the half-height, so a point inside it is inside the
    // middle third across too (the picture is wider than high, or square).
    const float halfHeight = std::tan(std::clamp(verticalFov, 1.0f, 170.0f) * 0.5f * engine::Mathf::Deg2Rad);
    // For a 60 degree lens: tan 30 is 0.577, a third is 0.192, its arctangent 10.9 degrees, and
    // the 2 percent margin leaves about 10.7.
    const float limit = std::atan(halfHeight / 3.0f) * engine::Mathf::Rad2Deg * 0.98f;
    const Vector3 forward = rotation * Vector3::Forward();
    const float off = Vector3::Angle(forward, toPoint);
    if (off <= limit) return rotation;
    const Quaternion toward = Quaternion::FromToRotation(forward, toPoint);
    // Only the excess is turned: at 20 degrees off with a limit of 10.7, the share is 9.3 / 20,
    // about 0.47 of the full turn. The divisor is above the limit here, so it cannot be 0.
    return Quaternion::Slerp(Quaternion::Identity(), toward, (off - limit) / off) * rotation;
}

std::optional<Vector3> CinematicBulletCams::StruckPoint() const {
    const engine::Transform* target = _lookAtTransform.Get();
    if (target == nullptr) return std::nullopt;
    return target->TransformPoint(_lookAtLocalPoint);
}

Quaternion CinematicBulletCams::Framed(Quaternion rotation, Vector3 eye) const {
    const std::optional<Vector3> point = StruckPoint();
    const engine::VirtualCamera* camera = Bullet_VCam.Get();
    if (!point || camera == nullptr) return rotation;
    return FrameInMiddleThird(rotation, eye, *point, camera->lens.fieldOfView);
}

void CinematicBulletCams::Skip() {
    if (!_active) return;
    // Must precede StopAndReturn, which drops the reference to the bullet.
    if (PooledBullet* bullet = _pooledBullet.Get()) bullet->SetPhaseSpeedMultiplier(1.0f);
    engine::Log::Info("CinematicBulletCams: ride skipped");
    StopAndReturn();
}

void CinematicBulletCams::NotifyImpact(Vector3 impactPoint) {
    if (!_active) return;
    debugActualEnd = impactPoint;
    debugHasActualEnd = true;
    // Rescales progress to the real hit. With 100 m planned and the impact at 80 m, a bullet 40 m
    // out goes from 0.4 to 0.5 and reaches 1 at the hit.
    _totalDistance = std::max(Vector3::Distance(_startPos, impactPoint), 0.01f);
}

void CinematicBulletCams::SetLookAtHitPoint(engine::Transform& hitTransform, Vector3 localHitPoint) {
    _lookAtTransform = engine::Ref<engine::Transform>(&hitTransform);
    _lookAtLocalPoint = localHitPoint;
}

void CinematicBulletCams::StopAndReturn() {
    if (!_active) return;
    StopWind();
    LevelContext* context = LevelContext::Instance.Get();
    if (context != nullptr) context->doingCinematic = false;
    // Cleared before the calls below, so an ending triggered from within them returns at the
    // guard.
    _active = false;
    _pullBackState = PullBackState::None;
    _pooledBullet = {};
    if (engine::CameraBrain* brain = _cb.Get()) brain->defaultBlendTime = _defaultBlendTime;
    _cb = {};
    if (engine::VirtualCamera* camera = Bullet_VCam.Get()) camera->SetPriority(restPriority);
    ReattachCamera();
    // Every ending turns the blur off, not only the pull-back.
    if (_blurOn) {
        _blurOn = false;
        if (context != nullptr) context->SetCinematicBlur(false);
    }
    // Listeners run before ResetSequence, so a slow-motion scale held by this camera is still in
    // force for them.
    if (context != nullptr) context->OnCameraShotEnded.Invoke();
    ResetSequence();
    engine::Log::Info(
        engine::Format("CinematicBulletCams: view handed back; time scale {0:0.00}", engine::Time::timeScale()));
}

void CinematicBulletCams::OnDisable() {
    // Does nothing when no sequence runs, so ordinary disabling leaves the time scale and the
    // camera untouched.
    StopAndReturn();
}

}  // namespace game
