#pragma once
// The pieces of the "Main Menu Screen" builders share while the scene is built: the canvas layers, the
// panels made so far (for the navigator's list) and the menu's controllers. Internal to content/menu.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/level/MissionLoop.h"
#include "game/menu/UIPanelID.h"

namespace engine {
class RectTransform;
}

namespace game {
class ArsenalHandler;
class CurrencyAnimatorUI;
class CurrencyRewardManager;
class MissionManager;
class ShopManager;
class UIPanel;
}  // namespace game

namespace content::menu {

struct MenuBuild {
    engine::RectTransform* mainLayer = nullptr;     // main panels, under the bars
    engine::RectTransform* overlayLayer = nullptr;  // overlays, above the bars
    std::vector<engine::Ref<game::UIPanel>> panels;
    game::ArsenalHandler* arsenal = nullptr;
    game::MissionManager* missions = nullptr;
    game::CurrencyAnimatorUI* counters = nullptr;    // the top bar's balances
    game::CurrencyRewardManager* rewards = nullptr;  // the menu's coin bursts
    game::ShopManager* shop = nullptr;
    engine::RectTransform* goldPacks = nullptr;  // the shop's section for the store's products
    game::MissionList missionData;
};

// A panel of the menu: stretched over its layer, with its UIPanel. A main panel leaves room for the top and
// tab bars; an overlay with `shade` covers everything with a dark shade that takes the touches.
engine::RectTransform& MenuPanel(MenuBuild& build, game::UIPanelID id, game::UIPanelType type, bool shade = true);
// A centred dialog box on an overlay panel, with its title; returns the box.
engine::RectTransform& DialogBox(engine::RectTransform& panel, engine::Vector2 size, std::string title);
// A button closing the overlay `id` (top right of `box`).
void CloseButton(engine::RectTransform& box, game::UIPanelID id);

// The home panel with the mission map, the info box and the play button (MissionManager).
void BuildHomePanel(MenuBuild& build);
// The arsenal (WeaponPanel, ArsenalHandler); sets build.arsenal.
void BuildArsenalPanel(MenuBuild& build);
// The shop (ShopPanel: gold packs, gold mine, cash treasure); sets build.shop. Needs build.rewards.
void BuildShopPanel(MenuBuild& build);
// The dialogs and confirmation overlays.
void BuildMenuDialogs(MenuBuild& build);

}  // namespace content::menu
