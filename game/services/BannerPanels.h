#pragma once
// Panels that carry a banner or a rectangle banner show it while they are on screen.
//  - BannerADOnPanels: when enabled, shows the banner (`showOnEnable`) or hides it (a full-screen panel that must
//    not have one); when disabled, hides it. Only while GlobalConstant.ShowBanner is on.
//  - MRecBannerADOnPanels: shows the rectangle banner while enabled, when GlobalConstant.ShowRectBanner is on.
// The switches are read at the moment of use (the remote configuration may change them). The banner's "wanted"
// state is one flag, so carriers must not nest.

#include "engine/core/Behaviour.h"

namespace game {

class BannerADOnPanels final : public engine::Behaviour {
public:
    BannerADOnPanels() : Behaviour(engine::FrameHooks::None) {}

    bool showOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class MRecBannerADOnPanels final : public engine::Behaviour {
public:
    MRecBannerADOnPanels() : Behaviour(engine::FrameHooks::None) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
