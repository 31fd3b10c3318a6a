#pragma once
// NullAudioBackend: the backend of headless runs and tests. It renders nothing and keeps what it was told:
// the voices alive now with their clip, last parameters and pause state, and counts of the calls, so tests
// can check what the desktop backend would have been asked to play. Timing is not its business: the
// AudioSystem's virtual clock decides when voices end, exactly as with a real device.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct VoiceState {
        AudioClipPtr clip;
        VoiceParams params;
        double startOffset = 0.0;  // s, where the voice started (or was last moved to)
        bool paused = false;
    };

    std::string_view name() const override { return "null"; }
    bool isOutputOpen() const override { return false; }

    void StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) override;
    void UpdateVoice(VoiceId id, const VoiceParams& params) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SeekVoice(VoiceId id, double offsetSeconds) override;
    void StopVoice(VoiceId id) override;

    // Voices started and not yet stopped, by id.
    const std::map<VoiceId, VoiceState>& voices() const { return _voices; }
    // The voice's state, or nullptr when it is not alive.
    const VoiceState* Find(VoiceId id) const;
    std::size_t startCount() const { return _starts; }
    // Voices started so far with a clip of that name (one-shots included).
    std::size_t StartsOf(std::string_view clipName) const;
    std::size_t stopCount() const { return _stops; }

private:
    std::map<VoiceId, VoiceState> _voices;
    std::size_t _starts = 0;
    std::map<std::string, std::size_t, std::less<>> _startsByClip;
    std::size_t _stops = 0;
};

}  // namespace engine
