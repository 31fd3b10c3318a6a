#pragma once
// CanvasScaler: picks the canvas scale factor from the screen size. With ScaleWithScreenSize the canvas
// is designed at a reference resolution (1920 × 1080 by default) and scaled so that, with
// matchWidthOrHeight 0, the widths match, with 1 the heights match, and in between a logarithmic blend
// (Expand / Shrink take the smaller / larger of the two ratios instead). ConstantPixelSize uses
// scaleFactor as given.
//
// A scaler that follows the density (followDensity) keeps small screens readable: its scale never drops
// below kMinimumScale × (dpi / kReferenceDpi, at least 1), so that canvas text of 28 px stays at least 14
// device px and grows with denser screens, but it stops short of making the canvas smaller than
// kMinimumCanvas units on either axis, so that layouts made for a landscape phone still fit.

#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public UiBehaviour {
public:
    CanvasScaler() = default;

    CanvasScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(CanvasScaleMode mode);
    // Canvas px the layout is designed for (both > 0; bad values are refused with a logged error).
    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return _match; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches widths, 1 heights (clamped to 0..1).
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    // Scale of ConstantPixelSize (> 0).
    float scaleFactor() const { return _constantScale; }
    void SetScaleFactor(float value);

    // Whether small or dense screens raise the scale (see above). Off for a bare scaler.
    bool followDensity() const { return _followDensity; }
    void SetFollowDensity(bool value);

    static constexpr float kMinimumScale = 0.5f;
    static constexpr Vector2 kMinimumCanvas{1280.0f, 720.0f};

    // The scale factor for a screen of the given size in px and density in dots per inch
    // (160, kReferenceDpi, when not given).
    float ComputeScaleFactor(Vector2 screenSize, float dpi = 160.0f) const;

private:
    CanvasScaleMode _mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _reference{1920.0f, 1080.0f};
    ScreenMatchMode _match = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _constantScale = 1.0f;
    bool _followDensity = false;
};

}  // namespace engine
