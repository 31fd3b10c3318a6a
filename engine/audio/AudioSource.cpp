/*
 * Passes playback requests for one source to the Engine's AudioSystem, which holds the voices. The
 * source itself keeps a pending start time, used while it has no main voice, and a flag that
 * limits the missing-system error to one log line. Actions look the system up through System(),
 * which may log; the const queries look it up directly and stay quiet.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

AudioSource::AudioSource() : Behaviour(FrameHooks::None) {}

AudioSource::~AudioSource() = default;

// Returns null when there is no Engine or no AudioSystem, so callers must test the result. The
// lookup is repeated on each call and no pointer is kept that could outlive the system.
AudioSystem* AudioSource::System() const {
    Engine* engine = Engine::TryCurrent();
    AudioSystem* system = engine != nullptr ? engine->GetSubsystem<AudioSystem>() : nullptr;
    if (system == nullptr && !_missingSystemLogged) {
        Log::Error("AudioSource on '" + name() + "': the Engine has no AudioSystem; nothing plays.");
        _missingSystemLogged = true;
    }
    return system;
}

void AudioSource::Play() {
    if (AudioSystem* system = System()) system->PlayMain(*this, _pendingTime);
}

// The pending time is cleared before the lookup, so the source rewinds even when no system exists.
void AudioSource::Stop() {
    _pendingTime = 0.0;
    if (AudioSystem* system = System()) system->StopSource(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* system = System()) system->PauseSource(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = System()) system->PauseSource(*this, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource.PlayOneShot on '" + name() + "': no clip given.");
        return;
    }
    // Catches NaN and infinity as well as negatives. Zero is accepted, and scales above 1 pass
    // unchanged.
    if (!std::isfinite(volumeScale) || volumeScale < 0.0f) {
        Log::Error("AudioSource.PlayOneShot on '" + name() + "': volume scale " + std::to_string(volumeScale) +
                   " is invalid (>= 0); using 1.");
        volumeScale = 1.0f;
    }
    if (AudioSystem* system = System()) system->PlayOneShot(*this, std::move(oneShotClip), volumeScale);
}

bool AudioSource::isPlaying() const {
    Engine* engine = Engine::TryCurrent();
    const AudioSystem* system = engine != nullptr ? engine->GetSubsystem<AudioSystem>() : nullptr;
    return system != nullptr && system->IsPlaying(*this);
}

bool AudioSource::isPaused() const {
    Engine* engine = Engine::TryCurrent();
    const AudioSystem* system = engine != nullptr ? engine->GetSubsystem<AudioSystem>() : nullptr;
    return system != nullptr && system->IsPaused(*this);
}

// The voice position is in sample frames, so dividing by the clip's rate gives seconds: 22050 at
// 44100 Hz is 0.5. Without a main voice the pending time is returned.
double AudioSource::time() const {
    Engine* engine = Engine::TryCurrent();
    const AudioSystem* system = engine != nullptr ? engine->GetSubsystem<AudioSystem>() : nullptr;
    const auto* voice = system != nullptr ? system->MainVoice(*this) : nullptr;
    return voice != nullptr ? voice->position / voice->clip->Frequency() : _pendingTime;
}

void AudioSource::SetTime(double seconds) {
    AudioSystem* system = System();
    if (system == nullptr) return;
    system->SeekMain(*this, seconds);
}

void AudioSource::OnEnable() {
    // A missing or empty clip is skipped here, so enabling such a source makes no request to the
    // system.
    if (playOnAwake && clip && !clip->IsEmpty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
