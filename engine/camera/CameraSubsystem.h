#pragma once
// The camera subsystem of an Engine: it knows every enabled Camera, VirtualCamera and CameraBrain (in the
// order they were enabled), hands out the activation serials that break priority ties between virtual
// cameras, and runs every brain in frame step 9, after LateUpdate. Added on first use; owned by the Engine.

#include <cstdint>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class CameraBrain;
class Engine;
class VirtualCamera;

class CameraSubsystem final : public EngineSubsystem {
public:
    // The engine's camera subsystem, added when it has none yet.
    static CameraSubsystem& Of(Engine& engine);
    // The current Engine's, or nullptr (no Engine, or no camera was ever enabled in it).
    static CameraSubsystem* TryCurrent();

    void OnCameraBrain() override;

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);

    // Enabled components, in the order they were enabled (entries may read empty until the next step).
    const std::vector<Ref<Camera>>& cameras() const { return _cameras; }
    const std::vector<Ref<VirtualCamera>>& virtualCameras() const { return _virtualCameras; }
    const std::vector<Ref<CameraBrain>>& brains() const { return _brains; }

    // A fresh, increasing serial: a virtual camera takes one when it goes live-eligible (enabled, or its
    // priority raised), and the newest wins a priority tie.
    std::uint64_t NextActivationSerial() { return ++_activationSerial; }

private:
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCamera>> _virtualCameras;
    std::vector<Ref<CameraBrain>> _brains;
    std::uint64_t _activationSerial = 0;
};

}  // namespace engine
