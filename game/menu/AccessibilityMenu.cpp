/*
 * Shows the accessibility options as captions and value texts and changes them one step at a time.
 * The values live in AccessibilitySettings, not here: a step reads the current value, stores the
 * next one, then rewrites the texts from the settings, so the page shows what was stored.
 */
#include "game/menu/AccessibilityMenu.h"

#include "game/state/AccessibilitySettings.h"

namespace game {

namespace {

using A = AccessibilitySettings;

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

}  // namespace

const char* AccessibilityMenu::Caption(Option option) {
    switch (option) {
        case Option::LeftHanded:
            return "LEFT-HANDED HUD";
        case Option::AimCurve:
            return "AIM CURVE";
        case Option::InvertAim:
            return "INVERT AIM";
        case Option::TextSize:
            return "TEXT SIZE";
        case Option::ColourSafe:
            return "COLOUR-SAFE MARKERS";
        case Option::Subtitles:
            return "SUBTITLES";
        case Option::ReduceMotion:
            return "REDUCE MOTION";
        case Option::AlarmMarkers:
            return "ALARM MARKERS";
    }
    // Reached only by a value outside the listed options; the switch has no default.
    return "";
}

std::string AccessibilityMenu::ValueText(Option option) {
    switch (option) {
        case Option::LeftHanded:
            return OnOff(A::LeftHanded());
        case Option::AimCurve:
            // Curve 1 reads FINE and every other value reads LINEAR, so a further curve would need
            // its own text here.
            return A::AimCurve() == 1 ? "FINE" : "LINEAR";
        case Option::InvertAim:
            return OnOff(A::InvertAim());
        case Option::TextSize: {
            static constexpr const char* kSizes[] = {"NORMAL", "LARGE", "LARGEST"};
            // The stored size indexes the table directly, so it must stay within 0 to 2, and a
            // further size needs a name here.
            return kSizes[A::TextSize()];
        }
        case Option::ColourSafe:
            return OnOff(A::ColourSafe());
        case Option::Subtitles:
            return OnOff(A::Subtitles());
        case Option::ReduceMotion:
            return OnOff(A::ReduceMotion());
        case Option::AlarmMarkers:
            return OnOff(A::AlarmMarkers());
    }
    return "";
}

// Switches flip, while the multi-valued options advance by one and wrap to 0. With three text
// sizes, LARGEST (2) goes to (2 + 1) % 3 = 0, NORMAL.
void AccessibilityMenu::Step(Option option) {
    switch (option) {
        case Option::LeftHanded:
            A::SetLeftHanded(!A::LeftHanded());
            break;
        case Option::AimCurve:
            A::SetAimCurve((A::AimCurve() + 1) % A::kAimCurves);
            break;
        case Option::InvertAim:
            A::SetInvertAim(!A::InvertAim());
            break;
        case Option::TextSize:
            A::SetTextSize((A::TextSize() + 1) % A::kTextSizes);
            // Comes after the new size is stored, since the call takes no size of its own.
            A::ApplyTextScale();
            break;
        case Option::ColourSafe:
            A::SetColourSafe(!A::ColourSafe());
            break;
        case Option::Subtitles:
            A::SetSubtitles(!A::Subtitles());
            break;
        case Option::ReduceMotion:
            A::SetReduceMotion(!A::ReduceMotion());
            break;
        case Option::AlarmMarkers:
            A::SetAlarmMarkers(!A::AlarmMarkers());
            break;
    }
    Refresh();
}

// Texts are rewritten on each showing, which picks up settings changed while the page was hidden.
// Hiding leaves them as they are.
void AccessibilityMenu::Show(bool shown) {
    if (engine::GameObject* shownPage = page.Get()) shownPage->SetActive(shown);
    if (shown) Refresh();
}

void AccessibilityMenu::Refresh() {
    // The index serves as both text slot and Option value, so the slots must follow the enum's
    // order, counted from 0. Empty slots are skipped.
    for (int i = 0; i < kOptions; ++i) {
        if (engine::Text* text = values[static_cast<std::size_t>(i)].Get())
            text->SetText(ValueText(static_cast<Option>(i)));
    }
}

}  // namespace game
