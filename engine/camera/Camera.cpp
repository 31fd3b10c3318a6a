/*
 * Keeps a camera's lens, viewport rectangle and aspect override, and packs them with the
 * transform's pose into a new CameraProjection for each query, so no derived value is cached that
 * could go stale. Setters check input before storing it: the single-value ones log an error and
 * keep the old value, while SetLens corrects the values instead. Enabling and disabling add the
 * camera to and remove it from the CameraSubsystem list that main() searches.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/CameraSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Without a current engine this falls back to 1920x1080, the same size as CameraProjection's
// default rectangle, so projection queries still give usable numbers.
void GetScreenSize(float& width, float& height) {
    const Engine* engine = Engine::TryCurrent();
    width = engine != nullptr ? static_cast<float>(engine->screenWidth()) : 1920.0f;
    height = engine != nullptr ? static_cast<float>(engine->screenHeight()) : 1080.0f;
}

}  // namespace

Camera::Camera() : Behaviour(FrameHooks::None) {}

// Walks the list on each call, so a changed tag or enabled state takes effect at once. Entries
// whose handle is empty are passed over.
Ref<Camera> Camera::main() {
    CameraSubsystem* subsystem = CameraSubsystem::TryCurrent();
    if (subsystem == nullptr) return {};
    for (const Ref<Camera>& ref : subsystem->cameras()) {
        Camera* camera = ref.Get();
        if (camera != nullptr && camera->isActiveAndEnabled() && camera->CompareTag(kMainCameraTag)) return ref;
    }
    return {};
}

void Camera::SetFieldOfView(float degrees) {
    // Written as the negation of the valid range so that NaN, for which both comparisons are
    // false, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera '" + gameObject().name + "': field of view " + std::to_string(degrees) +
                   " refused (0..180 degrees, exclusive)");
        return;
    }
    _lens.fieldOfView = degrees;
}

void Camera::SetNearClipPlane(float metres) {
    // Checked against the far plane held now, so order matters when both planes move: going from
    // 0.3..1000 to 2000..5000 needs the far plane set first.
    if (!(metres > 0.0f && metres < _lens.farClipPlane)) {
        Log::Error("Camera '" + gameObject().name + "': near plane " + std::to_string(metres) +
                   " refused (above 0 and below the far plane " + std::to_string(_lens.farClipPlane) + ")");
        return;
    }
    _lens.nearClipPlane = metres;
}

void Camera::SetFarClipPlane(float metres) {
    // Positive infinity passes the first test, hence the separate finite check.
    if (!(metres > _lens.nearClipPlane) || !std::isfinite(metres)) {
        Log::Error("Camera '" + gameObject().name + "': far plane " + std::to_string(metres) +
                   " refused (finite and beyond the near plane " + std::to_string(_lens.nearClipPlane) + ")");
        return;
    }
    _lens.farClipPlane = metres;
}

void Camera::SetLens(const LensSettings& lens) {
    bool changed = false;
    // Sanitized needs the flag, but it is not read here: out-of-range values are corrected without
    // a log entry.
    _lens = lens.Sanitized(changed);
}

void Camera::SetRect(Rect normalized) {
    if (!std::isfinite(normalized.x) || !std::isfinite(normalized.y) || !std::isfinite(normalized.width) ||
        !std::isfinite(normalized.height)) {
        Log::Error("Camera '" + gameObject().name + "': viewport rectangle refused (not finite)");
        return;
    }
    // Clamping the edges rather than the size cuts off what lies outside the screen: x 0.5 with
    // width 1 has edges 0.5 and 1.5, and ends up 0.5 wide.
    const float x0 = std::clamp(normalized.xMin(), 0.0f, 1.0f);
    const float y0 = std::clamp(normalized.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(normalized.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(normalized.yMax(), 0.0f, 1.0f);
    _rect = Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Camera::pixelRect() const {
    float width = 0.0f;
    float height = 0.0f;
    GetScreenSize(width, height);
    return {_rect.x * width, _rect.y * height, _rect.width * width, _rect.height * height};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    return projection().Aspect();
}

void Camera::SetAspect(float aspectRatio) {
    if (!(aspectRatio > 0.0f) || !std::isfinite(aspectRatio)) {
        Log::Error("Camera '" + gameObject().name + "': aspect " + std::to_string(aspectRatio) +
                   " refused (a number above 0)");
        return;
    }
    // Holds through later screen and rectangle changes until ResetAspect puts back 0, which the
    // projection takes as "derive it from pixelRect".
    _aspectOverride = aspectRatio;
}

CameraProjection Camera::projection() const {
    CameraProjection p;
    const Transform& t = transform();
    p.position = t.position();
    p.rotation = t.rotation();
    p.fieldOfView = _lens.fieldOfView;
    p.nearClip = _lens.nearClipPlane;
    p.farClip = _lens.farClipPlane;
    p.pixelRect = pixelRect();
    p.aspectOverride = _aspectOverride;
    return p;
}

void Camera::OnEnable() {
    CameraSubsystem::Of(Engine::Current()).Register(*this);
}

void Camera::OnDisable() {
    // With no subsystem left there is no list to leave, so this does nothing, whereas OnEnable
    // goes through Engine::Current().
    if (CameraSubsystem* subsystem = CameraSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
