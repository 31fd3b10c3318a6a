/*
 * Starts tweens on UI properties by handing the tween system a getter and setter pair for each
 * one. The public functions differ only in value type and accessors; all of them go through Make,
 * which finds the system, guards both accessors with a handle and names the component as the
 * tween's target. Values are written through the components' own setters, just as a direct change
 * would be.
 */
#include "engine/ui/UiTweens.h"

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Getter and setter read through a checked handle, so a destroyed target is never touched even within
// the tick that notices it.
template <class T, class C, class Get, class Set>
Tween Make(C& component, T endValue, float duration, const TweenSettings& settings, Get get, Set set) {
    TweenSystem* system = TweenSystem::Current();
    if (system == nullptr) {
        Log::Error("UiTweens: no tween system in the current engine; tween not started");
        return Tween();
    }
    Ref<C> ref(component);
    // Both lambdas capture the handle and accessor by value, because the tween runs on after this
    // function has returned and its parameters are gone.
    return system->To<T>(
        [ref, get]() {
            C* c = ref.Get();
            // T{} only fills the return value when the target is gone; the setter checks the same
            // handle, so it is not written to a dead component.
            return c ? get(*c) : T{};
        },
        [ref, set](T value) {
            if (C* c = ref.Get()) set(*c, value);
        },
        endValue, duration, settings, Ref<Object>(static_cast<Object*>(&component)));
}

}  // namespace

namespace UiTweens {

Tween AnchorPos(RectTransform& rect, Vector2 endValue, float duration, const TweenSettings& settings) {
    // No start value is passed: the tween system can read it only through the getter.
    return Make<Vector2>(
        rect, endValue, duration, settings, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween SizeDelta(RectTransform& rect, Vector2 endValue, float duration, const TweenSettings& settings) {
    return Make<Vector2>(
        rect, endValue, duration, settings, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween Scale(RectTransform& rect, Vector3 endValue, float duration, const TweenSettings& settings) {
    return Make<Vector3>(
        rect, endValue, duration, settings, [](RectTransform& r) { return r.localScale(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalScale(v); });
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration, const TweenSettings& settings) {
    return Make<float>(
        group, endAlpha, duration, settings, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

Tween Fade(Graphic& graphic, float endAlpha, float duration, const TweenSettings& settings) {
    // Tweens the alpha as a single float. ColorTo writes the whole colour including alpha, so
    // running both on one graphic makes them compete for that channel.
    return Make<float>(
        graphic, endAlpha, duration, settings, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float v) { g.SetAlpha(v); });
}

Tween ColorTo(Graphic& graphic, Color endValue, float duration, const TweenSettings& settings) {
    return Make<Color>(
        graphic, endValue, duration, settings, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color v) { g.SetColor(v); });
}

Tween FillAmount(Image& image, float endValue, float duration, const TweenSettings& settings) {
    // UiSystem passes the fill amount to the draw list only for ImageType::Filled and uses 1 for
    // other types, so on those this tween does not change the drawn fill.
    return Make<float>(
        image, endValue, duration, settings, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween PreferredWidth(LayoutElement& element, float endValue, float duration, const TweenSettings& settings) {
    return Make<float>(
        element, endValue, duration, settings, [](LayoutElement& e) { return e.preferredWidth(); },
        [](LayoutElement& e, float v) { e.SetPreferredWidth(v); });
}

Tween PreferredHeight(LayoutElement& element, float endValue, float duration, const TweenSettings& settings) {
    // Width and height are separate floats, so animating both takes two tweens.
    return Make<float>(
        element, endValue, duration, settings, [](LayoutElement& e) { return e.preferredHeight(); },
        [](LayoutElement& e, float v) { e.SetPreferredHeight(v); });
}

}  // namespace UiTweens
}  // namespace engine
