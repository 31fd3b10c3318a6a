#pragma once
// VirtualCamera: a candidate view for the real camera. It is its object's transform (position and
// rotation) plus a lens; a CameraBrain makes the highest-priority enabled virtual camera the live one and
// moves its camera there, blending when the live one changes. Switching views is done by changing
// priorities or enabling and disabling virtual cameras.
//
// Targets are optional. With `follow` the virtual camera's transform is placed, every brain step, at the
// follow target's position plus followOffset (world axes); with `lookAt` it is turned to face the look-at
// target's position (world up). Without either the transform stays wherever game code puts it (for
// example as a child of a moving object).
//
// Ties between equal priorities go to the camera that became eligible last: enabling a virtual camera,
// or raising its priority, takes a fresh activation serial.

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

class VirtualCamera : public Behaviour {
public:
    VirtualCamera();

    // Higher wins. Raising it makes this camera the newest among its equals.
    int priority() const { return _priority; }
    void SetPriority(int priority);

    LensSettings lens;  // out-of-range values are clamped (with one logged error) when used

    Ref<Transform> follow;
    Vector3 followOffset = Vector3::Zero();
    Ref<Transform> lookAt;

    // True while some brain shows this camera, alone or as one side of a blend.
    bool isLive() const;
    std::uint64_t activationSerial() const { return _activationSerial; }

    // Moves the transform after the targets (no-op without targets). Called by the brains.
    void UpdateFromTargets();
    // The view this camera gives now: its transform's pose and its lens, sanitized.
    CameraState State() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    std::uint64_t _activationSerial = 0;
    mutable bool _lensReported = false;
};

}  // namespace engine
