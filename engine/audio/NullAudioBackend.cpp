/*
 * Keeps one map entry per voice id: StartVoice writes it, the update, pause and seek calls change
 * it in place, and calls for an unknown id do nothing.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds,
                                  const VoiceParams& params) {
    // Starting an id already present overwrites its entry and counts as another start, not a stop.
    _voices[id] = VoiceState{clip, params, offsetSeconds, false};
    ++_starts;
    ++_startsByClip[clip->Name()];
}

std::size_t NullAudioBackend::StartsOf(std::string_view clipName) const {
    // std::less<> allows the lookup by string_view without building a std::string.
    auto it = _startsByClip.find(clipName);
    return it == _startsByClip.end() ? 0 : it->second;
}

void NullAudioBackend::UpdateVoice(VoiceId id, const VoiceParams& params) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.params = params;
}

void NullAudioBackend::SetVoicePaused(VoiceId id, bool paused) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.paused = paused;
}

void NullAudioBackend::SeekVoice(VoiceId id, double offsetSeconds) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.startOffset = offsetSeconds;
}

void NullAudioBackend::StopVoice(VoiceId id) {
    // erase returns 0 for an absent id, so stopping a voice twice counts once.
    if (_voices.erase(id) > 0) ++_stops;
}

const NullAudioBackend::VoiceState* NullAudioBackend::Find(VoiceId id) const {
    auto it = _voices.find(id);
    // The pointer stays valid until StopVoice erases this id; map nodes don't move when other
    // voices come or go.
    return it != _voices.end() ? &it->second : nullptr;
}

}  // namespace engine
