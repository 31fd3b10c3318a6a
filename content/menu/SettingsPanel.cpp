/*
 * Builds the settings card and wires it to one SettingsManager that sits on the card. Control runs
 * both ways: each button calls the manager through Bind, and the manager receives pointers to the
 * buttons, labels and slider so that it can show the current values. The small helpers lay out one
 * row each, with positions measured from the card's top left corner. The manager is created before
 * the rows because they are bound to it, and the accessibility page is added to the finished card.
 */
#include "content/menu/SettingsPanel.h"

#include <functional>
#include <string>
#include <utility>

#include "content/menu/AccessibilityPage.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/SettingsManager.h"
#include "game/menu/UIButtons.h"
#include "game/services/ButtonorScreenEvent.h"

namespace content::menu {

namespace {

using engine::RectTransform;
using engine::Vector2;

// The columns and rows below are fixed offsets tuned to this size: the right column's last button
// ends at 1690 of 1700.
constexpr Vector2 kCardSize{1700.0f, 780.0f};
// Anchor of the rows, so x grows to the right and y goes negative downwards.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr float kRowHeight = 118.0f;
// Centre of the first row; later ones follow at -288, -406 and -524.
constexpr float kFirstRow = -170.0f;
constexpr float kLeftColumn = 90.0f;  // x of the row captions, from the card's left edge
constexpr float kRightColumn = 900.0f;

// The addresses behind the link buttons.
constexpr const char* kRateUsUrl = "https://play.google.com/store/apps/details?id=com.example.sniper";
constexpr const char* kPrivacyPolicyUrl = "https://example.com/privacy-policy";
constexpr const char* kTermsUrl = "https://example.com/terms";

// Makes a click call `action` on the manager. The lambda keeps a Ref instead of a plain reference
// and looks it up at each click, so a click after the manager's end does nothing.
void Bind(engine::Button& button, game::SettingsManager& settings, std::function<void(game::SettingsManager&)> action) {
    engine::Ref<game::SettingsManager> target(&settings);
    button.onClick.Subscribe(engine::OwnerRef(&settings), [target, action = std::move(action)] {
        if (game::SettingsManager* live = target.Get()) action(*live);
    });
}

// The x given is the caption's left edge: elements are placed by their centre, so half the 340 px
// width is added.
void Caption(RectTransform& card, const std::string& name, float x, float y, const char* text) {
    Label(card, name + " Caption", kTopLeft, {x + 170.0f, y}, {340.0f, 90.0f}, 40, text, colour::kText,
          engine::TextAnchor::MiddleLeft, true);
}

// "MUSIC   [ON] [OFF]": the pair's buttons, on first.
std::pair<engine::Button*, engine::Button*> Pair(RectTransform& card, const std::string& name, float y,
                                                 const char* caption) {
    // In card coordinates the caption spans 90 to 430, ON 450 to 630 and OFF 650 to 830, which
    // ends before the right column at 900.
    Caption(card, name, kLeftColumn, y, caption);
    engine::Button& on =
        CaptionButton(card, name + " On", kTopLeft, {kLeftColumn + 450.0f, y}, {180.0f, 100.0f}, "ON", colour::kPlay);
    engine::Button& off = CaptionButton(card, name + " Off", kTopLeft, {kLeftColumn + 650.0f, y}, {180.0f, 100.0f},
                                        "OFF", colour::kDanger);
    // Callers unpack the result by position, so swapping the two would cross the bindings without
    // a compile error.
    return {&on, &off};
}

// "GRAPHICS  [<]  Medium  [>]": previous, the value's label, next.
struct Chooser {
    // The pointers refer to objects owned by the card's hierarchy; the struct just carries them
    // from Choice to the binding code.
    engine::Button* previous;
    engine::Text* value;
    engine::Button* next;
};
Chooser Choice(RectTransform& card, const std::string& name, float y, const char* caption) {
    Caption(card, name, kRightColumn, y, caption);
    engine::Button& previous = CaptionButton(card, name + " Previous", kTopLeft, {kRightColumn + 420.0f, y},
                                             {100.0f, 100.0f}, "<", colour::kPanelLight, 48);
    // Starts empty, since Choice does not know the setting; the caller hands the label to the
    // manager.
    engine::Text& value =
        Label(card, name + " Value", kTopLeft, {kRightColumn + 580.0f, y}, {220.0f, 90.0f}, 40, "", colour::kAccent);
    engine::Button& next = CaptionButton(card, name + " Next", kTopLeft, {kRightColumn + 740.0f, y}, {100.0f, 100.0f},
                                         ">", colour::kPanelLight, 48);
    return {&previous, &value, &next};
}

// Builds the slider from a track, a fill and a round handle. The Slider component is added last,
// when the rectangles it drives exist; no start value is set and no change handler is attached
// here.
engine::Slider& SensitivitySlider(RectTransform& card, float y) {
    RectTransform& track = engine::UiBuild::CreateElement("Aim Sensitivity Slider", card, kTopLeft,
                                                          {kLeftColumn + 640.0f, y}, {380.0f, 40.0f});
    Box(track, colour::kPanelLight);
    RectTransform& fillArea = engine::UiBuild::CreateStretched("Fill Area", track);
    RectTransform& fill = engine::UiBuild::CreateStretched("Fill", fillArea);
    // The fill ignores touches, leaving them to the track and the handle.
    Box(fill, colour::kAccent).SetRaycastTarget(false);
    RectTransform& handleArea = engine::UiBuild::CreateStretched("Handle Slide Area", track);
    // Larger than the 40 px track on purpose of touch: 96 px in both directions, anchored to the
    // left end at half height.
    RectTransform& handle =
        engine::UiBuild::CreateElement("Handle", handleArea, {0.0f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    Box(handle, colour::kText, kCircleSprite);
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    // The manager therefore deals with a sensitivity from 0 to 100, not 0 to 1.
    slider.SetMinMax(0.0f, 100.0f);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

}  // namespace

// Builds the whole settings screen under a new menu panel. Every control is both stored in a
// manager field and bound to a manager method, so a new row needs the two steps.
void BuildSettingsPanel(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, game::UIPanelID::Settings, game::UIPanelType::Main, false);
    RectTransform& card = engine::UiBuild::CreateElement("Card", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    Box(card, colour::kPanel);
    Label(card, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {1100.0f, 100.0f}, 64, "SETTINGS", colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    auto& settings = card.gameObject().AddComponent<game::SettingsManager>();
    // The link buttons pass no address along; RateUs, OpenPrivacyPolicy and OpenTermsConditions
    // take no argument, so the addresses are set on the manager.
    settings.rateUsURL = kRateUsUrl;
    settings.privacyPolicyURL = kPrivacyPolicyUrl;
    settings.termsConditionsURL = kTermsUrl;

    // The names are also the prefix of the child objects, giving "Music On", "Music Off" and
    // "Music Caption".
    auto [musicOn, musicOff] = Pair(card, "Music", kFirstRow, "MUSIC");
    settings.musicOnButton = musicOn;
    settings.musicOffButton = musicOff;
    Bind(*musicOn, settings, [](game::SettingsManager& s) { s.SetMusicOn(); });
    Bind(*musicOff, settings, [](game::SettingsManager& s) { s.SetMusicOff(); });
    auto [soundOn, soundOff] = Pair(card, "Sound", kFirstRow - kRowHeight, "SOUND");
    settings.soundOnButton = soundOn;
    settings.soundOffButton = soundOff;
    Bind(*soundOn, settings, [](game::SettingsManager& s) { s.SetSoundOn(); });
    Bind(*soundOff, settings, [](game::SettingsManager& s) { s.SetSoundOff(); });
    auto [fpsOn, fpsOff] = Pair(card, "FPS", kFirstRow - 2.0f * kRowHeight, "FPS COUNTER");
    settings.fpsOnButton = fpsOn;
    settings.fpsOffButton = fpsOff;
    Bind(*fpsOn, settings, [](game::SettingsManager& s) { s.SetShowFPSOn(); });
    Bind(*fpsOff, settings, [](game::SettingsManager& s) { s.SetShowFPSOff(); });

    // The fourth row of the left column, at -170 - 354 = -524.
    const float sliderRow = kFirstRow - 3.0f * kRowHeight;
    // Wider and in smaller type than the other captions, so it is placed directly instead of
    // through Caption: 190 is half of its 380 px width.
    Label(card, "Aim Sensitivity Caption", kTopLeft, {kLeftColumn + 190.0f, sliderRow}, {380.0f, 90.0f}, 34,
          "AIM SENSITIVITY", colour::kText, engine::TextAnchor::MiddleLeft, true);
    settings.aimSensitivitySlider = SensitivitySlider(card, sliderRow);
    settings.aimSensitivityValueText = Label(card, "Aim Sensitivity Value", kTopLeft, {kLeftColumn + 900.0f, sliderRow},
                                             {120.0f, 90.0f}, 40, "", colour::kAccent);

    // The right column starts again at the first row, level with the music pair.
    Chooser language = Choice(card, "Language", kFirstRow, "LANGUAGE");
    settings.languageText = language.value;
    Bind(*language.previous, settings, [](game::SettingsManager& s) { s.PreviousLanguage(); });
    Bind(*language.next, settings, [](game::SettingsManager& s) { s.NextLanguage(); });
    Chooser graphics = Choice(card, "Graphics", kFirstRow - kRowHeight, "GRAPHICS");
    settings.graphicsText = graphics.value;
    Bind(*graphics.previous, settings, [](game::SettingsManager& s) { s.PreviousGraphics(); });
    Bind(*graphics.next, settings, [](game::SettingsManager& s) { s.NextGraphics(); });

    const float linkRow = kFirstRow - 2.5f * kRowHeight;
    engine::Button& rate = CaptionButton(card, "Rate Us", kTopLeft, {kRightColumn + 140.0f, linkRow}, {260.0f, 100.0f},
                                         "RATE US", colour::kAccent, 36);
    engine::Button& privacy = CaptionButton(card, "Privacy Policy", kTopLeft, {kRightColumn + 420.0f, linkRow},
                                            {260.0f, 100.0f}, "PRIVACY", colour::kPanelLight, 36);
    engine::Button& terms = CaptionButton(card, "Terms", kTopLeft, {kRightColumn + 700.0f, linkRow}, {260.0f, 100.0f},
                                          "TERMS", colour::kPanelLight, 36);
    Bind(rate, settings, [](game::SettingsManager& s) { s.RateUs(); });
    // Marks the rate button for reporting as a button, while the event below goes on the panel and
    // reports the screen as a whole.
    auto& rateReport = rate.gameObject().AddComponent<game::ButtonorScreenEvent>();
    rateReport.isExtra = true;
    rateReport.isButton = true;
    rateReport.PlacementName = "Settings_RateUs";
    auto& screenReport = panel.gameObject().AddComponent<game::ButtonorScreenEvent>();
    screenReport.isScreen = true;
    screenReport.PlacementName = "Settings";
    Bind(privacy, settings, [](game::SettingsManager& s) { s.OpenPrivacyPolicy(); });
    Bind(terms, settings, [](game::SettingsManager& s) { s.OpenTermsConditions(); });

    engine::Button& back =
        CaptionButton(card, "Back Button", {0.5f, 0.0f}, {0.0f, 80.0f}, {360.0f, 110.0f}, "BACK", colour::kPanelLight);
    // Going back is left to this component; the button gets no Bind.
    back.gameObject().AddComponent<game::UIButtonBack>();
    // Called after the rows, so what it adds to the card comes later among the siblings and is
    // drawn over them.
    BuildAccessibilityPage(card);
}

}  // namespace content::menu
