#pragma once
// UIManager: the single navigator of the menu scene. Exactly one main panel is on screen at a time, with a
// history of the main panels left behind for going back; overlays (dialogs, confirmations, tutorial hands)
// are shown above it with their own history, so the topmost closes first. Showing a main panel selects the
// matching tab of the bottom bar. The back key (Escape on the desktop) is polled every frame.
//
// Panels are scene objects carrying UIPanel, listed in `panels` (not owned). Failures are logged warnings
// that leave the state unchanged. The static Instance reads as absent once its object is destroyed, so a
// reloaded menu scene brings a navigator of its own; a second navigator in one scene removes itself.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menu/UIPanelID.h"

namespace game {

class TabBarManager;
class UIPanel;

class UIManager final : public engine::Behaviour {
public:
    UIManager() : Behaviour(engine::FrameHooks::Update) {}

    static inline engine::Ref<UIManager> Instance;

    std::vector<engine::Ref<UIPanel>> panels;  // a missing entry is logged and skipped
    engine::Ref<TabBarManager> tabBarManager;
    UIPanelID startMainPanel = UIPanelID::MainMenu;
    // The rate prompt's CallFromGameplay, called on the first frame when set (the prompt is not built yet).
    std::function<void()> rateUsPopUp;

    UIPanelID CurrentMainPanel() const { return _currentMainPanel; }
    const std::vector<UIPanelID>& mainPanelHistory() const { return _mainPanelHistory; }
    const std::vector<UIPanelID>& overlayHistory() const { return _overlayHistory; }

    void ShowMainPanel(UIPanelID panelID) { ShowMainPanel(panelID, true); }
    void ShowMainPanel(UIPanelID panelID, bool rememberHistory);
    void ShowOverlay(UIPanelID panelID);
    void CloseOverlay(UIPanelID panelID);
    // An overlay goes to ShowOverlay, a main panel to ShowMainPanel(panelID, true).
    void OpenPanelFromAnywhere(UIPanelID panelID);
    void CloseCurrentMainAndOpen(UIPanelID panelID) { ShowMainPanel(panelID, true); }
    // Closes the top overlay, or else goes to the previous main panel.
    void HandleBack();
    bool IsPanelOpen(UIPanelID panelID) const;
    void CloseRemoveAdsBoughtOverlay() { CloseOverlay(UIPanelID::RemoveAdsBought); }
    void OpenWeaponBoughtPanel() { ShowOverlay(UIPanelID::WeaponBoughtPanel); }
    void CloseWeaponBoughtPanel();

    // The panel registered under the id, or nullptr (no warning).
    UIPanel* FindPanel(UIPanelID panelID) const;
    // The tab the main panel selects, or -1 when it leaves the bar alone.
    static int TabIndexFor(UIPanelID panelID);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildPanelMap();
    UIPanel* TryGetPanel(UIPanelID panelID) const;
    void CloseAllOverlays();
    void HideAllOfType(int type);

    std::map<UIPanelID, engine::Ref<UIPanel>> _panelMap;
    std::vector<UIPanelID> _mainPanelHistory;  // a stack: back() is the top
    std::vector<UIPanelID> _overlayHistory;
    UIPanelID _currentMainPanel = UIPanelID::None;
    bool _firstFrameDone = false;
    bool _duplicate = false;
};

}  // namespace game
