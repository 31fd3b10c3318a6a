/*
 * Keeps the list of sounding voices, moves each along its clip once a frame and tells the backend
 * how it should sound. PlayMain and PlayOneShot lead to StartVoice, which adds a voice; Advance
 * later recomputes its parameters from the source's live settings and ends it when the clip runs
 * out. Ending takes two steps: EndVoice marks the voice and stops it in the backend, and
 * RemoveEnded erases it once no loop is using the list. Each voice also remembers the pause state
 * last sent, so the backend hears only of changes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3.0f;

// One bit per setting in the source's _loggedSettings, so the values must stay distinct powers of
// two. The two distances share a bit because they are checked as a pair.
enum SettingBit : std::uint8_t {
    kVolumeBit = 1,
    kPitchBit = 2,
    kBlendBit = 4,
    kDistanceBit = 8,
};

// `value` inside lo..hi, or clamped (NaN: `fallback`) with one logged error per source and setting.
float Checked(AudioSource& source, std::uint8_t& logged, float value, float lo, float hi, float fallback,
              SettingBit bit, const char* setting) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    // NaN needs its own fallback because it compares false with both bounds and clamp would hand
    // it back. For a volume, 1.5 and infinity become 1, while NaN becomes 0.
    const float safe = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
    if ((logged & bit) == 0) {
        logged |= bit;
        Log::Error("AudioSource on '" + source.name() + "': " + setting + " " + std::to_string(value) +
                   " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + "); using " +
                   std::to_string(safe) + ".");
    }
    return safe;
}

}  // namespace

// A null backend is replaced here, so the other methods use _backend without checking it.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    for (Voice& voice : _voices) {
        if (!voice.ended) _backend->StopVoice(voice.id);
    }
    _voices.clear();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSubsystem<AudioSystem>() : nullptr;
}

// Unlike the per-source settings, an infinite value is not clamped to the nearer bound: NaN and
// both infinities give 1, while 1.5 gives 1 and -0.2 gives 0.
void AudioSystem::SetListenerVolume(float volume) {
    if (!std::isfinite(volume) || volume < 0.0f || volume > 1.0f) {
        const float safe = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
        Log::Error("AudioListener.SetVolume: " + std::to_string(volume) + " is out of range (0 to 1); using " +
                   std::to_string(safe) + ".");
        volume = safe;
    }
    _listenerVolume = volume;
}

// Only sets the flag. Voices already running are held or released in the backend by the next
// Advance.
void AudioSystem::SetListenerPaused(bool paused) {
    _listenerPaused = paused;
}

// The list is in the order of enabling, so the listener enabled earliest wins; references to
// destroyed listeners are passed over.
AudioListener* AudioSystem::activeListener() const {
    for (const Ref<AudioListener>& listener : _listeners) {
        if (AudioListener* alive = listener.Get()) return alive;
    }
    return nullptr;
}

void AudioSystem::ListenerEnabled(AudioListener& listener) {
    // Dead references go first, so that the count in the warning covers live listeners only.
    std::erase_if(_listeners, [](const Ref<AudioListener>& ref) { return !ref.IsAlive(); });
    _listeners.emplace_back(&listener);
    if (_listeners.size() > 1 && !_manyListenersLogged) {
        _manyListenersLogged = true;
        Log::Warning("AudioListener: " + std::to_string(_listeners.size()) +
                     " listeners are enabled; sound is heard from the first, '" + activeListener()->name() + "'.");
    }
}

void AudioSystem::ListenerDisabled(AudioListener& listener) {
    // If the active listener leaves, the next in the list takes over.
    std::erase_if(_listeners,
                  [&listener](const Ref<AudioListener>& ref) { return !ref.IsAlive() || ref == &listener; });
}

// ---- voices of a source ---------------------------------------------------------------------------------------

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    // A source has at most one main voice, since PlayMain ends the old one before it starts
    // another. The result points into _voices, so do not keep it across a StartVoice or
    // RemoveEnded.
    for (Voice& voice : _voices) {
        if (!voice.ended && !voice.oneShot && voice.source == &source) return &voice;
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

// A paused main voice is resumed where it stands and offsetSeconds is ignored. Otherwise the old
// voice ends before the clip is checked, so playing without a clip still silences it.
void AudioSystem::PlayMain(AudioSource& source, double offsetSeconds) {
    if (Voice* main = MainVoice(source)) {
        if (main->paused) {  // Play on a paused source resumes it
            PauseSource(source, false);
            return;
        }
        EndVoice(*main);
        RemoveEnded();
    }
    if (!source.clip) {
        Log::Warning("AudioSource.Play on '" + source.name() + "': no clip to play.");
        return;
    }
    // A start time set while stopped serves one start only; offsetSeconds is a copy and keeps its
    // value.
    source._pendingTime = 0.0;
    if (source.clip->IsEmpty()) return;  // a clip that failed to load: silence, already reported
    StartVoice(source, source.clip, offsetSeconds, 1.0f, false);
}

// The clip is dereferenced at once, so the caller must pass a non-null one.
void AudioSystem::PlayOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale) {
    if (clip->IsEmpty()) return;
    StartVoice(source, std::move(clip), 0.0, volumeScale, true);
}

VoiceId AudioSystem::StartVoice(AudioSource& source, AudioClipPtr clip, double offsetSeconds, float volumeScale,
                                bool oneShot) {
    Voice voice;
    voice.id = _nextVoice++;
    voice.source = Ref<AudioSource>(&source);
    voice.clip = std::move(clip);
    // Positions are kept in sample frames, not seconds: 0.5 s at 44100 Hz is 22050.
    voice.position = offsetSeconds * voice.clip->Frequency();
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    // Advance compares this with its own frame number, so that a new voice does not skip the time
    // that passed before it started.
    voice.startFrame = engine().clock().frameCount;
    const VoiceParams params = ComputeParams(source, voice);
    _backend->StartVoice(voice.id, voice.clip, offsetSeconds, params);
    // A voice started during a listener pause is created in the backend first and then held there;
    // backendPaused records what was sent.
    if (HeldByListenerPause(source)) {
        _backend->SetVoicePaused(voice.id, true);
        voice.backendPaused = true;
    }
    if (params.spatialBlend > 0.0f && activeListener() == nullptr && !_noListenerLogged) {
        _noListenerLogged = true;
        Log::Warning("AudioSystem: a 3D sound plays but no AudioListener is enabled; hearing it from the origin.");
    }
    _voices.push_back(std::move(voice));
    const Voice& started = _voices.back();
    voiceStarted.Invoke(VoiceStart{.clip = *started.clip, .spatialBlend = params.spatialBlend, .gain = params.gain});
    return started.id;
}

void AudioSystem::StopSource(const AudioSource& source) {
    for (Voice& voice : _voices) {
        if (!voice.ended && voice.source == &source) EndVoice(voice);
    }
    RemoveEnded();
}

// Sets the source's own pause on its main voice and one-shots. The backend gets the combined
// state: with the listener paused as well, unpausing the source clears voice.paused but sends
// nothing, because the voice is still held.
void AudioSystem::PauseSource(const AudioSource& source, bool paused) {
    for (Voice& voice : _voices) {
        if (voice.ended || voice.source != &source) continue;
        voice.paused = paused;
        const bool held = paused || HeldByListenerPause(source);
        if (held != voice.backendPaused) {
            _backend->SetVoicePaused(voice.id, held);
            voice.backendPaused = held;
        }
    }
}

// Looks only at the source's own pause, so a source held by the listener pause still counts as
// playing.
bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(), [&source](const Voice& voice) {
        return !voice.ended && !voice.paused && voice.source == &source;
    });
}

bool AudioSystem::IsPaused(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(), [&source](const Voice& voice) {
        return !voice.ended && voice.paused && voice.source == &source;
    });
}

void AudioSystem::SeekMain(AudioSource& source, double seconds) {
    Voice* main = MainVoice(source);
    // A running voice is measured against the clip it started with, since source.clip may have
    // been replaced since.
    const AudioClip* clip = main != nullptr ? main->clip.get() : source.clip.get();
    const double length = clip != nullptr ? clip->Length() : 0.0;
    // The exact end of the clip is accepted. With a 2 s clip, 3 becomes 2, while -1 and NaN become
    // 0; without a clip the only valid time is 0.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > length) {
        const double safe = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
        Log::Error("AudioSource.SetTime on '" + source.name() + "': " + std::to_string(seconds) +
                   " s is outside the clip (0 to " + std::to_string(length) + " s); using " + std::to_string(safe) +
                   " s.");
        seconds = safe;
    }
    if (main == nullptr) {
        source._pendingTime = seconds;
        return;
    }
    main->position = seconds * main->clip->Frequency();
    _backend->SeekVoice(main->id, seconds);
}

bool AudioSystem::HeldByListenerPause(const AudioSource& source) const {
    return _listenerPaused && !source.ignoreListenerPause;
}

// The voice stays in the list, so this can be called while looping over _voices. The ended flag
// keeps the backend from being told twice.
void AudioSystem::EndVoice(Voice& voice) {
    if (voice.ended) return;
    voice.ended = true;
    _backend->StopVoice(voice.id);
}

void AudioSystem::RemoveEnded() {
    std::erase_if(_voices, [](const Voice& voice) { return voice.ended; });
}

// ---- the clock and the mix ------------------------------------------------------------------------------------

VoiceParams AudioSystem::ComputeParams(AudioSource& source, const Voice& voice) {
    std::uint8_t& logged = source._loggedSettings;
    const float volume = Checked(source, logged, source.volume, 0.0f, 1.0f, 0.0f, kVolumeBit, "volume");
    const float pitch = Checked(source, logged, source.pitch, 0.0f, kMaxPitch, 1.0f, kPitchBit, "pitch");
    const float blend = Checked(source, logged, source.spatialBlend, 0.0f, 1.0f, 0.0f, kBlendBit, "spatialBlend");
    float minDistance = source.minDistance;
    float maxDistance = source.maxDistance;
    // Works on local copies; the source's own fields keep their invalid values. The minimum is
    // repaired first because it is the lower bound for the maximum: 10 to 4 becomes 10 to 10, and
    // an infinite maximum becomes the minimum.
    if (!std::isfinite(minDistance) || minDistance < 0.0f || !std::isfinite(maxDistance) || maxDistance < minDistance) {
        minDistance = std::isfinite(minDistance) ? std::max(minDistance, 0.0f) : 1.0f;
        maxDistance = std::isfinite(maxDistance) ? std::max(maxDistance, minDistance) : minDistance;
        if ((logged & kDistanceBit) == 0) {
            logged |= kDistanceBit;
            Log::Error("AudioSource on '" + source.name() + "': distances " + std::to_string(source.minDistance) +
                       " to " + std::to_string(source.maxDistance) + " m are invalid (0 <= min <= max); using " +
                       std::to_string(minDistance) + " to " + std::to_string(maxDistance) + " m.");
        }
    }

    Vector3 listenerPosition = Vector3::Zero();
    Quaternion listenerRotation = Quaternion::Identity();
    if (const AudioListener* listener = activeListener()) {
        listenerPosition = listener->transform().position();
        listenerRotation = listener->transform().rotation();
    }
    VoiceParams params;
    params.listenerSpacePosition = ToListenerSpace(source.transform().position(), listenerPosition, listenerRotation);
    // Rotation does not change length, so the magnitude in listener space is the distance in the
    // world.
    const float attenuation =
        DistanceAttenuation(source.rolloffMode, params.listenerSpacePosition.Magnitude(), minDistance, maxDistance);
    // For example, volume 0.5, one-shot scale 2, full blend and an attenuation of 0.25 give 0.25
    // at listener volume 1. The scale has no upper limit here, so the gain can exceed 1.
    params.gain = source.mute ? 0.0f : volume * voice.volumeScale * SpatialGain(blend, attenuation) * _listenerVolume;
    params.pitch = pitch;
    // A one-shot ends after one pass even when its source loops.
    params.loop = !voice.oneShot && source.loop;
    params.spatialBlend = blend;
    return params;
}

void AudioSystem::OnCameraBrain() {
    const FrameClock& clock = engine().clock();
    Advance(clock.unscaledDeltaTime, clock.frameCount);
}

void AudioSystem::Advance(double realSeconds, std::int64_t frame) {
    // A negative or non-finite time counts as 0: voices stay where they are but still receive
    // fresh parameters.
    const double delta = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0) : 0.0;
    for (Voice& voice : _voices) {
        if (voice.ended) continue;
        AudioSource* source = voice.source.Get();
        if (source == nullptr) {  // destroyed without reaching OnDisable (should not happen; stay safe)
            EndVoice(voice);
            continue;
        }
        // Changes to the listener pause or to ignoreListenerPause reach running voices here.
        const bool held = voice.paused || HeldByListenerPause(*source);
        if (held != voice.backendPaused) {
            _backend->SetVoicePaused(voice.id, held);
            voice.backendPaused = held;
        }
        const VoiceParams params = ComputeParams(*source, voice);
        // A voice started in frame 10 first moves in frame 11.
        if (!held && voice.startFrame < frame && delta > 0.0) {
            // At pitch 1.5, 0.02 s of a 44100 Hz clip moves the voice 1323 sample frames.
            voice.position += delta * params.pitch * voice.clip->Frequency();
            const auto length = static_cast<double>(voice.clip->Samples());
            if (voice.position >= length) {
                if (!params.loop) {
                    EndVoice(voice);
                    continue;
                }
                // Keeps the overshoot so that loops do not drift: position 2300 in a clip of 1000
                // becomes 300. The length is never 0 here, because empty clips are turned away
                // before StartVoice.
                voice.position = std::fmod(voice.position, length);
            }
        }
        // Held voices are updated too, so changes made during a pause are already in place when
        // they resume.
        _backend->UpdateVoice(voice.id, params);
    }
    RemoveEnded();
    _backend->EndFrame();
}

}  // namespace engine
