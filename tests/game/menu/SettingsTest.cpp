/*
 * Presses the buttons of the settings screen in the menu scene and checks what follows in the
 * store, the labels, the audio service and the quality level. Tests share Open, which loads the
 * menu, shows the screen and fills `audio` and `settings`; the other helpers find widgets by name
 * and need it to have run. Values that a test wants restored go into the store before Open,
 * because the screen reads them as it starts. The last test stands apart: it checks how memory
 * size picks a performance profile, with no scene at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/services/AudioServiceBuilder.h"
#include "content/services/PersistentServices.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuSceneFixture.h"
#include "game/menu/SettingsManager.h"
#include "game/services/PerformanceSettings.h"
#include "game/services/audio/GameAudioService.h"

namespace game {
namespace {

// The trailing slash lets a widget name be appended directly; Open cuts it off to find the card
// itself.
constexpr const char* kCard = "Menu Canvas/Main Panels/Settings/Card/";

class SettingsTest : public testing::MenuSceneFixture {
protected:
    // The ASSERT macros need a function returning void, so the results are left in members and not
    // returned.
    void Open() {
        audio = &content::EnsureAudioService(testing::TestAudioClips());
        LoadMenu();
        Navigator().ShowMainPanel(UIPanelID::Settings);
        // The manager must have started before the checks below, and that takes engine frames
        // after the panel is shown.
        engine.Step(2);
        settings = engine::GameObject::Find(std::string(kCard).substr(0, std::string(kCard).size() - 1))
                       ->GetComponent<SettingsManager>();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->started());
    }
    engine::Button& ButtonAt(const std::string& name) {
        return *engine::GameObject::Find(kCard + name)->GetComponent<engine::Button>();
    }
    std::string TextAt(const std::string& name) {
        return engine::GameObject::Find(kCard + name)->GetComponent<engine::Text>()->text();
    }
    void Press(const std::string& name) { ButtonAt(name).Press(); }

    GameAudioService* audio = nullptr;
    SettingsManager* settings = nullptr;
};

// One press and its expected outcome. `greyed` names the button that was just pressed in each row,
// since a switch disables the side it now stands on and leaves the opposite one pressable.
struct SwitchCase {
    const char* name;
    const char* button;
    const char* key;
    int stored;
    const char* greyed;  // the button of the new state
    const char* pressable;
};

class SettingsSwitchTest : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitchTest, APressStoresTheKeyAndGreysTheButtonOfTheNewState) {
    const SwitchCase& c = GetParam();
    Open();
    Press(c.button);
    // The fallback of -1 matches neither 0 nor 1, so a press that stores nothing fails here.
    EXPECT_EQ(store.GetInt(c.key, -1), c.stored);
    EXPECT_FALSE(ButtonAt(c.greyed).interactable());
    EXPECT_TRUE(ButtonAt(c.pressable).interactable());
}

// The last argument turns the row's name into the test's suffix, such as MusicOff. GoogleTest
// requires these to be unique and made of letters, digits or underscores, hence no spaces as in
// the button names.
INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"MusicOff", "Music Off", "DS_MUSIC_ON", 0, "Music Off", "Music On"},
                      SwitchCase{"SoundOff", "Sound Off", "DS_SOUND_ON", 0, "Sound Off", "Sound On"},
                      SwitchCase{"FpsOn", "FPS On", "DS_SHOW_FPS", 1, "FPS On", "FPS Off"}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

TEST_F(SettingsTest, MusicAndSoundTakeEffectAtOnce) {
    Open();
    ASSERT_TRUE(audio->musicSourceA->isPlaying());
    Press("Music Off");
    // Both sources are checked because either one may be carrying the music.
    EXPECT_FALSE(audio->musicSourceA->isPlaying() || audio->musicSourceB->isPlaying());
    EXPECT_TRUE(log.Contains("Music: OFF"));
    Press("Music On");
    // Asks for the active source instead of A, as the music need not resume on the source it
    // stopped on.
    EXPECT_TRUE(audio->activeMusicSource()->isPlaying());
    EXPECT_EQ(audio->activeMusicSource()->clip, audio->menuMusic);

    Press("Sound Off");
    // Counted after the sound is switched off, so an equal count afterwards shows that PlayEvent
    // started no clip.
    const std::size_t before = testing::ClipStarts(engine, "PlayerShoot");
    audio->PlayEvent(AudioEventType::PlayerShoot);
    EXPECT_EQ(testing::ClipStarts(engine, "PlayerShoot"), before);
    EXPECT_FALSE(audio->IsSoundEnabled());
}

// Four graphics levels give indices 0 to 3: the stored 7 is clamped to 3, and Next wraps from 3 to
// 0. Three languages give 0 to 2: Previous wraps from 0 to 2, which is French.
TEST_F(SettingsTest, ListsWrapClampAndDriveTheQualityLevel) {
    store.SetInt("DS_GRAPHICS_INDEX", 7);
    Open();
    EXPECT_EQ(store.GetInt("DS_GRAPHICS_INDEX", -1), 3);  // clamped and stored back
    EXPECT_EQ(TextAt("Graphics Value"), "Ultra");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    Press("Graphics Next");
    EXPECT_EQ(TextAt("Graphics Value"), "Low");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(log.Contains("Graphics Changed To: Low"));

    EXPECT_EQ(TextAt("Language Value"), "English");
    Press("Language Previous");
    EXPECT_EQ(TextAt("Language Value"), "French");
    EXPECT_EQ(store.GetInt("DS_LANGUAGE_INDEX", -1), 2);
    EXPECT_TRUE(log.Contains("Language Changed To: French"));

    settings->languages.clear();  // an empty list changes nothing, stores nothing
    settings->NextLanguage();
    settings->PreviousLanguage();
    settings->ChangeLanguage(1);
    EXPECT_EQ(store.GetInt("DS_LANGUAGE_INDEX", -1), 2);
    settings->graphicsLevels.clear();
    // The level is 0 from the wrap above, so an index of 2 getting through the empty list would
    // show in the final check.
    settings->ApplyGraphics(2);
    settings->NextGraphics();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

// 52.5 lies halfway and goes to the even 52, where rounding halves up would give 53; 53.5 goes to
// 54 under both rules. The two values together tell the rules apart, and both are exact as floats.
TEST_F(SettingsTest, TheSliderStoresOnlyWhenMovedAndItsLabelRoundsHalvesToEven) {
    Open();
    EXPECT_FALSE(store.HasKey("DS_AIM_SENSITIVITY"));  // opening the screen stores nothing through the slider
    EXPECT_EQ(TextAt("Aim Sensitivity Value"), "50");
    auto* slider =
        engine::GameObject::Find(std::string(kCard) + "Aim Sensitivity Slider")->GetComponent<engine::Slider>();
    slider->SetValue(52.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("DS_AIM_SENSITIVITY", -1.0f), 52.5f);
    EXPECT_EQ(TextAt("Aim Sensitivity Value"), "52");
    slider->SetValue(53.5f);
    EXPECT_EQ(TextAt("Aim Sensitivity Value"), "54");
    // The manager keeps the unrounded value; only the label is rounded.
    EXPECT_FLOAT_EQ(settings->AimSensitivity(), 53.5f);
}

// The seeded values must differ from what an empty store shows, or the test could pass without
// reading them: language 1 is Spanish and not English, and 80 is not the default 50.
TEST_F(SettingsTest, ARestartShowsWhatWasStored) {
    store.SetInt("DS_MUSIC_ON", 0);
    store.SetInt("DS_SOUND_ON", 0);
    store.SetInt("DS_SHOW_FPS", 1);
    store.SetInt("DS_GRAPHICS_INDEX", 0);
    store.SetInt("DS_LANGUAGE_INDEX", 1);
    store.SetFloat("DS_AIM_SENSITIVITY", 80.0f);
    Open();
    EXPECT_FALSE(audio->musicSourceA->isPlaying());
    EXPECT_TRUE(ButtonAt("Music On").interactable());
    EXPECT_FALSE(ButtonAt("Music Off").interactable());
    EXPECT_FALSE(ButtonAt("Sound Off").interactable());
    EXPECT_FALSE(ButtonAt("FPS On").interactable());
    EXPECT_EQ(TextAt("Graphics Value"), "Low");
    EXPECT_EQ(TextAt("Language Value"), "Spanish");
    EXPECT_EQ(TextAt("Aim Sensitivity Value"), "80");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

// No graphics key is stored here, so opening the screen must take over the level set by the
// profile and not replace it with a default of its own.
TEST_F(SettingsTest, WithNothingSavedTheDeviceProfileKeepsItsQuality) {
    // Must precede EnsurePersistentServices, since the profile is picked from the memory size;
    // 8192 gives quality 3 at 60 frames per second.
    engine.GetSubsystem<engine::DeviceServices>()->SetSystemMemoryOverride(8192);
    content::EnsurePersistentServices();
    engine.Step();
    ASSERT_TRUE(PerformanceSettings::CurrentProfile().has_value());
    EXPECT_EQ(PerformanceSettings::CurrentProfile()->QualityIndex, 3);
    EXPECT_EQ(PerformanceSettings::CurrentProfile()->TargetFrameRate, 60);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    Open();
    EXPECT_EQ(TextAt("Graphics Value"), "Ultra");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
}

TEST_F(SettingsTest, TheLinksOpenOnlyWebAddresses) {
    Open();
    auto* device = engine.GetSubsystem<engine::DeviceServices>();
    Press("Privacy Policy");
    Press("Terms");
    Press("Rate Us");
    // Three presses, three opened links. The file address and the empty one below must leave this
    // count at 3.
    EXPECT_EQ(device->Count(engine::DeviceCallKind::OpenUrl), 3u);
    settings->termsConditionsURL = "file:///etc/passwd";
    settings->OpenTermsConditions();
    settings->privacyPolicyURL.clear();
    settings->OpenPrivacyPolicy();
    EXPECT_EQ(device->Count(engine::DeviceCallKind::OpenUrl), 3u);
}

struct ProfileCase {
    int megabytes;
    int quality;
    int frameRate;
};

// Quality and frame rate do not change at the same sizes: 3072 and 4096 share quality 2 but run at
// 30 and 60. A size of 0 gets the lowest profile.
TEST(PerformanceProfileTest, MemoryPicksTheProfile) {
    for (const ProfileCase& c :
         {ProfileCase{512, 0, 30}, ProfileCase{1024, 0, 30}, ProfileCase{2048, 1, 30}, ProfileCase{3072, 2, 30},
          ProfileCase{4096, 2, 60}, ProfileCase{6144, 3, 60}, ProfileCase{16384, 3, 60}, ProfileCase{0, 0, 30}}) {
        const PerformanceData profile = PerformanceSettings::ProfileFor(c.megabytes);
        // The streamed size names the failing row, as the loop runs within a single test.
        EXPECT_EQ(profile.QualityIndex, c.quality) << c.megabytes;
        EXPECT_EQ(profile.TargetFrameRate, c.frameRate) << c.megabytes;
    }
}

}  // namespace
}  // namespace game
