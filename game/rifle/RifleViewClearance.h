#pragma once
// RifleViewClearance: keeps the rifle model out of the camera's way while the scope rises. The unscoped view
// shows the model low on the right; raising the scope blends the camera forward onto the scope's axis, along
// a path that runs through the stock and the eyepiece. While the scope is up (ScopeZoomController::IsScoped)
// the model sinks and dips its muzzle, away from that path, over `lowerTime`; once fully down its renderers
// are hidden. Lowering the scope brings it back up the same way, shown again from its first step.
//
// Runs in late update on real time, the clock of the camera blend it keeps clear of (so a slowed or paused
// game never leaves the model in the view's path). It moves only the local pose of its own object (the
// model) and shows or hides the renderers below it; the zoom controller is borrowed, a missing one leaves
// the model where it is.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ScopeZoomController;

class RifleViewClearance final : public engine::Behaviour {
public:
    RifleViewClearance() : Behaviour(engine::FrameHooks::LateUpdate) {}

    engine::Ref<ScopeZoomController> zoom;
    float lowerTime = 0.12f;  // s of real time from shown to fully down (and back); <= 0: at once
    float drop = 0.32f;       // m the model sinks, in its parent's space
    float tilt = 30.0f;       // degrees the muzzle dips

    // 0 in place, 1 fully down.
    float progress() const { return _progress; }
    // Fully down and hidden.
    bool lowered() const { return _progress >= 1.0f; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    engine::Vector3 _restPosition;
    engine::Quaternion _restRotation;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    float _progress = 0.0f;
    bool _started = false;
};

}  // namespace game
