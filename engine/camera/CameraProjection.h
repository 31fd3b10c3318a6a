#pragma once
// The maths of a perspective camera as a plain value: a pose, a lens and the pixel rectangle it draws
// into. Camera builds one per query from its transform and settings; tests and tools may use it alone.
//
// Conventions: view space is the camera's local frame (left-handed, +Z forward, +Y up), the projection is
// Matrix4x4::Perspective (clip w = view z). Screen points are pixels with the origin at the bottom left of
// the screen; viewport points are 0..1 over the camera's pixel rectangle, (0, 0) bottom left. The z of a
// projected point is its depth in metres along the camera's forward axis: negative behind the camera,
// where x and y come out mirrored through the centre, as a plain perspective divide gives them.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraProjection {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees, 0..180 exclusive
    float nearClip = 0.3f;      // metres, > 0
    float farClip = 1000.0f;    // metres, > nearClip
    Rect pixelRect{0.0f, 0.0f, 1920.0f, 1080.0f};
    float aspectOverride = 0.0f;  // width / height; 0 or less: from pixelRect

    // Width / height of the image: the override when set, else the pixel rectangle's (1 when degenerate).
    float Aspect() const;

    Matrix4x4 ProjectionMatrix() const;
    // World to view space: the inverse of the camera's unscaled pose.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z is the depth in metres along the camera's forward axis.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;    // z passes through
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;  // z passes through
    // Ray from the near plane through the point (z ignored), unit direction.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
};

// Ease in-out over 0..1 (t clamped): slow at both ends, symmetric, so EaseInOut(0.5) == 0.5.
constexpr float EaseInOut(float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine
