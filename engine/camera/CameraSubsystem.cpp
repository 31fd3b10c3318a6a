/*
 * Tracks the enabled camera components of one engine and drives the brains once per frame, in the
 * camera phase. Components enter and leave through the Register and Unregister overloads, and the
 * lists hold handles rather than ownership. During the camera phase each usable brain receives a
 * time delta and does the actual view work itself.
 */
#include "engine/camera/CameraSubsystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/RefList.h"

namespace engine {

CameraSubsystem& CameraSubsystem::Of(Engine& engine) {
    return engine.GetOrAddSubsystem<CameraSubsystem>();
}

// Unlike Of, this lookup adds no subsystem, so code that only queries or unregisters leaves an
// engine without cameras unchanged.
CameraSubsystem* CameraSubsystem::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSubsystem<CameraSubsystem>() : nullptr;
}

void CameraSubsystem::Register(Camera& camera) {
    AddOnce(_cameras, camera);
}
void CameraSubsystem::Unregister(Camera& camera) {
    RemoveWithDead(_cameras, camera);
}
void CameraSubsystem::Register(VirtualCamera& camera) {
    AddOnce(_virtualCameras, camera);
}
void CameraSubsystem::Unregister(VirtualCamera& camera) {
    RemoveWithDead(_virtualCameras, camera);
}
void CameraSubsystem::Register(CameraBrain& brain) {
    AddOnce(_brains, brain);
}
void CameraSubsystem::Unregister(CameraBrain& brain) {
    RemoveWithDead(_brains, brain);
}

void CameraSubsystem::OnCameraBrain() {
    const FrameClock& clock = engine().clock();
    // A brain's event handlers may enable or disable cameras and brains: walk a snapshot.
    const std::vector<Ref<CameraBrain>> brains = _brains;
    for (const Ref<CameraBrain>& ref : brains) {
        // Tested when its turn comes, because an earlier brain's handlers may have destroyed or
        // disabled this one after the snapshot was taken.
        CameraBrain* brain = ref.Get();
        if (brain == nullptr || !brain->isActiveAndEnabled()) continue;
        brain->UpdateBrain(brain->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
    }
}

}  // namespace engine
