#include "game/menu/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiPanels.h"
#include "game/menu/SceneSearch.h"

namespace game {

bool UIPanel::IsShown() const {
    return gameObject().activeSelf();
}

void UIPanel::Show() {
    engine::GameObject& object = gameObject();
    if (object.activeSelf()) return;
    // Announced first: what the panel's enable logic opens in turn is announced after it.
    engine::UiPanels::NotifyShown(object);
    object.SetActive(true);
}

void UIPanel::Hide() {
    engine::GameObject& object = gameObject();
    if (!object.activeSelf()) return;
    object.SetActive(false);
    engine::UiPanels::NotifyHidden(object);
}

UIPanel* FindUIPanelAnywhere(UIPanelID id) {
    for (UIPanel* panel : FindAllInLoadedScenes<UIPanel>())
        if (panel->panelID == id) return panel;
    return nullptr;
}

}  // namespace game
