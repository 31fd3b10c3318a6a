#pragma once
// Button clicks through the audio service.
//  - UIAutoButtonSoundBinder (on a canvas root): collects the buttons below it when created (inactive ones too
//    with `includeInactive`), each once; while enabled each of them plays the click of `soundType`.
//  - UIButtonSoundPlayer (on one button): plays its click on that button (`targetButton`, or the button on its
//    own object; without one it warns once and stays inert).
// Handlers are added when enabled and removed when disabled, by token, so a button never gets one twice.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/audio/GameAudioService.h"

namespace game {

class UIAutoButtonSoundBinder final : public engine::Behaviour {
public:
    UIAutoButtonSoundBinder() : Behaviour(engine::FrameHooks::None) {}

    bool includeInactive = true;
    ButtonSoundType soundType = ButtonSoundType::Primary;
    std::vector<engine::Ref<engine::Button>> cachedButtons;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::SubscriptionToken> _tokens;  // parallel to cachedButtons while enabled
};

class UIButtonSoundPlayer final : public engine::Behaviour {
public:
    UIButtonSoundPlayer() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Button> targetButton;
    ButtonSoundType soundType = ButtonSoundType::Primary;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionToken _token;
};

}  // namespace game
