/*
 * Turns a screen size and density into one canvas scale. The setters check or clamp their numbers,
 * store them and mark the layout dirty, while a refused value leaves both the setting and the
 * layout alone. ComputeScaleFactor changes nothing and relies on those checks, since it divides by
 * the stored reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(CanvasScaleMode mode) {
    _mode = mode;
    MarkLayoutDirty();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it through.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Log::Error("CanvasScaler on '" + gameObject().name + "': reference resolution must be positive; kept " +
                   std::to_string(static_cast<int>(_reference.x)) + "x" +
                   std::to_string(static_cast<int>(_reference.y)));
        return;
    }
    _reference = resolution;
    MarkLayoutDirty();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _match = mode;
    MarkLayoutDirty();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    // Checked before the clamp, because std::clamp hands NaN back unchanged.
    if (!std::isfinite(value)) {
        Log::Error("CanvasScaler on '" + gameObject().name + "': matchWidthOrHeight is not finite; ignored");
        return;
    }
    _matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    MarkLayoutDirty();
}

void CanvasScaler::SetScaleFactor(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("CanvasScaler on '" + gameObject().name + "': scale factor must be positive; ignored");
        return;
    }
    _constantScale = value;
    MarkLayoutDirty();
}

void CanvasScaler::SetFollowDensity(bool value) {
    _followDensity = value;
    MarkLayoutDirty();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    if (_mode == CanvasScaleMode::ConstantPixelSize) return _constantScale;
    // An empty screen would give a ratio of 0, whose logarithm is minus infinity.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    const float rx = screen.x / _reference.x;
    const float ry = screen.y / _reference.y;
    float scale = 1.0f;
    switch (_match) {
        case ScreenMatchMode::Expand:
            scale = std::min(rx, ry);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(rx, ry);
            break;
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blend in log space so that halfway between a 2x and a 0.5x ratio is 1x.
            const float logWidth = std::log2(rx);
            const float logHeight = std::log2(ry);
            // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, giving a
            // scale of about 1.41.
            scale = std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
            break;
        }
    }
    if (!_followDensity) return scale;
    const float density = std::isfinite(dpi) && dpi > 0.0f ? std::max(1.0f, dpi / kReferenceDpi) : 1.0f;
    const float readable = kMinimumScale * density;
    const float roomy = std::min(screen.x / kMinimumCanvas.x, screen.y / kMinimumCanvas.y);
    // The floor can only raise the scale, and roomy caps the floor, not the scale itself. Example:
    // 2400 x 1080 at 640 dpi with the default reference and match 0 gives scale 1.25, readable 2
    // and roomy 1.5, so the result is 1.5 and the canvas is 1600 x 720.
    return std::max(scale, std::min(readable, roomy));
}

}  // namespace engine
