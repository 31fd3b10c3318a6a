#include "engine/camera/CameraSubsystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T& item) {
    const T* target = &item;
    std::erase_if(list, [target](const Ref<T>& ref) { return !ref || ref.Get() == target; });
}

}  // namespace

CameraSubsystem& CameraSubsystem::Of(Engine& engine) {
    if (CameraSubsystem* existing = engine.GetSubsystem<CameraSubsystem>()) return *existing;
    return engine.AddSubsystem<CameraSubsystem>();
}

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
        CameraBrain* brain = ref.Get();
        if (brain == nullptr || !brain->isActiveAndEnabled()) continue;
        brain->UpdateBrain(brain->ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime);
    }
}

}  // namespace engine
