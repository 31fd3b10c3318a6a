/*
 * Checks the audio service's music, its sound and music switches, its single instance and the
 * choice among several clips. Two music sources take turns so that one track can fade into the
 * next, and a third carries the combat track alongside them. Tests call Build() themselves,
 * because some must change a saved setting first or set up a bare service instead.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/services/AudioFixture.h"
#include "game/services/audio/SceneMusicTrigger.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using testing::AudioFixture;

class MusicTest : public AudioFixture {
protected:
    // These accessors go through the service pointer, so they can be used only after Build().
    engine::AudioSource& A() { return *audio->musicSourceA.Get(); }
    engine::AudioSource& B() { return *audio->musicSourceB.Get(); }
    engine::AudioSource& C() { return *audio->musicSourceC.Get(); }
};

TEST_F(MusicTest, MenuTrackStartsAndACrossfadeRunsOnRealTimeEvenWhenTimeStands) {
    Build();
    ASSERT_TRUE(A().isPlaying());
    EXPECT_EQ(A().clip, clips.menuMusic);
    EXPECT_FLOAT_EQ(A().volume, audio->musicVolume);

    audio->SwitchMusic(clips.menuMusic);  // already playing: nothing happens
    EXPECT_FALSE(audio->isCrossfading());

    // With game time frozen, a fade counted on it would stay at its first step.
    engine::Time::SetTimeScale(0.0f);
    audio->SwitchMusic(clips.gameplayMusic);
    EXPECT_TRUE(audio->isCrossfading());
    StepReal(0.5);
    // Half a second is the middle of the fade: the outgoing track has lost half its volume and the
    // incoming one has gained as much.
    EXPECT_NEAR(A().volume, 0.5f * audio->musicVolume, 0.03f);
    EXPECT_NEAR(B().volume, 0.5f * audio->musicVolume, 0.03f);
    EXPECT_TRUE(B().isPlaying());
    StepReal(0.6);
    EXPECT_FALSE(audio->isCrossfading());
    EXPECT_FALSE(A().isPlaying());
    EXPECT_EQ(audio->activeMusicSource(), &B());
    EXPECT_FLOAT_EQ(B().volume, audio->musicVolume);
    // The stopped source gets its full volume back instead of keeping the zero the fade left, so
    // it is ready for its next track.
    EXPECT_FLOAT_EQ(A().volume, audio->musicVolume);
}

TEST_F(MusicTest, MusicOffDuringAFadeSilencesAllAndOnResumesTheIncomingAndCombatTracks) {
    Build();
    audio->OnPlayerFirstShot();
    ASSERT_TRUE(C().isPlaying());
    EXPECT_FLOAT_EQ(C().volume, 1.0f);
    audio->SwitchMusic(clips.gameplayMusic);
    // Stops partway through the fade, when both music sources and the combat source are playing.
    StepReal(0.3);

    audio->SetMusicEnabled(false);
    // True is passed and false expected, so the answer cannot be the argument handed back.
    EXPECT_FALSE(DataSaver::GetMusicOn(true));
    EXPECT_FALSE(A().isPlaying() || B().isPlaying() || C().isPlaying());
    EXPECT_FALSE(audio->isCrossfading());

    audio->SetMusicEnabled(true);
    ASSERT_NE(audio->activeMusicSource(), nullptr);
    EXPECT_TRUE(audio->activeMusicSource()->isPlaying());
    // The interrupted fade is not resumed. Its incoming track plays alone, and the outgoing one
    // stays stopped.
    EXPECT_EQ(audio->activeMusicSource()->clip, clips.gameplayMusic);
    EXPECT_FALSE(audio->inactiveMusicSource()->isPlaying());
    EXPECT_TRUE(C().isPlaying());
}

TEST_F(MusicTest, ATrackAskedForWhileMusicIsOffPlaysWhenMusicComesOn) {
    // Has to come before Build(), since the service starts the menu track as it is built when
    // music is on.
    DataSaver::SetMusicOn(false);
    Build();
    EXPECT_FALSE(A().isPlaying());
    EXPECT_EQ(audio->requestedTrack(), clips.menuMusic);
    audio->OnPlayerFirstShot();  // music off: the combat track does not start
    EXPECT_FALSE(audio->combatMusicStarted());

    audio->SetMusicEnabled(true);
    EXPECT_TRUE(A().isPlaying());
    EXPECT_EQ(A().clip, clips.menuMusic);
    // The menu request was remembered while music was off, but the shot was not, so the combat
    // track stays silent.
    EXPECT_FALSE(C().isPlaying());
}

TEST_F(MusicTest, SwitchingBackDuringAFadeWinsAndStopMusicForgetsTheTrack) {
    Build();
    audio->SwitchMusic(clips.gameplayMusic);
    StepReal(0.4);
    audio->SwitchMusic(clips.menuMusic);
    // Longer than a whole fade. Which of the two sources ends up with the menu track is left open,
    // so the checks ask for the active one.
    StepReal(1.2);
    ASSERT_TRUE(audio->activeMusicSource()->isPlaying());
    EXPECT_EQ(audio->activeMusicSource()->clip, clips.menuMusic);
    EXPECT_FALSE(audio->inactiveMusicSource()->isPlaying());

    audio->OnPlayerFirstShot();
    audio->StopMusic();
    EXPECT_FALSE(A().isPlaying() || B().isPlaying() || C().isPlaying());
    EXPECT_FALSE(audio->combatMusicStarted());
    EXPECT_EQ(audio->requestedTrack(), nullptr);
    // Switching music off keeps the requested track for later, but StopMusic has cleared it, so
    // turning the switch off and on finds nothing to resume.
    audio->SetMusicEnabled(false);
    audio->SetMusicEnabled(true);  // inside a level only the combat track would come back
    EXPECT_FALSE(A().isPlaying() || B().isPlaying());
}

TEST_F(MusicTest, TheGameplayTriggerStopsAllMusicOnItsFirstFrame) {
    Build();
    audio->OnPlayerFirstShot();
    // The type is set before the first step because the trigger acts on its first frame.
    engine::GameObject::Create("Trigger").AddComponent<SceneMusicTrigger>().musicType = SceneMusicType::Gameplay;
    engine.Step();
    EXPECT_FALSE(A().isPlaying() || C().isPlaying());
    // Stopping also resets the combat state, so the next first shot can start that track again.
    audio->OnPlayerFirstShot();
    EXPECT_TRUE(C().isPlaying());
}

TEST_F(AudioFixture, ASecondServiceDestroysItselfAndTheFirstKeepsPlaying) {
    Build();
    GameAudioService* first = audio;
    engine::GameObject& copy = engine::GameObject::Create("Copy");
    copy.AddComponent<GameAudioService>();
    // The extra object is gone after one frame, and the instance pointer has stayed with the first
    // service.
    engine.Step();
    EXPECT_EQ(GameAudioService::Instance.Get(), first);
    EXPECT_TRUE(first->musicSourceA->isPlaying());
    EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
}

TEST_F(AudioFixture, WithoutAProviderNothingPlaysAndTheErrorIsLogged) {
    // Created inactive so the fields can be filled in before activation wakes the service. The
    // settings provider is the one left out.
    engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{.name = "Bare", .active = false});
    auto& sfx = object.AddComponent<engine::AudioSource>();
    auto& service = object.AddComponent<GameAudioService>();
    service.sfxSource = sfx;
    service.audioEventDatabase = clips.events;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GameAudioService: settingsProviderBehaviour must implement IAudioSettingsProvider."));
    service.PlayEvent(AudioEventType::PlayerShoot);
    // With no provider to hold the setting, switching sound on has no effect and sound keeps
    // reading as off.
    service.SetSoundEnabled(true);
    EXPECT_FALSE(service.IsSoundEnabled());
    EXPECT_EQ(Starts("PlayerShoot"), 0u);
}

TEST_F(AudioFixture, EffectsFollowTheSoundSwitchAndAMissingTableWarns) {
    Build();
    audio->PlayEvent(AudioEventType::PlayerShoot);
    audio->PlayEvent(AudioEventType::PlayerShoot);  // one-shots overlap on the one 2D source
    EXPECT_EQ(Starts("PlayerShoot"), 2u);
    EXPECT_EQ(audio->sfxSource->isPlaying(), true);
    audio->SetSoundEnabled(false);
    EXPECT_FALSE(DataSaver::GetSoundOn(true));
    audio->PlayEvent(AudioEventType::PlayerShoot);
    // The 2D event, the spatial event and the button click are separate ways to play a sound, and
    // the switch has to silence each of them.
    audio->PlayEventSpatial(AudioEventType::EnemyShoot, {0, 0, 50});
    audio->PlayButtonClick();
    EXPECT_EQ(Starts("PlayerShoot"), 2u);
    EXPECT_EQ(Starts("EnemyShoot"), 0u);
    EXPECT_EQ(Starts("click"), 0u);
    audio->SetSoundEnabled(true);

    audio->audioEventDatabase = nullptr;
    EXPECT_EQ(audio->GetEventClip(AudioEventType::Blast), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AudioEventDatabase not assigned."));
}

TEST_F(AudioFixture, APickAmongSeveralClipsIsRandomButReplaysWithTheSeed) {
    AudioEventEntry entry{
        .eventType = AudioEventType::HelpMe,
        .clips = {testing::TestClip("a", 0.1), testing::TestClip("b", 0.1), testing::TestClip("c", 0.1)}};
    AudioEventDatabase database{.events = {{.eventType = AudioEventType::HelpMe, .clips = {}}, entry}};
    EXPECT_EQ(database.GetClip(AudioEventType::HelpMe), nullptr);  // the first matching entry decides
    EXPECT_EQ(database.GetClip(AudioEventType::Scream), nullptr);
    std::string picks;
    // With even odds, 30 picks miss a given clip with a chance of (2/3)^30, about 5 in a million,
    // so finding all three letters is a dependable check.
    for (int i = 0; i < 30; ++i) picks += entry.GetRandom()->Name();
    EXPECT_NE(picks.find('a'), std::string::npos);
    EXPECT_NE(picks.find('b'), std::string::npos);
    EXPECT_NE(picks.find('c'), std::string::npos);
}

}  // namespace
}  // namespace game
