// The desktop backend against OpenAL Soft's null output (no sound card needed). Built only where the
// test program links the OpenAL backend (SNIPER_HAS_OPENAL); skipped when no device opens.
#ifdef SNIPER_HAS_OPENAL

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio_openal/OpenAlAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        setenv("ALSOFT_DRIVERS", "null", 1);  // render into nothing, in real time
        backend = std::make_unique<OpenAlAudioBackend>();
        if (!backend->isOutputOpen()) GTEST_SKIP() << "no OpenAL device could be opened";
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    static AudioClipPtr Tone(double seconds) {
        return AudioClip::FromPcm16("tone", 22050, 1,
                                    std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050), 2000));
    }
    // Waits (up to `limit` of real time) until the voice stops sounding; returns how long it sounded.
    double SecondsUntilSilent(VoiceId id, double limit) {
        const auto start = std::chrono::steady_clock::now();
        while (backend->IsVoiceSounding(id)) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::unique_ptr<OpenAlAudioBackend> backend;
};

TEST_F(OpenAlBackendTest, AShotPlaysToItsEndAndItsBufferIsReleased) {
    AudioClipPtr clip = Tone(0.2);
    backend->StartVoice(1, clip, 0.0,
                        VoiceParams{.gain = 0.5f, .spatialBlend = 1.0f, .listenerSpacePosition = Vector3{3, 0, 4}});
    EXPECT_TRUE(backend->IsVoiceSounding(1));
    EXPECT_EQ(backend->bufferCount(), 1u);
    const double sounded = SecondsUntilSilent(1, 3.0);
    EXPECT_FALSE(backend->IsVoiceSounding(1));
    EXPECT_GT(sounded, 0.1);  // it really played, at the device's pace
    backend->StopVoice(1);
    clip.reset();
    backend->EndFrame();
    EXPECT_EQ(backend->bufferCount(), 0u);
}

TEST_F(OpenAlBackendTest, TheAudioSystemDrivesItLikeTheNullBackend) {
    EngineSettings settings;
    settings.frameDeltaTime = 0.125;
    Engine engine(settings);
    OpenAlAudioBackend* device = backend.get();
    AudioSystem& audio = engine.AddSubsystem<AudioSystem>(std::move(backend));
    GameObject& object = GameObject::Create("Rifle");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.PlayOneShot(Tone(0.25));
    source.PlayOneShot(Tone(0.25));
    engine.Step();
    EXPECT_TRUE(device->IsVoiceSounding(1));
    EXPECT_TRUE(device->IsVoiceSounding(2));
    EXPECT_EQ(device->bufferCount(), 2u);
    engine.Step(2);
    EXPECT_EQ(audio.voiceCount(), 0u);  // the engine's clock ended them
    EXPECT_FALSE(device->IsVoiceSounding(1));
}

}  // namespace
}  // namespace engine

#endif  // SNIPER_HAS_OPENAL
