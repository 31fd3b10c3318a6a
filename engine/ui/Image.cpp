/*
 * Keeps the drawing settings of a sprite or colour quad and computes the rectangle and texture
 * region to draw. Most setters only mark the visuals dirty, but a new sprite marks the layout.
 * DrawnRect first fits the sprite's proportions and then cuts the fitted rectangle by the fill
 * amount, so a half-filled bar is half of the visible sprite, not of the element.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Image::SetSprite(std::string name) {
    if (name == _sprite) return;
    _sprite = std::move(name);
    MarkLayoutDirty();  // the native size may feed a layout
}

void Image::SetType(ImageType type) {
    _type = type;
    MarkVisualDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    MarkVisualDirty();
}

void Image::SetFillAmount(float amount) {
    if (!std::isfinite(amount)) {
        Log::Error("Image on '" + gameObject().name + "': fill amount is not finite; ignored");
        return;
    }
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    MarkVisualDirty();
}

void Image::SetFillOrigin(int origin) {
    // The range depends on the current fill method, so set the method first: a new image is
    // Radial360 and accepts 3, but a Horizontal one refuses it.
    const bool radial = _fillMethod == FillMethod::Radial90 || _fillMethod == FillMethod::Radial180 ||
                        _fillMethod == FillMethod::Radial360;
    const int limit = radial ? 3 : 1;
    if (origin < 0 || origin > limit) {
        Log::Error("Image on '" + gameObject().name + "': fill origin " + std::to_string(origin) +
                   " is out of range 0.." + std::to_string(limit) + "; ignored");
        return;
    }
    _fillOrigin = origin;
    MarkVisualDirty();
}

void Image::SetFillClockwise(bool value) {
    _fillClockwise = value;
    MarkVisualDirty();
}

void Image::SetPreserveAspect(bool value) {
    _preserveAspect = value;
    MarkVisualDirty();
}

Vector2 Image::NativeSize() const {
    if (_sprite.empty()) return Vector2::Zero();
    UiSystem* ui = UiSystem::Current();
    const SpriteInfo* info = ui ? ui->FindSprite(_sprite) : nullptr;
    return info ? Vector2{info->width, info->height} : Vector2::Zero();
}

void Image::SetNativeSize() {
    const Vector2 size = NativeSize();
    RectTransform* rect = rectTransform();
    if (rect == nullptr || size.x <= 0.0f || size.y <= 0.0f) return;
    // Both anchors take the old minimum before the size is set, so an element stretched between
    // two different anchors loses that stretch.
    rect->SetAnchors(rect->anchorMin(), rect->anchorMin());
    rect->SetSizeDelta(size);
}

Rect Image::DrawnRect(const Rect& rect, Rect* uv) const {
    Rect r = rect;
    Rect tex{0.0f, 0.0f, 1.0f, 1.0f};
    const RectTransform* rt = rectTransform();
    const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    if (_preserveAspect && (_type == ImageType::Simple || _type == ImageType::Filled)) {
        const Vector2 native = NativeSize();
        if (native.x > 0.0f && native.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float spriteRatio = native.x / native.y;
            const float rectRatio = r.width / r.height;
            // A sprite wider than the rectangle keeps the full width: 200x100 in a 100x100
            // rectangle gives a height of 50, and a pivot of 0.5 moves it up by 25. The other
            // branch does the same for the width. The pivot decides where the spare room goes.
            if (spriteRatio > rectRatio) {
                const float h = r.width / spriteRatio;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                const float w = r.height * spriteRatio;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }
    if (_type == ImageType::Filled && _fillMethod == FillMethod::Horizontal) {
        const float w = r.width * _fillAmount;
        // Origin 1 fills from the far edge, so the start moves as well. At width 200 and amount
        // 0.25, w is 50, x moves by 150 and the texture region starts at 0.75 with width 0.25.
        // Cropping the texture by the same share keeps the sprite from being squeezed.
        if (_fillOrigin == 1) {
            r.x += r.width - w;
            tex.x = 1.0f - _fillAmount;
        }
        r.width = w;
        tex.width = _fillAmount;
    } else if (_type == ImageType::Filled && _fillMethod == FillMethod::Vertical) {
        const float h = r.height * _fillAmount;
        if (_fillOrigin == 1) {
            r.y += r.height - h;
            tex.y = 1.0f - _fillAmount;
        }
        r.height = h;
        tex.height = _fillAmount;
    }
    if (uv != nullptr) *uv = tex;
    return r;
}

}  // namespace engine
