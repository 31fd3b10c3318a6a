#pragma once
// Tween shortcuts for UI properties, on top of the tween system: anchored position, size, scale, the
// alpha of a canvas group, the colour or alpha of a graphic, an image's fill amount and a layout
// element's preferred size. Each tween targets its component, so it ends quietly when the component
// (or its object) is destroyed; settings (ease, delay, loops, clock, link) are the tween system's own.
// Without a tween system in the current Engine they log an error and return an inactive tween.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class LayoutElement;
class RectTransform;

namespace UiTweens {
// Durations are seconds (>= 0).
Tween AnchorPos(RectTransform& rect, Vector2 endValue, float duration, const TweenSettings& settings = {});
Tween SizeDelta(RectTransform& rect, Vector2 endValue, float duration, const TweenSettings& settings = {});
Tween Scale(RectTransform& rect, Vector3 endValue, float duration, const TweenSettings& settings = {});
Tween Fade(CanvasGroup& group, float endAlpha, float duration, const TweenSettings& settings = {});
Tween Fade(Graphic& graphic, float endAlpha, float duration, const TweenSettings& settings = {});
Tween ColorTo(Graphic& graphic, Color endValue, float duration, const TweenSettings& settings = {});
Tween FillAmount(Image& image, float endValue, float duration, const TweenSettings& settings = {});
Tween PreferredWidth(LayoutElement& element, float endValue, float duration, const TweenSettings& settings = {});
Tween PreferredHeight(LayoutElement& element, float endValue, float duration, const TweenSettings& settings = {});
}  // namespace UiTweens

}  // namespace engine
