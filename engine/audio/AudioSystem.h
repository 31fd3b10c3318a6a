#pragma once
// AudioSystem: the engine subsystem behind every AudioSource and AudioListener of one Engine. It owns the
// voices and their virtual clock, computes each voice's gain and placement, and tells its backend (the
// NullAudioBackend unless another is given) what to play.
//
// Clock: in step 9 of every frame (after LateUpdate and the camera brain, so sources and listener have
// their final poses) each voice advances by the frame's unscaled delta × its source's pitch; a voice
// started during a frame first advances in the next one. Sound therefore keeps real time at any time
// scale, and headless runs at a fixed frame time are deterministic. A non-looping voice ends in the
// frame its position reaches the clip's end. The real device of the desktop backend plays at its own
// pace; the engine's clock stays the authority for isPlaying and time (they differ by at most a frame,
// more only when the frame delta was capped).
//
// Gain of a voice = source volume × one-shot scale × (1 − blend + blend × fall-off) × listener volume,
// 0 when muted (AudioSpatial.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioListener;
class AudioSource;

// A voice that has just started, for traces and tools (the clip outlives the call only while it plays).
struct VoiceStart {
    const AudioClip& clip;
    float spatialBlend = 0.0f;
    float gain = 1.0f;  // at the moment it started
};

class AudioSystem final : public EngineSubsystem {
public:
    // Takes the backend; none: a NullAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current Engine's system, or nullptr.
    static AudioSystem* Current();

    AudioBackend& backend() const { return *_backend; }

    // Master volume 0..1 and the global pause (AudioListener's static functions land here).
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused);
    // The listener 3D sound is heard from, or nullptr (then: the origin, facing +Z).
    AudioListener* activeListener() const;

    // Voices playing or paused right now (one-shots included).
    std::size_t voiceCount() const { return _voices.size(); }
    // Raised for every voice as it starts (main voices and one-shots).
    Event<const VoiceStart&> voiceStarted;

    // Moves the virtual clock by `realSeconds` (>= 0) for every voice not started in `frame`, ends the
    // voices that reached their end, and sends every voice's parameters to the backend. Called by the
    // engine in step 9; tests may call it directly.
    void Advance(double realSeconds, std::int64_t frame);

    int tickOrder() const override { return 1000; }  // after the camera brain
    void OnCameraBrain() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;
        AudioClipPtr clip;
        double position = 0.0;  // sample frames into the clip
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;         // by the source
        bool backendPaused = false;  // what the backend was last told
        bool ended = false;
        std::int64_t startFrame = 0;
    };

    // AudioSource plumbing.
    void PlayMain(AudioSource& source, double offsetSeconds);
    void PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale);
    void StopSource(const AudioSource& source);
    void PauseSource(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    bool IsPaused(const AudioSource& source) const;
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    void SeekMain(AudioSource& source, double seconds);

    // Listener plumbing.
    void ListenerEnabled(AudioListener& listener);
    void ListenerDisabled(AudioListener& listener);

    VoiceId StartVoice(AudioSource& source, AudioClipPtr clip, double offsetSeconds, float volumeScale, bool oneShot);
    VoiceParams ComputeParams(AudioSource& source, const Voice& voice);
    bool HeldByListenerPause(const AudioSource& source) const;
    void EndVoice(Voice& voice);
    void RemoveEnded();

    std::unique_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    std::vector<Ref<AudioListener>> _listeners;  // enabled ones, in enabling order
    VoiceId _nextVoice = 1;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
    bool _manyListenersLogged = false;
    bool _noListenerLogged = false;
};

}  // namespace engine
