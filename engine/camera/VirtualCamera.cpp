/*
 * Supplies a candidate view and registers it with the camera subsystem while the component is
 * enabled. It asks for no per-frame hooks; UpdateFromTargets moves the transform and State then
 * reads that transform, so the targets must be applied first for the view to reflect them.
 * Liveness is not stored here but asked of the active brains each time.
 */
#include "engine/camera/VirtualCamera.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

VirtualCamera::VirtualCamera() : Behaviour(FrameHooks::None) {}

void VirtualCamera::SetPriority(int priority) {
    // Only a real increase takes a new serial: going from 10 to 20 does, while 10 to 10 or 10 to 5
    // keeps the old one. A disabled camera needs none here, because OnEnable takes one.
    const bool raised = priority > _priority;
    _priority = priority;
    if (raised && isActiveAndEnabled()) {
        if (CameraSubsystem* subsystem = CameraSubsystem::TryCurrent()) {
            _activationSerial = subsystem->NextActivationSerial();
        }
    }
}

bool VirtualCamera::isLive() const {
    CameraSubsystem* subsystem = CameraSubsystem::TryCurrent();
    if (subsystem == nullptr) return false;
    for (const Ref<CameraBrain>& ref : subsystem->brains()) {
        const CameraBrain* brain = ref.Get();
        if (brain != nullptr && brain->isActiveAndEnabled() && brain->Shows(*this)) return true;
    }
    return false;
}

void VirtualCamera::UpdateFromTargets() {
    Transform* followTarget = follow.Get();
    Transform* lookTarget = lookAt.Get();
    if (followTarget == nullptr && lookTarget == nullptr) return;
    Transform& self = transform();
    // Position comes before rotation, since the look direction is measured from the position just
    // set.
    if (followTarget != nullptr) self.SetPosition(followTarget->position() + followOffset);
    if (lookTarget != nullptr) {
        const Vector3 direction = lookTarget->position() - self.position();
        // The threshold applies to the squared length, so a target closer than about 0.00001 units
        // gives no usable direction and the old rotation stays.
        if (direction.SqrMagnitude() > 1e-10f) self.SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
    }
}

CameraState VirtualCamera::State() const {
    CameraState state;
    const Transform& t = transform();
    state.position = t.position();
    state.rotation = t.rotation();
    bool changed = false;
    state.lens = lens.Sanitized(changed);
    // The flag is never cleared, so each camera logs a bad lens once even if the lens is corrected
    // and later goes bad again. It is mutable because this method is const.
    if (changed && !_lensReported) {
        _lensReported = true;
        Log::Error("VirtualCamera '" + gameObject().name + "': lens out of range (fov " +
                   std::to_string(lens.fieldOfView) + ", near " + std::to_string(lens.nearClipPlane) + ", far " +
                   std::to_string(lens.farClipPlane) + "); clamped");
    }
    return state;
}

void VirtualCamera::OnEnable() {
    CameraSubsystem& subsystem = CameraSubsystem::Of(Engine::Current());
    subsystem.Register(*this);
    _activationSerial = subsystem.NextActivationSerial();
}

void VirtualCamera::OnDisable() {
    if (CameraSubsystem* subsystem = CameraSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
