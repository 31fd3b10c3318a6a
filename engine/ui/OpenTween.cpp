/*
 * Plays a panel's entrance as two parallel tweens, alpha to 1 and scale to 1, started on enable
 * once the start values are written. Disabling kills both and writes the end values directly.
 */
#include "engine/ui/OpenTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace engine {

void OpenTween::OnEnable() {
    UiBehaviour::OnEnable();
    RectTransform* rect = rectTransform();
    // Asked quietly: an Engine without tweens (bare tests) is not an error here, the panel just appears.
    Engine* engine = Engine::TryCurrent();
    // Written as !(duration > 0) so that NaN is refused too; returning here leaves alpha and scale
    // as they are.
    if (rect == nullptr || engine == nullptr || engine->GetSubsystem<TweenSystem>() == nullptr || !(duration > 0.0f) ||
        !std::isfinite(duration))
        return;
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (group == nullptr) group = &gameObject().AddComponent<CanvasGroup>();
    _fade.Kill();
    _grow.Kill();
    group->SetAlpha(0.0f);
    // A startScale of 1.3 clamps to 1, and NaN or infinity also gives 1, so only the fade shows.
    const float from = std::isfinite(startScale) ? std::clamp(startScale, 0.0f, 1.0f) : 1.0f;
    rect->transform().SetLocalScale(Vector3{from, from, 1.0f});
    _fade = UiTweens::Fade(*group, 1.0f, duration,
                           {.ease = Ease::OutQuad, .clock = TweenClock::RealTime, .link = Ref<Object>(this)});
    // OutBack overshoots: from a smaller start the panel grows slightly past full size before
    // settling at 1.
    _grow = UiTweens::Scale(*rect, Vector3{1.0f, 1.0f, 1.0f}, duration,
                            {.ease = Ease::OutBack, .clock = TweenClock::RealTime, .link = Ref<Object>(this)});
}

void OpenTween::OnDisable() {
    // A panel hidden mid-entrance comes back whole next time, never half faded.
    _fade.Kill();
    _grow.Kill();
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
    if (RectTransform* rect = rectTransform()) rect->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    UiBehaviour::OnDisable();
}

}  // namespace engine
