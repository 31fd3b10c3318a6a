#pragma once
// Buttons that navigate without code of their own: each binds its object's Button click, once, when it
// wakes. Without a navigator they log a warning and do nothing.
//   UIButtonBack        back navigation (as the back key)
//   UIButtonOpenPanel   opens `targetPanel`, found among every UIPanel of the loaded scenes (inactive too)
//   UIButtonClosePanel  closes the overlay `targetPanel`

#include "engine/core/Behaviour.h"
#include "game/menu/UIPanelID.h"

namespace game {

// Subscribes `action` to the click of the Button on the behaviour's object, with the behaviour as owner.
void BindOwnButton(engine::Behaviour& owner, void (*action)(engine::Behaviour&));

class UIButtonBack final : public engine::Behaviour {
public:
    UIButtonBack() : Behaviour(engine::FrameHooks::None) {}
    void GoBack();

protected:
    void Awake() override;
};

class UIButtonOpenPanel final : public engine::Behaviour {
public:
    UIButtonOpenPanel() : Behaviour(engine::FrameHooks::None) {}
    UIPanelID targetPanel = UIPanelID::None;
    void OpenPanel();

protected:
    void Awake() override;
};

class UIButtonClosePanel final : public engine::Behaviour {
public:
    UIButtonClosePanel() : Behaviour(engine::FrameHooks::None) {}
    UIPanelID targetPanel = UIPanelID::None;
    void ClosePanel();

protected:
    void Awake() override;
};

}  // namespace game
