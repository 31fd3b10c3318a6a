#pragma once
// CameraBrain: sits on the object of a Camera (normally the main camera) and makes it show the live
// virtual camera. In frame step 9, after LateUpdate, it moves virtual cameras after their targets, picks
// the highest-priority enabled one (ties: the newest, see VirtualCamera.h) and writes that camera's pose
// and lens into its object's transform and Camera.
//
// When the live virtual camera changes, the view blends from the old one to the new one over
// defaultBlendTime seconds (read at the moment of the change; 0 or less cuts) with ease in-out: position
// and lens values linearly, rotation by slerp, both ends followed live while the blend runs. The frame
// of the change shows the old view; each later frame adds its delta. A change during a blend starts a new
// blend from the view shown at that moment. The very first live camera is a cut. Blends run on game time,
// or on real time with ignoreTimeScale (the bullet camera drops the time scale to 0.001).
//
// With no enabled virtual camera the brain leaves its camera where it is.

#include <optional>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Behaviour {
public:
    CameraBrain();

    // Seconds of a blend between live cameras, >= 0 (0 cuts). Read when the live camera changes.
    float defaultBlendTime = 2.0f;
    // Blend on real time instead of game time.
    bool ignoreTimeScale = false;

    // Fired in step 9 when the live camera changes: (new live camera, previous one or empty).
    Event<Ref<VirtualCamera>, Ref<VirtualCamera>> cameraActivated;

    Ref<VirtualCamera> activeVirtualCamera() const { return _active; }
    bool isBlending() const { return _blend.has_value(); }
    // 0..1 through the running blend in time (before easing); 1 without one.
    float blendProgress() const;
    // The view written into the camera at the last step (nothing before the first live camera).
    const std::optional<CameraState>& outputState() const { return _output; }
    // True when `camera` is live here or the side being blended away from.
    bool Shows(const VirtualCamera& camera) const;

    // One brain step with `deltaTime` seconds of the brain's clock. Called by the camera subsystem.
    void UpdateBrain(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        Ref<VirtualCamera> from;   // followed live while it exists
        CameraState fromSnapshot;  // used when `from` is empty or gone
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    VirtualCamera* ChooseLive() const;
    float BlendTimeForChange();
    void Apply(const CameraState& state);

    Ref<VirtualCamera> _active;
    std::optional<Blend> _blend;
    std::optional<CameraState> _output;
    bool _blendTimeReported = false;
    bool _cameraReported = false;
};

}  // namespace engine
