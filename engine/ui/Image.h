#pragma once
// Image: a rectangle drawn with a sprite (by name, looked up in UiSystem's sprite table) or as plain
// colour. Filled images draw only part of the rectangle: horizontally or vertically from one edge, or
// radially round the centre, by fillAmount 0..1 (health bars, timers). preserveAspect fits the sprite's
// proportions inside the rectangle. A sprite name the table does not know logs once and draws the
// fallback quad (flagged spriteMissing in the draw list).

#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Fill origins: Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left.
enum class FillOrigin : int { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image final : public Graphic {
public:
    Image() = default;

    const std::string& sprite() const { return _sprite; }
    // Empty for a plain colour quad.
    void SetSprite(std::string name);
    ImageType type() const { return _type; }
    void SetType(ImageType type);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return _fillAmount; }
    // 0..1 (clamped; not finite: refused with a logged error).
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    // 0..1 for linear fills, 0..3 for radial ones (others are refused with a logged error).
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);

    // The part of the own-space rectangle that is drawn for linear fills and preserveAspect (the whole
    // rectangle otherwise), with the matching texture region. Layout must be current (it is when read
    // through the draw list); `rect` is the element's rect.
    Rect DrawnRect(const Rect& rect, Rect* uv = nullptr) const;
    // Native size of the sprite in px (0 without a known sprite): the image's preferred size in layouts.
    Vector2 NativeSize() const;
    // Sizes the element to its sprite's native size.
    void SetNativeSize();

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine
