#pragma once
// AccessibilityMenu: the settings screen's accessibility page. Each option is one button that steps through
// its values (off / on, or the curve's and the text size's steps); the choice is stored at once
// (AccessibilitySettings) and the button's value label follows. The text size applies to the whole interface
// as soon as it is chosen.

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class AccessibilityMenu final : public engine::Behaviour {
public:
    enum class Option { LeftHanded, AimCurve, InvertAim, TextSize, ColourSafe, Subtitles, ReduceMotion, AlarmMarkers };
    static constexpr int kOptions = 8;

    AccessibilityMenu() : Behaviour(engine::FrameHooks::None) {}

    std::array<engine::Ref<engine::Text>, kOptions> values;
    engine::Ref<engine::GameObject> page;

    // The option's caption and its current value as shown.
    static const char* Caption(Option option);
    static std::string ValueText(Option option);
    // The next value of the option, stored; its label refreshed.
    void Step(Option option);
    void Show(bool shown);
    void Refresh();

protected:
    void Start() override { Refresh(); }
};

}  // namespace game
