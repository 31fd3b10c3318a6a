#pragma once
// SettingsManager: the settings screen. Language and graphics level are chosen from lists with next / previous
// (wrapping); music, sound and the frame-rate counter are on/off pairs whose button for the current state is
// greyed out; aim sensitivity is a slider. Every change takes effect at once and is stored ("DS_*" keys), so the
// screen shows the same after a restart. Graphics index i is the engine's quality level i. The three link
// buttons open their web page (http and https only).
//
// Its first frame is the screen's first showing: it reads the saved values (graphics: the device profile's level
// when nothing was saved, so opening the screen never lowers the quality), applies them and then listens to the
// slider. Language, the frame-rate switch and the sensitivity are stored and shown only.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class GameAudioService;

class SettingsManager final : public engine::Behaviour {
public:
    SettingsManager() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Text> languageText;
    std::vector<std::string> languages = {"English", "Spanish", "French"};
    int currentLanguageIndex = 0;
    engine::Ref<engine::Text> graphicsText;
    std::vector<std::string> graphicsLevels = {"Low", "Medium", "High", "Ultra"};
    int currentGraphicsIndex = 1;
    engine::Ref<engine::Button> musicOnButton, musicOffButton;
    bool isMusicOn = true;
    engine::Ref<engine::Button> soundOnButton, soundOffButton;
    bool isSoundOn = true;
    engine::Ref<engine::Button> fpsOnButton, fpsOffButton;
    bool isShowFPSOn = false;
    engine::Ref<engine::Slider> aimSensitivitySlider;
    engine::Ref<engine::Text> aimSensitivityValueText;
    float defaultAimSensitivity = 50.0f;
    std::string rateUsURL, privacyPolicyURL, termsConditionsURL;
    engine::Ref<GameAudioService> audioService;

    float AimSensitivity() const { return _aimSensitivity; }

    void NextLanguage();
    void PreviousLanguage();
    void ChangeLanguage(int languageIndex);
    void NextGraphics();
    void PreviousGraphics();
    void ApplyGraphics(int graphicsIndex);
    void SetMusicOn() { SetMusic(true); }
    void SetMusicOff() { SetMusic(false); }
    void SetSoundOn() { SetSound(true); }
    void SetSoundOff() { SetSound(false); }
    void SetShowFPSOn() { SetShowFPS(true); }
    void SetShowFPSOff() { SetShowFPS(false); }
    void OnAimSensitivityChanged(float value);
    void RateUs();
    void OpenPrivacyPolicy();
    void OpenTermsConditions();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetMusic(bool on);
    void SetSound(bool on);
    void SetShowFPS(bool on);
    void RefreshPair(const char* what, bool on, const engine::Ref<engine::Button>& onButton,
                     const engine::Ref<engine::Button>& offButton);
    void RefreshLabels();
    void ShowAimSensitivity();

    float _aimSensitivity = 50.0f;
    engine::SubscriptionToken _sliderToken;
};

}  // namespace game
