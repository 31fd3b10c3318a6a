/*
 * Picks one of two placements by comparing screen height with width, polling each frame to notice
 * a turn.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int Orientation() {
    const Engine* engine = Engine::TryCurrent();
    // A square screen or no current engine counts as landscape: 1080x1920 gives 1, 1000x1000 gives
    // 0.
    return engine != nullptr && engine->screenHeight() > engine->screenWidth() ? 1 : 0;
}
}  // namespace

void OrientationLayout::OnEnable() {
    UiBehaviour::OnEnable();
    Apply();
}

void OrientationLayout::Update() {
    if (Orientation() != _applied) Apply();
}

void OrientationLayout::Apply() {
    RectTransform* rect = rectTransform();
    // Leaves _applied unset, so after a first call without a rect Update tries again next frame.
    if (rect == nullptr) return;
    const int portraitNow = Orientation();
    _applied = portraitNow;
    const RectPlacement& p = portraitNow == 1 ? portrait : landscape;
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.sizeDelta);
    rect->SetAnchoredPosition(p.anchoredPosition);
}

}  // namespace engine
