#pragma once
// OpenAlAudioBackend: the desktop program's sound output, through OpenAL Soft. Each clip is uploaded once
// into an OpenAL buffer (whole: the game's clips are short effects and a few music tracks) and shared by
// every voice that plays it; buffers of clips nobody holds any more are released at the end of a frame.
// Each voice gets a source from a fixed pool.
//
// The engine has already computed everything audible (see AudioSystem.h): sources are placed relative
// to the listener with OpenAL's own distance model switched off, so the gain heard is exactly the engine's.
// A flat (2D) voice sits at the listener; a partly 3D one is turned towards its direction by its blend.
//
// When no device can be opened, or the pool runs dry, the backend logs a warning once and carries on
// silently; the engine's timing is unaffected.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct OpenAlSettings {
    // Device to open; empty: the system's default output.
    std::string deviceName;
    // Voices that can sound at once; more are timed by the engine but not heard.
    int maxSources = 64;
};

class OpenAlAudioBackend final : public AudioBackend {
public:
    explicit OpenAlAudioBackend(OpenAlSettings settings = {});
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string_view name() const override { return "openal"; }
    bool isOutputOpen() const override { return _context != nullptr; }
    // The device OpenAL opened ("" when none).
    const std::string& deviceName() const { return _deviceName; }

    void StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) override;
    void UpdateVoice(VoiceId id, const VoiceParams& params) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SeekVoice(VoiceId id, double offsetSeconds) override;
    void StopVoice(VoiceId id) override;
    void EndFrame() override;

    // True while the device is still playing the voice (false for unknown or unheard voices). For tests and
    // diagnostics: the engine itself never asks.
    bool IsVoiceSounding(VoiceId id) const;
    // Uploaded clip buffers alive now.
    std::size_t bufferCount() const { return _buffers.size(); }

private:
    struct Buffer {
        std::uint32_t name = 0;  // OpenAL buffer
        std::weak_ptr<const AudioClip> clip;
        int users = 0;
    };
    struct VoiceSource {
        std::uint32_t source = 0;  // OpenAL source
        std::uint64_t clipId = 0;
    };

    Buffer* BufferFor(const AudioClipPtr& clip);
    void Apply(std::uint32_t source, const VoiceParams& params);
    bool CheckError(const char* operation);

    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    std::string _deviceName;
    std::vector<std::uint32_t> _freeSources;
    std::unordered_map<VoiceId, VoiceSource> _voices;
    std::unordered_map<std::uint64_t, Buffer> _buffers;
    bool _poolWarningLogged = false;
    bool _errorLogged = false;
};

}  // namespace engine
