#pragma once
// Panel shown/hidden notifications: panels and dialogs announce when they open and close, so the
// headless runner can write "ui" trace events and tests can wait for a screen. Call
// UiPanels::NotifyShown / NotifyHidden where a panel opens or closes, or put a PanelNotifier on the
// panel's object to announce it on every activation and deactivation.

#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;

namespace UiPanels {
// Raise UiSystem::panelChanged for the panel (its path from its scene root). No-op without a UI system.
void NotifyShown(const GameObject& panel);
void NotifyHidden(const GameObject& panel);
}  // namespace UiPanels

// Announces its object as shown when it becomes active and enabled, hidden when it stops being so.
class PanelNotifier final : public UiBehaviour {
public:
    PanelNotifier() = default;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
