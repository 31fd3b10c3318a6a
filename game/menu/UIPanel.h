#pragma once
// UIPanel: names one panel of the menu for UIManager. It sits on the panel's root object; showing the panel
// activates that object (so the panel's own components run their enable logic inside the call), hiding it
// deactivates it. A change is announced to the UI's panel notifications (the runner's "ui" trace events).

#include "engine/core/Behaviour.h"
#include "game/menu/UIPanelID.h"

namespace game {

class UIPanel : public engine::Behaviour {
public:
    UIPanel() : Behaviour(engine::FrameHooks::None) {}

    UIPanelID panelID = UIPanelID::None;
    UIPanelType panelType = UIPanelType::Main;

    UIPanelID PanelID() const { return panelID; }
    UIPanelType PanelType() const { return panelType; }
    // True while the panel's object is active in the hierarchy.
    bool IsShown() const;

    virtual void Show();
    virtual void Hide();
};

// The first UIPanel with that id among every loaded scene, inactive objects included, or nullptr.
UIPanel* FindUIPanelAnywhere(UIPanelID id);

}  // namespace game
