/*
 * Repairs lens values and mixes two camera states. Both functions leave their inputs untouched and
 * return a new value.
 */
#include "engine/camera/CameraState.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

LensSettings LensSettings::Sanitized(bool& changed) const {
    const LensSettings defaults;
    LensSettings out = *this;
    // Non-finite values go first because std::clamp would let a NaN through. The far plane is
    // settled last, since it depends on the corrected near plane: near 5 with far 3 gives far 11.
    if (!std::isfinite(out.fieldOfView)) out.fieldOfView = defaults.fieldOfView;
    if (!std::isfinite(out.nearClipPlane)) out.nearClipPlane = defaults.nearClipPlane;
    if (!std::isfinite(out.farClipPlane)) out.farClipPlane = defaults.farClipPlane;
    out.fieldOfView = std::clamp(out.fieldOfView, 0.01f, 179.0f);
    out.nearClipPlane = std::max(out.nearClipPlane, 0.001f);
    if (!(out.farClipPlane > out.nearClipPlane)) out.farClipPlane = out.nearClipPlane * 2.0f + 1.0f;
    // A replaced NaN counts as changed too, since NaN is unequal to everything.
    changed = out.fieldOfView != fieldOfView || out.nearClipPlane != nearClipPlane || out.farClipPlane != farClipPlane;
    return out;
}

CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState out;
    out.position = Vector3::Lerp(a.position, b.position, t);
    out.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    // Plain interpolation keeps near below far as long as both lenses do.
    out.lens.fieldOfView = Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.nearClipPlane = Mathf::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    out.lens.farClipPlane = Mathf::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return out;
}

}  // namespace engine
