/*
 * Forwards panel announcements to UiSystem::NotifyPanel, looking the system up afresh on every
 * call; PanelNotifier runs the base class callback first, then makes the same announcement for its
 * own object.
 */
#include "engine/ui/UiPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace UiPanels {
void NotifyShown(const GameObject& panel) {
    if (UiSystem* ui = UiSystem::Current()) ui->NotifyPanel(panel, true);
}
void NotifyHidden(const GameObject& panel) {
    if (UiSystem* ui = UiSystem::Current()) ui->NotifyPanel(panel, false);
}
}  // namespace UiPanels

void PanelNotifier::OnEnable() {
    UiBehaviour::OnEnable();
    UiPanels::NotifyShown(gameObject());
}

void PanelNotifier::OnDisable() {
    UiBehaviour::OnDisable();
    UiPanels::NotifyHidden(gameObject());
}

}  // namespace engine
