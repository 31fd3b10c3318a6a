/*
 * Turns a set of prioritised virtual cameras into one view. Each UpdateBrain call lets the enabled
 * cameras follow their targets, picks the live one, starts or advances a blend, and passes the
 * resulting state to Apply, which writes the transform and the Camera's lens. The follow pass has
 * to come first because the blend reads the poses it moves. Between steps _active, _blend and
 * _output carry the state, and _output, the last view written, is where the next blend starts.
 */
#include "engine/camera/CameraBrain.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraProjection.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

CameraBrain::CameraBrain() : Behaviour(FrameHooks::None) {}

float CameraBrain::blendProgress() const {
    if (!_blend) return 1.0f;
    return _blend->duration > 0.0f ? std::fmin(_blend->elapsed / _blend->duration, 1.0f) : 1.0f;
}

bool CameraBrain::Shows(const VirtualCamera& camera) const {
    if (_active.Get() == &camera) return true;
    // A blend begun during another has an empty `from`, so the camera being left then does not
    // count as shown.
    return _blend.has_value() && _blend->from.Get() == &camera;
}

VirtualCamera* CameraBrain::ChooseLive() const {
    CameraSubsystem* subsystem = CameraSubsystem::TryCurrent();
    if (subsystem == nullptr) return nullptr;
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : subsystem->virtualCameras()) {
        VirtualCamera* candidate = ref.Get();
        if (candidate == nullptr || !candidate->isActiveAndEnabled()) continue;
        // Equal priorities are settled by the higher activation serial, so with distinct serials
        // the result does not depend on list order.
        if (best == nullptr || candidate->priority() > best->priority() ||
            (candidate->priority() == best->priority() && candidate->activationSerial() > best->activationSerial())) {
            best = candidate;
        }
    }
    return best;
}

float CameraBrain::BlendTimeForChange() {
    // NaN and infinity both end in a cut at each change, but the error is logged once per brain
    // because the flag is never cleared.
    if (std::isfinite(defaultBlendTime)) return defaultBlendTime > 0.0f ? defaultBlendTime : 0.0f;
    if (!_blendTimeReported) {
        _blendTimeReported = true;
        Log::Error("CameraBrain '" + gameObject().name + "': blend time is not a finite number; cutting instead");
    }
    return 0.0f;
}

void CameraBrain::Apply(const CameraState& state) {
    // Stored even when the object has no Camera, so later blends still have a starting view.
    _output = state;
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetLens(state.lens);
    } else if (!_cameraReported) {
        _cameraReported = true;
        Log::Warning("CameraBrain '" + gameObject().name + "': no Camera on its object; only the transform moves");
    }
}

void CameraBrain::UpdateBrain(float deltaTime) {
    // A bad delta counts as no time passing. A NaN added to `elapsed` would make the end-of-blend
    // test false from then on, and the blend would never finish.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    if (CameraSubsystem* subsystem = CameraSubsystem::TryCurrent()) {
        // Copy: moving a transform runs no game code, but keep the walk independent of the list anyway.
        const std::vector<Ref<VirtualCamera>> cameras = subsystem->virtualCameras();
        for (const Ref<VirtualCamera>& ref : cameras) {
            if (VirtualCamera* camera = ref.Get(); camera != nullptr && camera->isActiveAndEnabled()) {
                camera->UpdateFromTargets();
            }
        }
    }

    VirtualCamera* live = ChooseLive();
    const bool changed = live != nullptr && live != _active.Get();
    if (changed) {
        const Ref<VirtualCamera> previous = _active;
        const float duration = BlendTimeForChange();
        // No output yet means this is the first live camera, so there is no view to blend from.
        if (!_output.has_value() || duration <= 0.0f) {
            _blend.reset();
        } else {
            Blend blend;
            // `elapsed` stays 0 in this step, because time is added only in the branch without a
            // change.
            blend.duration = duration;
            blend.fromSnapshot = *_output;
            // Outside a blend the old camera keeps moving while we leave it; inside one, start from the view
            // on screen now rather than nesting blends.
            if (!_blend.has_value()) blend.from = previous;
            _blend = blend;
        }
        _active = Ref<VirtualCamera>(live);
        // Handlers run with _active and _blend already switched, but before this step's view is
        // written, so outputState() still gives the previous one.
        cameraActivated.Invoke(_active, previous);
    } else if (_blend.has_value()) {
        _blend->elapsed += deltaTime;
    }

    // Read again from the handle instead of using `live`, since a handler may have disabled or
    // destroyed that camera.
    VirtualCamera* target = _active.Get();
    if (target == nullptr || !target->isActiveAndEnabled()) {
        // The live camera went away and nothing replaced it: hold the last view. Whichever camera comes
        // next counts as a change and blends from here.
        _blend.reset();
        _active.Reset();
        return;
    }
    const CameraState to = target->State();
    if (!_blend.has_value()) {
        Apply(to);
        return;
    }
    if (_blend->elapsed >= _blend->duration) {
        _blend.reset();
        Apply(to);
        return;
    }
    const VirtualCamera* from = _blend->from.Get();
    // Refreshing the snapshot at each step means that if the old camera is destroyed, the blend
    // goes on from its last known state without a jump.
    if (from != nullptr) _blend->fromSnapshot = from->State();
    // Half a second into a 2 second blend the ratio is 0.25, which eases to 0.0625 * 2.5 =
    // 0.15625.
    const float t = EaseInOut(_blend->elapsed / _blend->duration);
    Apply(CameraState::Blend(_blend->fromSnapshot, to, t));
}

void CameraBrain::OnEnable() {
    CameraSubsystem::Of(Engine::Current()).Register(*this);
}

// Only leaves the subsystem's list: _active, _blend and _output are kept, and the next UpdateBrain
// goes on from them.
void CameraBrain::OnDisable() {
    if (CameraSubsystem* subsystem = CameraSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
