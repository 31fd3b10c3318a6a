/*
 * Gives each main panel in build.panels a banner component that shows on enable, so it must run
 * after the panels are listed; empty references are skipped.
 */
#include "content/menu/MenuAdPlacements.h"

#include "content/menu/MenuBuild.h"
#include "engine/core/GameObject.h"
#include "game/menu/UIPanel.h"
#include "game/services/BannerPanels.h"

namespace content::menu {

void AttachMenuAdPlacements(MenuBuild& build) {
    for (const engine::Ref<game::UIPanel>& panel : build.panels) {
        if (!panel || panel->PanelType() != game::UIPanelType::Main) continue;
        panel->gameObject().AddComponent<game::BannerADOnPanels>().showOnEnable = true;
    }
}

}  // namespace content::menu
