#pragma once
// AudioBackend: what turns the engine's voices into sound. The AudioSystem owns all timing (positions,
// ends, loops, one-shots, pauses) on its virtual clock and computes every voice's final gain and placement,
// so two backends can never disagree about what is playing; a backend only renders what it is told.
// Two implementations: NullAudioBackend (headless runs and tests: records, renders nothing) and the
// OpenAL Soft backend in engine/audio_openal (the desktop program).
//
// Every call comes from the main thread, inside AudioSystem calls. Ids are unique for the run.

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace engine {

using VoiceId = std::uint32_t;

// How one voice should sound right now.
struct VoiceParams {
    float gain = 1.0f;   // linear, >= 0: volume × one-shot scale × fall-off blend × listener volume
    float pitch = 1.0f;  // playback speed, 0..3 (0 holds the voice still)
    bool loop = false;
    float spatialBlend = 0.0f;  // 0: flat (centred), 1: fully placed at listenerSpacePosition
    // The source seen from the listener, in metres: +X right, +Y up, +Z ahead (the engine's own axes).
    Vector3 listenerSpacePosition = Vector3::Zero();
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "null", "openal", …: for logs.
    virtual std::string_view name() const = 0;
    // True when sound actually reaches a device.
    virtual bool isOutputOpen() const = 0;

    // A new voice playing `clip` from `offsetSeconds`. The clip is never empty.
    virtual void StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) = 0;
    // New parameters for a running voice (called once a frame for every voice).
    virtual void UpdateVoice(VoiceId id, const VoiceParams& params) = 0;
    virtual void SetVoicePaused(VoiceId id, bool paused) = 0;
    virtual void SeekVoice(VoiceId id, double offsetSeconds) = 0;
    // The voice is over (ended, stopped, or its source went away); the id is never used again.
    virtual void StopVoice(VoiceId id) = 0;
    // After the frame's updates: a place to commit batched changes and release unused data.
    virtual void EndFrame() {}
};

}  // namespace engine
