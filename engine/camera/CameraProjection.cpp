/*
 * Converts points and rays between world, viewport and screen space. Viewport space is the middle
 * step: the screen versions rescale by pixelRect and hand over to the viewport versions. Points
 * are scaled directly by the half-angle tangent and the aspect instead of through the matrices, so
 * both routes must keep the same conventions. Functions that use the rotation normalise it first,
 * so its length does not scale the result.
 */
#include "engine/camera/CameraProjection.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The smallest depth used in a perspective divide, so a point in the camera's plane gives large but finite
// coordinates instead of infinities.
constexpr float kMinDepth = 1e-7f;

// Half the height of the view at a depth of 1 metre: for 60 degrees it is tan(30), about 0.577.
float TanHalfFov(float fieldOfView) {
    return std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
}

}  // namespace

float CameraProjection::Aspect() const {
    if (aspectOverride > 0.0f && std::isfinite(aspectOverride)) return aspectOverride;
    if (pixelRect.width > 0.0f && pixelRect.height > 0.0f) return pixelRect.width / pixelRect.height;
    return 1.0f;
}

Matrix4x4 CameraProjection::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

Matrix4x4 CameraProjection::CameraToWorldMatrix() const {
    return Matrix4x4::TRS(position, rotation.Normalized(), Vector3::One());
}

Matrix4x4 CameraProjection::WorldToCameraMatrix() const {
    // The inverse of a rotation and a translation, without a general inverse.
    const Quaternion inverse = rotation.Normalized().Inverse();
    // Undoes the pose in reverse order: the translation is taken off first, then the rotation.
    return Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-position);
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = rotation.Normalized().Inverse() * (world - position);
    float depth = local.z;
    // Only the divisor is replaced, and with a positive value even for a tiny negative depth; the
    // returned z keeps the real depth.
    if (std::fabs(depth) < kMinDepth) depth = kMinDepth;
    const float tanHalf = TanHalfFov(fieldOfView);
    const float x = local.x / (depth * tanHalf * Aspect());
    const float y = local.y / (depth * tanHalf);
    // Maps -1..1 to 0..1. With a 90 degree field of view, a point 1 metre up at depth 2 has y =
    // 0.5 and lands at 0.75.
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

Vector3 CameraProjection::ViewportToScreenPoint(Vector3 viewport) const {
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

Vector3 CameraProjection::ScreenToViewportPoint(Vector3 screen) const {
    // An empty rectangle divides by 1, which keeps the result finite.
    const float w = pixelRect.width != 0.0f ? pixelRect.width : 1.0f;
    const float h = pixelRect.height != 0.0f ? pixelRect.height : 1.0f;
    return {(screen.x - pixelRect.x) / w, (screen.y - pixelRect.y) / h, screen.z};
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraProjection::ViewportToWorldPoint(Vector3 viewport) const {
    const float tanHalf = TanHalfFov(fieldOfView);
    // Built at depth 1, so multiplying by viewport.z gives a point at exactly that depth.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    return position + rotation.Normalized() * (local * viewport.z);
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraProjection::ViewportPointToRay(Vector3 viewport) const {
    const float tanHalf = TanHalfFov(fieldOfView);
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Quaternion q = rotation.Normalized();
    // `local` has z = 1, so scaling it by nearClip puts the origin on the near plane. Away from
    // the centre `local` is longer than 1, so the unit direction relies on Ray's constructor.
    return Ray(position + q * (local * nearClip), q * local);
}

Ray CameraProjection::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
