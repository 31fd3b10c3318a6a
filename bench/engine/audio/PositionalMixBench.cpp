// Cost of 64 positional sounds at once through OpenAL Soft.
//
//   BM_EngineFrame64       one frame of the engine's audio work with 64 3D sources spread 40 to 250 m around
//                          the listener, on the OpenAL backend over OpenAL Soft's null output: the virtual clock,
//                          the fall-off and placement of every voice, and the parameters handed to OpenAL
//   BM_MixerRender64/N     OpenAL Soft's own mixer rendering N sample frames (44.1 kHz stereo) of 64 playing
//                          3D sources, through its loopback device so the mix runs on this thread and is timed;
//                          a frame at 60 fps is 735 sample frames
//
// Run: bench_engine_audio --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio_openal/OpenAlAudioBackend.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"

namespace {

// Must stay above 1, because Around divides by kVoices - 1 to spread the distances.
constexpr int kVoices = 64;
constexpr int kRate = 44100;

// Builds a mono signal from two parts: a 180 Hz tone fading as exp(-3t), down to about 5% after
// one second, and a steady 1130 Hz tone at 0.1 that keeps the rest of a long clip from being near
// silence. The amplitudes add up to at most 0.6, which leaves headroom below full scale.
std::vector<float> Shot(int seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples[i] = static_cast<float>(0.5 * std::exp(-3.0 * t) * std::sin(2.0 * 3.14159 * 180.0 * t) +
                                        0.1 * std::sin(2.0 * 3.14159 * 1130.0 * t));
    }
    return samples;
}

// Places voice i on a widening spiral about the origin, 0.71 radians further round each time.
// Voice 0 lies 40 out and voice 63 lies 40 + 210 * 63 / 63 = 250 out, so every voice falls between
// the minimum distance of 20 and the maximum of 380 that both benchmarks set.
engine::Vector3 Around(int i) {
    const float angle = static_cast<float>(i) * 0.71f;
    const float distance = 40.0f + 210.0f * static_cast<float>(i) / (kVoices - 1);
    return {std::sin(angle) * distance, 2.0f, std::cos(angle) * distance};
}

void BM_EngineFrame64(benchmark::State& state) {
    // Set before the backend is created, since OpenAL Soft takes its driver choice from the
    // environment when it initialises; the 1 overwrites any value already there.
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    auto& audio = engine.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::OpenAlAudioBackend>());
    engine::GameObject::Create("Listener").AddComponent<engine::AudioListener>();
    const std::vector<float> samples = Shot(30);
    engine::AudioClipPtr clip = engine::AudioClip::FromPcmFloat("shot", kRate, 1, samples);
    for (int i = 0; i < kVoices; ++i) {
        engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{.localPosition = Around(i)});
        auto& source = object.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.spatialBlend = 1.0f;
        source.rolloffMode = engine::AudioRolloffMode::Linear;
        source.minDistance = 20.0f;
        source.maxDistance = 380.0f;
        // The clip lasts 30 s and each iteration advances 1/60 s, so without looping the voices
        // would run out after about 1800 iterations.
        source.loop = true;
        source.clip = clip;
        source.Play();
    }
    engine.Step();
    std::int64_t frame = 1;
    // Calls the audio system directly, so the rest of the engine's step stays out of the timing.
    // The frame number rises with every call, starting at 2.
    for (auto _ : state) audio.Advance(1.0 / 60.0, ++frame);
    state.counters["voices"] = static_cast<double>(audio.voiceCount());
    state.counters["output"] = audio.backend().isOutputOpen() ? 1 : 0;
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_EngineFrame64)->Unit(benchmark::kMicrosecond);

void BM_MixerRender64(benchmark::State& state) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        state.SkipWithError("no OpenAL Soft loopback device");
        return;
    }
    // Key and value pairs ended by a zero. Stereo float output has to match the buffer handed to
    // the render call, and the mono source request leaves four to spare over the voices.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kRate,
                                 ALC_MONO_SOURCES,         kVoices + 4,     0};
    ALCcontext* context = alcCreateContext(device, attributes);
    alcMakeContextCurrent(context);
    // Linear fall-off, like the engine benchmark's sources: with the distances set below, a voice
    // 200 away gets a gain of 1 - 180 / 360 = 0.5.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    const std::vector<float> shot = Shot(30);
    std::vector<ALshort> pcm(shot.size());
    // The peak of 0.6 becomes at most 19200, which fits a 16-bit sample.
    for (std::size_t i = 0; i < shot.size(); ++i) pcm[i] = static_cast<ALshort>(shot[i] * 32000.0f);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The format is mono because OpenAL does not position multi-channel buffers in 3D by default.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), kRate);
    std::vector<ALuint> sources(kVoices);
    alGenSources(kVoices, sources.data());
    for (int i = 0; i < kVoices; ++i) {
        const engine::Vector3 p = Around(i);
        alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(sources[i], AL_LOOPING, AL_TRUE);
        alSource3f(sources[i], AL_POSITION, p.x, p.y, p.z);
        alSourcef(sources[i], AL_REFERENCE_DISTANCE, 20.0f);
        alSourcef(sources[i], AL_MAX_DISTANCE, 380.0f);
        alSourcePlay(sources[i]);
    }
    const auto frames = static_cast<ALCsizei>(state.range(0));
    // Two floats per sample frame, left and right interleaved.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (auto _ : state) {
        alcRenderSamplesSOFT(device, out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are sample frames, so items per second divided by 44100 tells how many times faster
    // than real time the mix runs.
    state.SetItemsProcessed(state.iterations() * frames);
    // Counted after the timed loop: a figure below 64 means that some sources were not playing and
    // the mix measured was lighter.
    ALint playing = 0;
    for (ALuint s : sources) {
        ALint st = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        playing += st == AL_PLAYING ? 1 : 0;
    }
    state.counters["playing"] = playing;
    // Sources go before the buffer, as OpenAL refuses to delete a buffer still attached to a
    // source; the context is then released and destroyed before its device closes.
    alDeleteSources(kVoices, sources.data());
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(BM_MixerRender64)->Arg(735)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
