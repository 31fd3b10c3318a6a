/*
 * Plays AudioSource components through an AudioSystem whose null backend only has to be inspected,
 * so no sound device is involved. Tests set up a source, call Play or PlayOneShot, advance the
 * engine in fixed frames, and then read the source's own state and the voice parameters that
 * reached the backend. Since time moves only through Step, clip ends, pauses and gains can be
 * checked to the exact frame. The last test runs without an AudioSystem.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A fresh Engine with an AudioSystem on the null backend, stepping 1/8 s frames.
class AudioTest : public ::testing::Test {
protected:
    static EngineSettings Settings() {
        EngineSettings settings;
        // An eighth of a second is exact in binary, so eight frames add up to exactly one second
        // and no rounding shifts the end of a clip by a frame.
        settings.frameDeltaTime = 0.125;
        return settings;
    }
    // The cast is not checked at run time. It relies on AudioSystem using the null backend when it
    // is added without arguments.
    AudioTest()
        : engine(Settings()),
          audio(engine.AddSubsystem<AudioSystem>()),
          backend(static_cast<NullAudioBackend&>(audio.backend())) {
        Log::SetStderrEnabled(false);
    }
    ~AudioTest() override { Log::SetStderrEnabled(true); }

    // `seconds` of a constant tone at 8 kHz.
    static AudioClipPtr Tone(double seconds) {
        // One channel at 8000 Hz, so the number of samples is the seconds times 8000.
        return AudioClip::FromPcm16("tone", 8000, 1,
                                    std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000), 1000));
    }
    // The object is placed before the component is added. The source belongs to its GameObject, so
    // callers only borrow the reference.
    AudioSource& MakeSource(const char* name = "Source", Vector3 position = Vector3::Zero()) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        AudioSource& source = object.AddComponent<AudioSource>();
        return source;
    }

    // The order of these members matters: they are initialised as declared, and audio needs the
    // engine while backend needs audio.
    Engine engine;
    AudioSystem& audio;
    NullAudioBackend& backend;
    LogCapture log;
};

TEST_F(AudioTest, ClipEndsOnTheVirtualClockScaledByPitchWhateverTheTimeScale) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    Time::SetTimeScale(0.0f);  // sound keeps real time
    // A one-second clip lasts 1 / (0.125 * pitch) frames, which gives 8, 4 and 16.
    for (const Case c : {Case{1.0f, 8}, Case{2.0f, 4}, Case{0.5f, 16}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = MakeSource();
        source.clip = Tone(1.0);
        source.pitch = c.pitch;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // Stops one frame short of the end. At pitch 2 that is 3 frames, and the position is 0.125
        // * 3 * 2 = 0.75 s.
        engine.Step(c.framesToEnd - 1);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 0.125 * (c.framesToEnd - 1) * c.pitch, 1e-9);
        EXPECT_EQ(backend.voices().size(), 1u);
        // The final frame ends playback, moves the position back to 0 and releases the backend
        // voice.
        engine.Step();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0);
        EXPECT_TRUE(backend.voices().empty());
    }
    AudioSource& looping = MakeSource();
    looping.clip = Tone(1.0);
    looping.loop = true;
    looping.Play();
    // Ten frames are 1.25 s, which wraps around the one-second clip to 0.25 s.
    engine.Step(10);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.time(), 0.25, 1e-9);
    EXPECT_TRUE(backend.voices().begin()->second.params.loop);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource& source = MakeSource();
    source.volume = 0.5f;
    source.clip = Tone(2.0);
    source.Play();
    // The scale multiplies the source volume, giving 0.5 * 0.5 = 0.25. The later one-shot has no
    // scale and so plays at 0.5.
    source.PlayOneShot(Tone(0.5), 0.5f);
    engine.Step(2);
    source.PlayOneShot(Tone(0.5));
    EXPECT_EQ(audio.voiceCount(), 3u);
    std::vector<float> gains;
    // The expected gains are in the order the voices were started: main clip, first one-shot,
    // second one-shot.
    for (const auto& [id, voice] : backend.voices()) gains.push_back(voice.params.gain);
    EXPECT_EQ(gains, (std::vector<float>{0.5f, 0.25f, 0.5f}));
    engine.Step(2);  // 0.5 s: the first one-shot is over
    EXPECT_EQ(audio.voiceCount(), 2u);
    // The second one-shot began at 0.25 s, so it is over at 0.75 s, and only the main clip is
    // left.
    engine.Step(2);
    EXPECT_EQ(audio.voiceCount(), 1u);
    EXPECT_NEAR(source.time(), 0.75, 1e-9);  // one-shots never move the main clip

    source.PlayOneShot(Tone(0.5));
    source.Stop();  // stops everything the source plays
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(source.isPlaying());

    AudioSource& quiet = MakeSource();
    quiet.PlayOneShot(Tone(0.25));
    // A source without a main clip counts as playing for as long as a one-shot is sounding.
    EXPECT_TRUE(quiet.isPlaying());
    engine.Step(2);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioTest, LinearFallOffAndTheTwoToThreeDBlend) {
    GameObject& ears = GameObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    struct Case {
        float distance;
        float blend;
        float gain;  // of a source at volume 0.8, Linear between 1 and 10 m
    };
    // The gain is volume * (1 - blend + blend * falloff), with falloff = (10 - distance) / 9 held
    // between 0 and 1. At 5.5 m the falloff is 0.5, so blend 1 gives 0.4 and blend 0.5 gives 0.8 *
    // 0.75 = 0.6. At 20 m the falloff is 0, and blend 0.25 still leaves 0.8 * 0.75 = 0.6.
    const Case cases[] = {
        {0.0f, 1.0f, 0.8f},  {1.0f, 1.0f, 0.8f}, {5.5f, 1.0f, 0.4f},  {10.0f, 1.0f, 0.0f},
        {20.0f, 1.0f, 0.0f}, {5.5f, 0.5f, 0.6f}, {20.0f, 0.0f, 0.8f}, {20.0f, 0.25f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance << ", blend " << c.blend);
        AudioSource& source = MakeSource("Speaker", Vector3{0, 0, c.distance});
        source.volume = 0.8f;
        source.spatialBlend = c.blend;
        source.rolloffMode = AudioRolloffMode::Linear;
        source.minDistance = 1.0f;
        source.maxDistance = 10.0f;
        source.clip = Tone(1.0);
        source.Play();
        engine.Step();
        ASSERT_EQ(backend.voices().size(), 1u);
        EXPECT_NEAR(backend.voices().begin()->second.params.gain, c.gain, 1e-6f);
        // Frees the voice, so the next case again finds exactly one and begin() is its own.
        source.Stop();
    }
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioTest, PlacementIsSeenFromTheListenerAndTheListenerVolumeScalesAll) {
    GameObject& ears = GameObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    ears.transform().SetPosition(Vector3{1, 0, 0});
    ears.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    // The speaker is 5 m from the listener along the direction it faces. In listener space forward
    // is +Z, so the position becomes (0, 0, 5).
    AudioSource& source = MakeSource("Speaker", Vector3{6, 0, 0});
    source.spatialBlend = 1.0f;
    source.clip = Tone(1.0);
    source.Play();
    AudioListener::SetVolume(0.5f);
    engine.Step();
    const VoiceParams& params = backend.voices().begin()->second.params;
    EXPECT_NEAR(params.listenerSpacePosition.z, 5.0f, 1e-4f);  // straight ahead
    EXPECT_NEAR(params.listenerSpacePosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(params.gain, 0.5f * 0.2f, 1e-6f);  // logarithmic: 1 m / 5 m
    // Logarithmic falloff stops at the maximum distance: at 20 m it is 1 / 10, not 1 / 20. Closer
    // than the minimum distance it stays at 1.
    EXPECT_NEAR(DistanceAttenuation(AudioRolloffMode::Logarithmic, 20.0f, 1.0f, 10.0f), 0.1f, 1e-6f);
    EXPECT_EQ(DistanceAttenuation(AudioRolloffMode::Logarithmic, 0.5f, 1.0f, 10.0f), 1.0f);
    // A volume above 1 is logged and clamped to 1.
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetVolume"));
}

// Checks the two kinds of pause, one for a single source and one for the whole listener. In both
// the voice is kept and its position stands still, so playback goes on from the same place.
TEST_F(AudioTest, PausesHoldTheClock) {
    AudioSource& music = MakeSource("Music");
    music.clip = Tone(2.0);
    music.Play();
    AudioSource& menu = MakeSource("Menu");
    menu.clip = Tone(2.0);
    menu.ignoreListenerPause = true;
    menu.Play();
    engine.Step(2);
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    engine.Step(2);
    EXPECT_NEAR(music.time(), 0.25, 1e-9);
    music.Play();  // resumes a paused source
    AudioListener::SetPause(true);
    engine.Step(2);
    EXPECT_NEAR(music.time(), 0.25, 1e-9);
    // The menu source ignores the listener pause and has run through all six frames: 6 * 0.125 =
    // 0.75 s.
    EXPECT_NEAR(menu.time(), 0.75, 1e-9);
    int pausedVoices = 0;
    for (const auto& [id, voice] : backend.voices()) pausedVoices += voice.paused ? 1 : 0;
    // Only the music voice is held, yet both voices are still present in the backend.
    EXPECT_EQ(pausedVoices, 1);
    AudioListener::SetPause(false);
    engine.Step(2);
    EXPECT_NEAR(music.time(), 0.5, 1e-9);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingOrDestroyingStops) {
    GameObject& object = GameObject::Create("Jukebox");
    // The object is inactive while the component is added, so the clip can be set before the
    // source is enabled and playOnAwake takes effect.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = Tone(1.0);
    object.SetActive(true);  // playOnAwake
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_EQ(audio.voiceCount(), 0u);
    source.playOnAwake = false;
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(Tone(1.0));
    // The result is checked after a step, which gives the engine a frame to carry out the
    // destruction.
    Destroy(&object);
    engine.Step();
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_TRUE(backend.voices().empty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioTest, BadInputsAreLoggedOnceAndPlaySafely) {
    // A file that failed to load plays silence: nothing starts, nothing breaks.
    AudioSource& broken = MakeSource("Broken");
    broken.clip = AudioClip::FromWavBytes(std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}, "cut.wav");
    // Drops the error from decoding the four-byte file, so that only messages from playback
    // remain.
    log.Clear();
    broken.Play();
    broken.PlayOneShot(broken.clip);
    engine.Step(3);
    EXPECT_FALSE(broken.isPlaying());
    EXPECT_EQ(backend.startCount(), 0u);

    AudioSource& empty = MakeSource("Empty");
    empty.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));

    AudioSource& loud = MakeSource("Loud");
    loud.clip = Tone(1.0);
    loud.volume = 2.0f;
    loud.pitch = -1.0f;
    loud.minDistance = 5.0f;
    loud.maxDistance = 2.0f;
    log.Clear();
    loud.Play();
    engine.Step(4);
    // The three settings are the volume above 1, the negative pitch, and a minimum distance larger
    // than the maximum. Four frames pass, so an error repeated on each frame would show in the
    // count.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);  // once per setting, not once per frame
    EXPECT_EQ(backend.voices().begin()->second.params.gain, 1.0f);
    EXPECT_EQ(loud.time(), 0.0);  // pitch clamped to 0: held still
    // A position past the end is logged and clamped to the clip length of 1 s.
    loud.SetTime(5.0);
    EXPECT_EQ(loud.time(), 1.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetTime"));
    loud.PlayOneShot(nullptr);
    loud.PlayOneShot(Tone(1.0), -1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "volume scale"));
}

// Does not use the fixture, because that would add the AudioSystem whose absence is tested here.
// Stderr output is therefore switched off and on by hand.
TEST(AudioWithoutSystem, SourcesLogOnceAndDoNothing) {
    Log::SetStderrEnabled(false);
    LogCapture log;
    Engine engine;
    GameObject& object = GameObject::Create("Lonely");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip::FromPcm16("beep", 8000, 1, std::vector<std::int16_t>(800));
    source.Play();
    // The second call shows that the missing system is reported once and not on each Play.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
