#pragma once
// What a camera shows, as a value: a pose and a lens. Virtual cameras produce one, the camera brain blends
// two of them and writes the result into the real camera.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;     // vertical, degrees, 0..180 exclusive
    float nearClipPlane = 0.3f;    // metres, > 0
    float farClipPlane = 1000.0f;  // metres, > nearClipPlane

    // The lens with every value moved into its range (fov 0.01..179, near >= 0.001, far > near; values
    // that are not finite take the defaults). `changed` tells whether anything had to move.
    LensSettings Sanitized(bool& changed) const;
};

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    // a at t = 0, b at t = 1 (t clamped): positions and lens values linearly, rotations by slerp. The
    // caller applies any easing to t.
    static CameraState Blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
