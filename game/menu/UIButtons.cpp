/*
 * Connects scene buttons to the menu navigator. On waking, each behaviour passes a small function
 * to BindOwnButton, which subscribes it to the Button on the same object; a click then runs
 * GoBack, OpenPanel or ClosePanel. These look up UIManager::Instance at click time, so the
 * navigator may wake later than the buttons.
 */
#include "game/menu/UIButtons.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPanel.h"

namespace game {

// An object without a Button is left unbound and no warning is logged. The handler keeps a plain
// pointer to the behaviour, so the owner passed to Subscribe matters: it ties the subscription to
// that same behaviour.
void BindOwnButton(engine::Behaviour& owner, void (*action)(engine::Behaviour&)) {
    engine::Button* button = owner.GetComponent<engine::Button>();
    if (button == nullptr) return;
    engine::Behaviour* self = &owner;
    button->onClick.Subscribe(engine::OwnerRef(self), [self, action] { action(*self); });
}

void UIButtonBack::Awake() {
    // A lambda without captures converts to the plain function pointer BindOwnButton takes. The
    // cast is valid because the behaviour handed back is the one passed in here; the other two
    // classes rely on the same pairing.
    BindOwnButton(*this, [](engine::Behaviour& b) { static_cast<UIButtonBack&>(b).GoBack(); });
}

void UIButtonBack::GoBack() {
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Warning("UIButtonBack: UIManager.Instance is null.");
        return;
    }
    manager->HandleBack();
}

void UIButtonOpenPanel::Awake() {
    BindOwnButton(*this, [](engine::Behaviour& b) { static_cast<UIButtonOpenPanel&>(b).OpenPanel(); });
}

void UIButtonOpenPanel::OpenPanel() {
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Warning("UIButtonOpenPanel: UIManager.Instance is null.");
        return;
    }
    // The panel found here only decides which call to make. The manager looks the ID up again in
    // its own map, so a panel that exists in a scene but is missing from the manager's list ends
    // in the manager's warning and is not opened.
    UIPanel* target = FindUIPanelAnywhere(targetPanel);
    if (target == nullptr) {
        engine::Log::Warning("UIButtonOpenPanel: No UIPanel found for " + UIPanelIDName(targetPanel));
        return;
    }
    if (target->panelType == UIPanelType::Overlay) {
        manager->ShowOverlay(targetPanel);
    } else {
        manager->ShowMainPanel(targetPanel, true);
    }
}

void UIButtonClosePanel::Awake() {
    BindOwnButton(*this, [](engine::Behaviour& b) { static_cast<UIButtonClosePanel&>(b).ClosePanel(); });
}

// The type and visibility checks are left to CloseOverlay, which warns about a panel that is not
// an overlay and ignores one that is not shown.
void UIButtonClosePanel::ClosePanel() {
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Warning("UIButtonClosePanel: UIManager.Instance is null.");
        return;
    }
    manager->CloseOverlay(targetPanel);
}

}  // namespace game
