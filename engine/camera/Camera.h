#pragma once
// Camera: a perspective view of the world from its object's transform (position and rotation; scale is
// ignored). It answers the projection questions game code asks (screen and viewport rays, world to screen)
// headless, and the desktop renderer draws through it. Where it looks is the transform's business; a
// CameraBrain on the same object moves it to follow virtual cameras.
//
// Screen points are pixels with the origin at the bottom left of the screen (the Engine's screen size);
// the camera draws into `rect`, a normalized part of the screen (default the whole of it). Viewport
// points are 0..1 over that part. The z of a projected point is its depth along the camera's forward axis
// in metres, negative behind the camera (see CameraProjection.h for the conventions).
//
// Camera::main() is the first enabled camera, in the order they were enabled, whose object is tagged
// "MainCamera"; an empty handle when there is none.

#include <cstdint>

#include "engine/camera/CameraProjection.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();

    static Ref<Camera> main();

    // ---- lens ----
    // Vertical field of view in degrees, 0..180 exclusive; other values are refused with a logged error.
    float fieldOfView() const { return _lens.fieldOfView; }
    void SetFieldOfView(float degrees);
    // Metres; near > 0 and far > near, else refused with a logged error.
    float nearClipPlane() const { return _lens.nearClipPlane; }
    void SetNearClipPlane(float metres);
    float farClipPlane() const { return _lens.farClipPlane; }
    void SetFarClipPlane(float metres);
    const LensSettings& lens() const { return _lens; }
    // Sets all three (already valid values, as the camera brain gives them).
    void SetLens(const LensSettings& lens);

    // ---- where it draws ----
    // Normalized part of the screen (0..1 each way); clamped into the screen.
    Rect rect() const { return _rect; }
    void SetRect(Rect normalized);
    // The same in pixels of the current screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width / height: from pixelRect unless set (> 0) with SetAspect.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspectOverride = 0.0f; }

    // ---- drawing data (read by the renderer only) ----
    float depth = 0.0f;                       // cameras draw in increasing depth order
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // ---- maths ----
    CameraProjection projection() const;
    Matrix4x4 projectionMatrix() const { return projection().ProjectionMatrix(); }
    Matrix4x4 worldToCameraMatrix() const { return projection().WorldToCameraMatrix(); }
    Matrix4x4 cameraToWorldMatrix() const { return projection().CameraToWorldMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return projection().WorldToViewportPoint(world); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return projection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return projection().ViewportToScreenPoint(viewport); }
    // z: depth in metres in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return projection().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return projection().ViewportToWorldPoint(viewport); }
    // Rays start on the near plane; the z of the point is ignored.
    Ray ScreenPointToRay(Vector3 screen) const { return projection().ScreenPointToRay(screen); }
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}); }
    Ray ViewportPointToRay(Vector3 viewport) const { return projection().ViewportPointToRay(viewport); }
    Ray ViewportPointToRay(Vector2 viewport) const { return ViewportPointToRay(Vector3{viewport.x, viewport.y, 0.0f}); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LensSettings _lens;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    float _aspectOverride = 0.0f;
};

}  // namespace engine
