/*
 * Loads the stored settings into the screen when it starts, then turns each press or slide into a
 * new value that is stored and shown. The two lists go through ChangeLanguage and ApplyGraphics,
 * which clamp the index, save it and redraw the labels, so stepping and start-up share one path.
 * The switches set their flag, save it and hand it to RefreshPair, which sets both buttons. The
 * slider is subscribed as the last step of Start, and its token is kept for OnDestroy.
 */
#include "game/menu/SettingsManager.h"

#include <algorithm>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/QualitySettings.h"
#include "game/services/PerformanceSettings.h"
#include "game/services/WebPages.h"
#include "game/services/audio/GameAudioService.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {

// Maps an index one step outside the list back into 0 to count - 1. In C++ the remainder of a
// negative number is negative, hence the added count: for -1 and 3, -1 % 3 is -1, plus 3 is 2, the
// last entry; for 3 and 3 the result is 0. The count must not be zero, so the callers return early
// on an empty list.
int Wrap(int index, int count) {
    return ((index % count) + count) % count;
}

}  // namespace

void SettingsManager::Start() {
    audioService = GameAudioService::Instance;
    currentLanguageIndex = DataSaver::GetLanguageIndex(0);
    const std::optional<PerformanceData> profile = PerformanceSettings::CurrentProfile();
    // The fallback counts when no level was saved: the device profile's quality index, or 1
    // without a profile, which is "Medium" in the default list.
    currentGraphicsIndex = DataSaver::GetGraphicsIndex(profile ? profile->QualityIndex : 1);
    isMusicOn = DataSaver::GetMusicOn(true);
    isSoundOn = DataSaver::GetSoundOn(true);
    isShowFPSOn = DataSaver::GetShowFPS(false);
    _aimSensitivity = DataSaver::GetAimSensitivity(defaultAimSensitivity);

    // The indices are still the raw saved ones here; RefreshLabels clamps them for itself, so a
    // list that has become shorter is not read past its end.
    RefreshLabels();
    RefreshPair("Music: ", isMusicOn, musicOnButton, musicOffButton);
    RefreshPair("Sound: ", isSoundOn, soundOnButton, soundOffButton);
    RefreshPair("Show FPS: ", isShowFPSOn, fpsOnButton, fpsOffButton);
    // Shown without a change event, so opening the screen stores nothing through the slider.
    if (engine::Slider* slider = aimSensitivitySlider.Get()) slider->SetValueWithoutNotify(_aimSensitivity);
    ShowAimSensitivity();
    // Both calls clamp the loaded index and write it back, so a saved index beyond the list is
    // corrected in storage as well. ApplyGraphics also hands the level to the engine.
    ChangeLanguage(currentLanguageIndex);
    ApplyGraphics(currentGraphicsIndex);
    if (engine::Slider* slider = aimSensitivitySlider.Get()) {
        _sliderToken = slider->onValueChanged.Subscribe(engine::OwnerRef(engine::Ref<SettingsManager>(this)),
                                                        [this](float value) { OnAimSensitivityChanged(value); });
    }
}

void SettingsManager::OnDestroy() {
    // The slider may already be gone when this object is destroyed, so both the live slider and a
    // held token are needed before unsubscribing.
    if (engine::Slider* slider = aimSensitivitySlider.Get(); slider != nullptr && _sliderToken)
        slider->onValueChanged.Unsubscribe(_sliderToken);
}

// Clamps a copy of the index for the lookup and leaves the member as it is. An empty list keeps
// the label's present text, since clamping to a last index of -1 would have no valid result.
void SettingsManager::RefreshLabels() {
    if (engine::Text* label = languageText.Get(); label != nullptr && !languages.empty())
        label->SetText(
            languages[static_cast<std::size_t>(std::clamp(currentLanguageIndex, 0, int(languages.size()) - 1))]);
    if (engine::Text* label = graphicsText.Get(); label != nullptr && !graphicsLevels.empty())
        label->SetText(graphicsLevels[static_cast<std::size_t>(
            std::clamp(currentGraphicsIndex, 0, int(graphicsLevels.size()) - 1))]);
}

// The button for the current state is disabled and the opposite one enabled, so a press can only
// ask for a change. Each button is optional, and the state is logged even when both are absent.
void SettingsManager::RefreshPair(const char* what, bool on, const engine::Ref<engine::Button>& onButton,
                                  const engine::Ref<engine::Button>& offButton) {
    if (engine::Button* button = onButton.Get()) button->SetInteractable(!on);
    if (engine::Button* button = offButton.Get()) button->SetInteractable(on);
    engine::Log::Info(std::string(what) + (on ? "ON" : "OFF"));
}

// ---- lists ----------------------------------------------------------------------------------------------

void SettingsManager::NextLanguage() {
    if (languages.empty()) return;
    ChangeLanguage(Wrap(currentLanguageIndex + 1, static_cast<int>(languages.size())));
}

void SettingsManager::PreviousLanguage() {
    if (languages.empty()) return;
    ChangeLanguage(Wrap(currentLanguageIndex - 1, static_cast<int>(languages.size())));
}

// The clamp comes before the save, the label and the log line, so all three see a valid index:
// with three languages, 7 becomes 2 and -4 becomes 0. Callers that want wrapping use Wrap first.
void SettingsManager::ChangeLanguage(int languageIndex) {
    if (languages.empty()) return;
    currentLanguageIndex = std::clamp(languageIndex, 0, static_cast<int>(languages.size()) - 1);
    DataSaver::SetLanguageIndex(currentLanguageIndex);
    RefreshLabels();
    engine::Log::Info("Language Changed To: " + languages[static_cast<std::size_t>(currentLanguageIndex)]);
}

void SettingsManager::NextGraphics() {
    if (graphicsLevels.empty()) return;
    ApplyGraphics(Wrap(currentGraphicsIndex + 1, static_cast<int>(graphicsLevels.size())));
}

void SettingsManager::PreviousGraphics() {
    if (graphicsLevels.empty()) return;
    ApplyGraphics(Wrap(currentGraphicsIndex - 1, static_cast<int>(graphicsLevels.size())));
}

// The clamped index serves as both list position and engine quality level, so the order of
// graphicsLevels must match the engine's levels.
void SettingsManager::ApplyGraphics(int graphicsIndex) {
    if (graphicsLevels.empty()) return;
    currentGraphicsIndex = std::clamp(graphicsIndex, 0, static_cast<int>(graphicsLevels.size()) - 1);
    DataSaver::SetGraphicsIndex(currentGraphicsIndex);
    engine::QualitySettings::SetQualityLevel(currentGraphicsIndex, true);
    RefreshLabels();
    engine::Log::Info("Graphics Changed To: " + graphicsLevels[static_cast<std::size_t>(currentGraphicsIndex)]);
}

// ---- switches -------------------------------------------------------------------------------------------

void SettingsManager::SetMusic(bool on) {
    isMusicOn = on;
    DataSaver::SetMusicOn(on);
    // The choice is stored before this point, so it is kept even when no audio service is
    // available to act on it.
    if (GameAudioService* audio = audioService.Get()) audio->SetMusicEnabled(on);
    RefreshPair("Music: ", isMusicOn, musicOnButton, musicOffButton);
}

void SettingsManager::SetSound(bool on) {
    isSoundOn = on;
    DataSaver::SetSoundOn(on);
    if (GameAudioService* audio = audioService.Get()) audio->SetSoundEnabled(on);
    RefreshPair("Sound: ", isSoundOn, soundOnButton, soundOffButton);
}

void SettingsManager::SetShowFPS(bool on) {
    isShowFPSOn = on;
    DataSaver::SetShowFPS(on);
    RefreshPair("Show FPS: ", isShowFPSOn, fpsOnButton, fpsOffButton);
}

// ---- slider and links -----------------------------------------------------------------------------------

void SettingsManager::OnAimSensitivityChanged(float value) {
    // The unrounded value is kept and stored; rounding happens only for the label in
    // ShowAimSensitivity, so 49.6 is saved as 49.6 but shown as 50.
    _aimSensitivity = value;
    DataSaver::SetAimSensitivity(value);
    ShowAimSensitivity();
    engine::Log::Info(engine::Format("Aim Sensitivity: {0}", value));
}

void SettingsManager::ShowAimSensitivity() {
    if (engine::Text* label = aimSensitivityValueText.Get())
        label->SetText(std::to_string(engine::Mathf::RoundToInt(_aimSensitivity)));
}

// An empty address makes the button do nothing, as with the two links below.
void SettingsManager::RateUs() {
    if (!rateUsURL.empty()) OpenWebPage(rateUsURL);
}

void SettingsManager::OpenPrivacyPolicy() {
    if (!privacyPolicyURL.empty()) OpenWebPage(privacyPolicyURL);
}

void SettingsManager::OpenTermsConditions() {
    if (!termsConditionsURL.empty()) OpenWebPage(termsConditionsURL);
}

}  // namespace game
