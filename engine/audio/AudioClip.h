#pragma once
// A sound held in memory as interleaved signed 16-bit PCM, mono or stereo, decoded once when created:
// from a WAV file (PCM, 8 or 16 bits), an Ogg Vorbis file, or samples the program made itself. Clips are
// immutable and shared by pointer (`AudioClipPtr`): sources, one-shots and backends each hold one, so a
// clip lives as long as anything still plays it.
//
// Bad data never fails loudly at the caller: an unreadable, truncated or unsupported file logs one error
// naming the file and the reason, and gives a silent clip of length 0 that plays silence and ends at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Sample rate of silent clips and the rate assumed when nothing better is known.
    static constexpr int kDefaultFrequency = 44100;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;

    // Reads a WAV or Ogg Vorbis file, told apart by its first bytes (not its extension). The clip is
    // named after the file's stem.
    static AudioClipPtr Load(const std::filesystem::path& path);
    // Decodes a whole file already in memory; `name` is used in log lines and as the clip's name.
    static AudioClipPtr FromWavBytes(std::span<const std::uint8_t> bytes, std::string name);
    static AudioClipPtr FromOggBytes(std::span<const std::uint8_t> bytes, std::string name);
    static AudioClipPtr FromFileBytes(std::span<const std::uint8_t> bytes, std::string name);
    // Interleaved samples made by the program. channels 1 or 2; frequency kMinFrequency..kMaxFrequency Hz;
    // the sample count must be a multiple of the channel count. Float samples are clamped to -1..1 (NaN
    // becomes 0). Invalid arguments log an error and give a silent clip.
    static AudioClipPtr FromPcm16(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);
    static AudioClipPtr FromPcmFloat(std::string name, int frequency, int channels, std::span<const float> samples);
    // A clip of length 0.
    static AudioClipPtr Silent(std::string name);

    const std::string& Name() const { return _name; }
    // Sample rate in Hz.
    int Frequency() const { return _frequency; }
    // 1 (mono) or 2 (stereo, left first).
    int Channels() const { return _channels; }
    // Length in sample frames (one sample per channel each).
    std::int64_t Samples() const { return static_cast<std::int64_t>(_data.size()) / _channels; }
    // Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(Samples()) / _frequency; }
    bool IsEmpty() const { return _data.empty(); }
    // Interleaved samples, Channels() per frame.
    std::span<const std::int16_t> Data() const { return _data; }
    // Unique for the run and never reused; backends key their uploaded copies by it.
    std::uint64_t Id() const { return _id; }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Use the factories above; the key keeps unchecked data out.
    AudioClip(Key, std::string name, int frequency, int channels, std::vector<std::int16_t> data);

private:
    std::string _name;
    int _frequency;
    int _channels;
    std::vector<std::int16_t> _data;
    std::uint64_t _id;
};

}  // namespace engine
