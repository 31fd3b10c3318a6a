/*
 * Switches between main panels and stacks overlays on top of them, keeping a history of each for
 * back navigation. Awake claims the shared instance, maps the panel IDs and shows the first panel;
 * later requests look panels up in that map and check their type before changing anything. A
 * change of main panel closes the overlays, hides the other main panels and then updates the tab
 * bar. HandleBack takes from the overlay history first and from the main panel history after that.
 */
#include "game/menu/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/menu/MenuProgress.h"
#include "game/menu/TabBarManager.h"
#include "game/menu/UIPanel.h"

namespace game {

void UIManager::Awake() {
    if (Instance && Instance.Get() != this) {
        // The flag keeps Update from handling input on this object if it still runs before the
        // destruction takes effect. OnDestroy likewise leaves Instance alone unless it points to
        // the object being destroyed.
        _duplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    BuildPanelMap();
    for (const engine::Ref<UIPanel>& panel : panels)
        if (UIPanel* p = panel.Get()) p->Hide();
    // The start panel is shown first because ShowMainPanel closes all overlays; in the other order
    // the tutorial overlay would vanish at once.
    ShowMainPanel(startMainPanel, false);
    if (MenuProgress::ShowsPlayTutorial()) ShowOverlay(UIPanelID::PlayBtnAnimationAfterLevel1);
}

void UIManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void UIManager::Update() {
    if (_duplicate) return;
    // The rate-us hook is called from the first update and not from Awake. The flag is set before
    // the call, so it runs once at most.
    if (!_firstFrameDone) {
        _firstFrameDone = true;
        if (rateUsPopUp) rateUsPopUp();
    }
    if (engine::Input::BackPressed()) HandleBack();
}

// The first panel with a given ID wins. A later duplicate cannot be reached by ID but stays in the
// panels list, so Awake and HideAllOfType still hide it.
void UIManager::BuildPanelMap() {
    _panelMap.clear();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        UIPanel* panel = panels[i].Get();
        if (panel == nullptr) {
            engine::Log::Warning(engine::Format("UIManager: Null panel found in panel list at index {0}.", i));
            continue;
        }
        if (_panelMap.contains(panel->panelID)) {
            engine::Log::Warning("UIManager: Duplicate panel ID found: " + UIPanelIDName(panel->panelID));
            continue;
        }
        _panelMap.emplace(panel->panelID, panel);
    }
}

UIPanel* UIManager::FindPanel(UIPanelID panelID) const {
    const auto it = _panelMap.find(panelID);
    return it == _panelMap.end() ? nullptr : it->second.Get();
}

// The variant for requests, where a missing panel deserves a warning. HandleBack and IsPanelOpen
// use FindPanel, for which a missing panel is an ordinary answer.
UIPanel* UIManager::TryGetPanel(UIPanelID panelID) const {
    UIPanel* panel = FindPanel(panelID);
    if (panel == nullptr) engine::Log::Warning("UIManager: Panel not found for ID " + UIPanelIDName(panelID));
    return panel;
}

// A result of -1 means that the panel has no tab, and ShowMainPanel then leaves the bar's
// selection as it is. The numbers must match the order of the bar's tabButtons.
int UIManager::TabIndexFor(UIPanelID panelID) {
    switch (panelID) {
        case UIPanelID::MainMenu:
            return 2;
        case UIPanelID::WeaponPanel:
            return 3;
        case UIPanelID::ShopPanel:
            return 1;
        default:
            return -1;
    }
}

void UIManager::HideAllOfType(int type) {
    for (const engine::Ref<UIPanel>& entry : panels) {
        UIPanel* panel = entry.Get();
        if (panel != nullptr && static_cast<int>(panel->panelType) == type) panel->Hide();
    }
}

// The history is cleared along with the panels, so back does not walk through overlays that are
// already hidden.
void UIManager::CloseAllOverlays() {
    HideAllOfType(static_cast<int>(UIPanelType::Overlay));
    _overlayHistory.clear();
}

void UIManager::ShowMainPanel(UIPanelID panelID, bool rememberHistory) {
    UIPanel* panel = TryGetPanel(panelID);
    if (panel == nullptr) return;
    if (panel->panelType != UIPanelType::Main) {
        engine::Log::Warning(engine::Format("UIManager: Tried to open {0} as Main, but its type is {1}.",
                                            UIPanelIDName(panelID), UIPanelTypeName(panel->panelType)));
        return;
    }
    // Asking for the current panel brings it to the front by closing the overlays; it adds no
    // history entry, so back never has to step through the same panel twice in a row.
    if (panelID == _currentMainPanel) {
        CloseAllOverlays();
        return;
    }
    // The panel being left is recorded, not the one being opened, and this must happen before
    // _currentMainPanel is replaced. At start-up the current ID is None, which is not recorded.
    if (_currentMainPanel != UIPanelID::None && rememberHistory) _mainPanelHistory.push_back(_currentMainPanel);
    CloseAllOverlays();
    HideAllOfType(static_cast<int>(UIPanelType::Main));
    _currentMainPanel = panelID;
    panel->Show();
    if (TabBarManager* tabs = tabBarManager.Get()) {
        if (const int tab = TabIndexFor(panelID); tab >= 0) tabs->SelectTab(tab);
    }
}

void UIManager::ShowOverlay(UIPanelID panelID) {
    UIPanel* panel = TryGetPanel(panelID);
    if (panel == nullptr) return;
    if (panel->panelType != UIPanelType::Overlay) {
        engine::Log::Warning(engine::Format("UIManager: Tried to open {0} as Overlay, but its type is {1}.",
                                            UIPanelIDName(panelID), UIPanelTypeName(panel->panelType)));
        return;
    }
    // An overlay already shown keeps its place in the history and gets no second entry.
    if (panel->IsShown()) return;
    _overlayHistory.push_back(panelID);
    panel->Show();
}

void UIManager::CloseOverlay(UIPanelID panelID) {
    UIPanel* panel = TryGetPanel(panelID);
    if (panel == nullptr) return;
    if (panel->panelType != UIPanelType::Overlay) {
        engine::Log::Warning(
            engine::Format("UIManager: Tried to close {0}, but it is not an Overlay.", UIPanelIDName(panelID)));
        return;
    }
    if (!panel->IsShown()) return;
    // The topmost entry goes; those above it keep their order.
    for (auto it = _overlayHistory.rbegin(); it != _overlayHistory.rend(); ++it) {
        if (*it == panelID) {
            // A reverse iterator's base() is the element after the one it refers to, hence the
            // extra step. For a history of A, B, C and a match on B, it.base() is C and
            // std::next(it).base() is B. The loop must end here, since the erase invalidates its
            // iterators.
            _overlayHistory.erase(std::next(it).base());
            break;
        }
    }
    panel->Hide();
}

void UIManager::OpenPanelFromAnywhere(UIPanelID panelID) {
    UIPanel* panel = TryGetPanel(panelID);
    if (panel == nullptr) return;
    if (panel->panelType == UIPanelType::Overlay) {
        ShowOverlay(panelID);
    } else {
        ShowMainPanel(panelID, true);
    }
}

// One call undoes one visible step. Entries whose panel is gone, of another type or, for overlays,
// already hidden are dropped on the way, so a stale entry does not cost the player a press.
void UIManager::HandleBack() {
    while (!_overlayHistory.empty()) {
        const UIPanelID id = _overlayHistory.back();
        _overlayHistory.pop_back();
        UIPanel* panel = FindPanel(id);
        if (panel != nullptr && panel->panelType == UIPanelType::Overlay && panel->IsShown()) {
            panel->Hide();
            return;
        }
    }
    while (!_mainPanelHistory.empty()) {
        const UIPanelID id = _mainPanelHistory.back();
        _mainPanelHistory.pop_back();
        UIPanel* panel = FindPanel(id);
        if (id != _currentMainPanel && panel != nullptr && panel->panelType == UIPanelType::Main) {
            // History is off here, or the panel being left would be pushed and back would swap
            // between two panels. After main menu, shop and weapons the history holds menu and
            // shop: the first back shows the shop, the next the menu.
            ShowMainPanel(id, false);
            return;
        }
    }
    engine::Log::Warning("UIManager: No previous main panel in history.");
}

bool UIManager::IsPanelOpen(UIPanelID panelID) const {
    const UIPanel* panel = FindPanel(panelID);
    return panel != nullptr && panel->IsShown();
}

// When the main menu is already current, the second call just closes any other overlays; otherwise
// the panel being left goes into the history, so back returns to it.
void UIManager::CloseWeaponBoughtPanel() {
    CloseOverlay(UIPanelID::WeaponBoughtPanel);
    OpenPanelFromAnywhere(UIPanelID::MainMenu);
}

}  // namespace game
