/*
 * Assembles a menu in code, without loading a scene. The constructor only registers the
 * subsystems; the objects appear when a test calls Build, so Shown and Panel need that call first.
 * Build records each panel and tab button twice: in the lists that the manager and the tab bar
 * work from, and in arrays of its own indexed by identifier or tab number. A test can therefore
 * spoil the manager's list through `adjust` and still reach the panels directly.
 */
#pragma once
// A menu canvas with one panel per identifier (the kinds the navigator requires), a five-button tab bar and
// a navigator over them, in a fresh engine with the UI, input and tweens, over a memory store.

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/TabBarManager.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPanel.h"
#include "game/state/StateFixture.h"

namespace game::testing {

class NavigatorFixture : public StateFixture {
public:
    NavigatorFixture() {
        engine.AddSubsystem<engine::TweenSystem>();
        engine.AddSubsystem<engine::UiSystem>();
        engine.AddSubsystem<engine::EventSystem>();
    }

    // An identifier not listed here falls to Overlay, so a new main screen must be added to the
    // cases or its panel is built with the wrong kind.
    static UIPanelType KindOf(UIPanelID id) {
        switch (id) {
            case UIPanelID::MainMenu:
            case UIPanelID::WeaponPanel:
            case UIPanelID::ShopPanel:
            case UIPanelID::PlayerProfile:
            case UIPanelID::Settings:
            case UIPanelID::LoadingPanel:
                return UIPanelType::Main;
            default:
                return UIPanelType::Overlay;
        }
    }

    // Builds the canvas and the navigator; `adjust` may change the panel list before the navigator wakes.
    template <class Adjust>
    void Build(Adjust adjust) {
        // Stays open until Build returns, so the fields set after each AddComponent, and the
        // changes made by `adjust`, are in place before the navigator wakes.
        engine::BuildScope scope;
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas");
        engine::RectTransform& root = *canvas.GetComponent<engine::RectTransform>();
        manager = &root.gameObject().AddComponent<UIManager>();
        // Starts at 1: value 0 gets no panel, and slot 0 of panelOf stays null.
        for (int i = 1; i < kUIPanelIDCount; ++i) {
            const auto id = static_cast<UIPanelID>(i);
            engine::RectTransform& rect = engine::UiBuild::CreateStretched(UIPanelIDName(id), root);
            UIPanel& panel = rect.gameObject().AddComponent<UIPanel>();
            panel.panelID = id;
            panel.panelType = KindOf(id);
            panelOf[static_cast<std::size_t>(i)] = &panel;
            manager->panels.push_back(&panel);
        }
        engine::RectTransform& bar = engine::UiBuild::CreateElement("Tab Bar", root);
        bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        tabs = &bar.gameObject().AddComponent<TabBarManager>();
        for (int i = 0; i < 5; ++i) {
            engine::RectTransform& tab = engine::UiBuild::CreateElement("Tab " + std::to_string(i), bar);
            TabButton& button = tab.gameObject().AddComponent<TabButton>();
            button.layoutElement = &tab.gameObject().AddComponent<engine::LayoutElement>();
            // The tab starts in its unselected look, with the narrow width and the highlight below
            // hidden.
            button.layoutElement->SetPreferredWidth(button.unselectedWidth);
            engine::GameObject& selected = engine::UiBuild::CreateElement("Selected", tab).gameObject();
            selected.SetActive(false);
            button.SelectedImage = selected;
            tabs->tabButtons.push_back(&button);
            tabButton[static_cast<std::size_t>(i)] = &button;
        }
        manager->tabBarManager = tabs;
        // Runs last, when panels, tabs and the manager's link to the bar exist, so it can alter or
        // remove each of them.
        adjust(*this);
    }
    void Build() {
        Build([](NavigatorFixture&) {});
    }

    // The slot is dereferenced unchecked: call Build first and never pass the identifier with
    // value 0.
    bool Shown(UIPanelID id) const { return panelOf[static_cast<std::size_t>(id)]->gameObject().activeSelf(); }
    UIPanel& Panel(UIPanelID id) const { return *panelOf[static_cast<std::size_t>(id)]; }

    UIManager* manager = nullptr;
    TabBarManager* tabs = nullptr;
    // Non-owning pointers, unaffected when `adjust` edits manager->panels.
    std::array<UIPanel*, kUIPanelIDCount> panelOf{};
    std::array<TabButton*, 5> tabButton{};
};

}  // namespace game::testing
