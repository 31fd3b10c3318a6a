#pragma once
// ButtonorScreenEvent: reports a button press or a screen view to analytics. A button reports each click while
// the component is enabled (the button assigned, else the one on its own object; with neither it warns and
// reports nothing); a screen reports each time it is shown. With both flags set the button wins; with neither,
// nothing is reported.
//  - `isExtra`: event "Extras" with one parameter: key "BTN" (or `ScreenNameForExtraBtns` with `isCustomForSome`,
//    "BTN" when that is empty) for a button, "Screen" for a screen; value `PlacementName`.
//  - otherwise: event "GameData" {"Level_<GlobalLevels>": "BTN_<PlacementName>" or "Screen_<PlacementName>"}.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonorScreenEvent final : public engine::Behaviour {
public:
    ButtonorScreenEvent() : Behaviour(engine::FrameHooks::None) {}

    bool isExtra = false;
    bool isButton = false;
    bool isScreen = false;
    bool isCustomForSome = false;
    std::string PlacementName;
    std::string ScreenNameForExtraBtns;
    engine::Ref<engine::Button> button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Report(bool forButton) const;

    engine::Ref<engine::Button> _watched;
    engine::SubscriptionToken _token;
};

}  // namespace game
