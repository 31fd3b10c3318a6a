/*
 * Keeps a mission's lock panel in step with the saved unlock state and slides the lock icon along
 * it. Awake caches the rects and the icon's half height; each late update then works out the
 * icon's position afresh from the corners of panel and scroll view. The defend marker's class just
 * swaps its two looks.
 */
#include "game/menu/MissionUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/state/DataSaver.h"

namespace game {

void MissionUI::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    if (!scrollRect) scrollRect = GetComponentInParent<engine::ScrollRect>(true);
    if (engine::GameObject* panel = lockPanel.Get()) _lockPanelRect = panel->GetComponent<engine::RectTransform>();
    if (engine::RectTransform* image = movingLockImage.Get()) _imageHalfHeight = image->rect().height * 0.5f;
}

bool MissionUI::IsLocked() const {
    return !DataSaver::IsMissionUnlocked(missionNumber);
}

void MissionUI::Refresh() {
    if (engine::GameObject* panel = lockPanel.Get()) panel->SetActive(IsLocked());
}

void MissionUI::PlaceLockIcon() {
    engine::GameObject* panel = lockPanel.Get();
    engine::RectTransform* icon = movingLockImage.Get();
    engine::RectTransform* panelRect = _lockPanelRect.Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    // The lock state is read again on each call, so an unlocked mission stops moving its icon even
    // before Refresh hides the panel.
    if (!IsLocked() || panel == nullptr || !panel->activeInHierarchy() || icon == nullptr || panelRect == nullptr ||
        scroll == nullptr)
        return;
    engine::RectTransform* view = scroll->viewport();
    if (view == nullptr) view = scroll->GetComponent<engine::RectTransform>();
    if (view == nullptr) return;
    // Corners: bottom-left, top-left, top-right, bottom-right (screen px).
    const auto panelCorners = panelRect->GetWorldCorners();
    const auto viewCorners = view->GetWorldCorners();
    const float x = (panelCorners[0].x + panelCorners[3].x) * 0.5f;
    // Paddings and the icon's height are canvas px; corners are screen px.
    const float panelHeight = panelRect->size().y;
    // A panel 300 canvas px high that covers 600 screen px gives a scale of 2, so a padding of 25
    // counts as 50.
    const float scale = panelHeight > 0.0f ? (panelCorners[1].y - panelCorners[0].y) / panelHeight : 1.0f;
    const float half = _imageHalfHeight * scale;
    // With scale 2, a scaled half height of 60 and paddings of 50, a view top of 1000 wants 890. A
    // panel from 200 to 800 allows 310 to 690, so the icon stops at 690.
    const float wanted = viewCorners[1].y - topPadding * scale - half;
    const float lowest = panelCorners[0].y + half + bottomPadding * scale;
    const float highest = panelCorners[1].y - half - topPadding * scale;
    const float y = std::max(std::min(wanted, highest), lowest);  // the lower bound wins when they cross
    const engine::Vector3 position = icon->position();
    icon->SetPosition({x, y, position.z});
}

void SpecialDefendLevelUI::SetSelected(bool selected) {
    if (engine::GameObject* s = SelectedState.Get()) s->SetActive(selected);
    if (engine::GameObject* n = NormalState.Get()) n->SetActive(!selected);
}

}  // namespace game
