/*
 * Decodes sound data into 16-bit clips. The loading functions check the container's first bytes,
 * pass the data to a WAV or Ogg decoder, and both decoders finish in FromPcm16, which makes the
 * final checks on channels, rate and sample count. Each failure goes through Fail, which logs the
 * reason and returns a silent clip, so callers get a non-null pointer on these paths. The only
 * state shared between clips is the id counter.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

#define STB_VORBIS_HEADER_ONLY  // Debian's libstb carries the decoder; this only declares it.
#include <stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

namespace engine {

namespace {

// Atomic, so clips created on different threads still draw different ids. Silent clips take an id
// too.
std::atomic<std::uint64_t> g_nextClipId{1};

// Where a clip's bytes came from: its name, and the text log lines use for it (the path for files).
struct Source {
    std::string name;
    std::string label;
};

// The log line uses the label, while the clip keeps the plain name. It calls Silent rather than
// FromPcm16, so reporting a failure cannot itself fail validation and recurse.
AudioClipPtr Fail(const Source& source, std::string_view reason) {
    Log::Error("AudioClip '" + source.label + "': " + std::string(reason) + "; playing silence instead.");
    return AudioClip::Silent(source.name);
}

// For callers with no path to show: the name doubles as the label.
AudioClipPtr Fail(const std::string& name, std::string_view reason) {
    return Fail(Source{name, name}, reason);
}

// WAV fields are little-endian. Assembling them byte by byte works on any host byte order and at
// unaligned addresses: 44 AC 00 00 gives 0xAC44, or 44100. The caller must have checked that four
// bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The size test comes first, so short or empty input yields false instead of reading past the end.
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t offset, const char* tag) {
    return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

bool IsWav(std::span<const std::uint8_t> bytes) {
    return HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE");
}
bool IsOgg(std::span<const std::uint8_t> bytes) {
    return HasTag(bytes, 0, "OggS");
}

// Zero channels means that no format chunk has been read yet; DecodeWav relies on this.
struct WavFormat {
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

}  // namespace

// Checks nothing itself. Samples() and Length() divide by the channel count and the frequency, so
// neither may be zero; the factories guarantee that.
AudioClip::AudioClip(Key, std::string name, int frequency, int channels, std::vector<std::int16_t> data)
    : _name(std::move(name)),
      _frequency(frequency),
      _channels(channels),
      _data(std::move(data)),
      _id(g_nextClipId.fetch_add(1)) {}

AudioClipPtr AudioClip::Silent(std::string name) {
    return std::make_shared<const AudioClip>(Key{}, std::move(name), kDefaultFrequency, 1, std::vector<std::int16_t>{});
}

// The channel check must stay ahead of the modulo below, which would divide by zero for 0
// channels. The name is moved only on success, because the failure paths still need it.
AudioClipPtr AudioClip::FromPcm16(std::string name, int frequency, int channels, std::vector<std::int16_t> samples) {
    if (channels != 1 && channels != 2) {
        return Fail(name, "unsupported channel count " + std::to_string(channels) + " (1 or 2)");
    }
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        return Fail(name, "sample rate " + std::to_string(frequency) + " Hz is out of range");
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return Fail(name, "sample count is not a multiple of the channel count");
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), frequency, channels, std::move(samples));
}

AudioClipPtr AudioClip::FromPcmFloat(std::string name, int frequency, int channels, std::span<const float> samples) {
    std::vector<std::int16_t> converted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767, so
        // -32768 is never produced.
        converted[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return FromPcm16(std::move(name), frequency, channels, std::move(converted));
}

namespace {

// Walks the chunks in file order and returns at the first data chunk, so anything after it is not
// looked at. Chunks with other tags are skipped.
AudioClipPtr DecodeWav(std::span<const std::uint8_t> bytes, const Source& name) {
    if (!IsWav(bytes)) return Fail(name, "not a RIFF/WAVE file");
    WavFormat format;
    // The first 12 bytes are the RIFF tag, a size and the WAVE tag. That size is not used; bounds
    // come from the actual byte count.
    std::size_t offset = 12;
    // A chunk header takes 8 bytes, a tag and a size. Fewer leftover bytes end the walk without an
    // error of their own.
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + offset;
        const std::uint64_t size = ReadU32(header + 4);
        const std::size_t body = offset + 8;
        if (body + size > bytes.size()) {
            return Fail(name, "truncated file (chunk '" + std::string(reinterpret_cast<const char*>(header), 4) +
                                  "' runs past the end)");
        }
        const std::uint8_t* data = bytes.data() + body;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16) return Fail(name, "format chunk too short");
            std::uint16_t tag = ReadU16(data);
            // The sub-format's tag occupies bytes 24 and 25, hence the minimum size of 26.
            if (tag == 0xFFFE && size >= 26) tag = ReadU16(data + 24);  // extensible: the sub-format's tag
            if (tag != 1) return Fail(name, "unsupported WAV encoding " + std::to_string(tag) + " (PCM only)");
            format.channels = ReadU16(data + 2);
            // A rate too large for int turns negative here and is then rejected by the range check
            // in FromPcm16.
            format.frequency = static_cast<int>(ReadU32(data + 4));
            format.blockAlign = ReadU16(data + 12);
            format.bits = ReadU16(data + 14);
            if (format.bits != 8 && format.bits != 16) {
                return Fail(name, "unsupported sample size " + std::to_string(format.bits) + " bits (8 or 16)");
            }
            if (format.channels != 1 && format.channels != 2) {
                return Fail(name, "unsupported channel count " + std::to_string(format.channels) + " (1 or 2)");
            }
            // After this check the block size is 1, 2 or 4 (16-bit stereo: 2 * 16 / 8 = 4), so the
            // modulo in the data branch cannot divide by zero.
            if (format.blockAlign != format.channels * format.bits / 8) return Fail(name, "inconsistent block size");
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (format.channels == 0) return Fail(name, "data chunk before the format chunk");
            if (size % static_cast<std::uint64_t>(format.blockAlign) != 0) {
                return Fail(name, "truncated file (partial last sample frame)");
            }
            // Counts single samples, not frames: 400 bytes of 16-bit stereo give 200 samples,
            // which is 100 frames.
            std::vector<std::int16_t> samples(size / static_cast<std::uint64_t>(format.bits / 8));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // 8-bit WAV samples are unsigned with silence at 128, so they are centred and then
                // scaled up: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512. 16-bit samples
                // are already signed and only need their bytes joined.
                samples[i] = format.bits == 8 ? static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) << 8)
                                              : static_cast<std::int16_t>(ReadU16(data + 2 * i));
            }
            return AudioClip::FromPcm16(name.name, format.frequency, format.channels, std::move(samples));
        }
        // The size field leaves out the pad byte: a 5-byte chunk advances by 6. Without this, the
        // next header would be read one byte early.
        offset = body + size + (size & 1);  // chunks are padded to an even length
    }
    return Fail(name, format.channels == 0 ? "no format chunk" : "no data chunk (truncated file?)");
}

// Decodes the whole stream up front. Once the decoder is open, every return path has to close it
// first, or its memory leaks.
AudioClipPtr DecodeOgg(std::span<const std::uint8_t> bytes, const Source& name) {
    if (!IsOgg(bytes)) return Fail(name, "not an Ogg file");
    // The decoder takes the length as an int, so a larger buffer would be cut by the cast.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Fail(name, "file too large");
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (vorbis == nullptr)
        return Fail(name, "not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The length comes from the last page; a file cut short has none, or fewer samples than it claims.
    const unsigned total = stb_vorbis_stream_length_in_samples(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(vorbis);
        return Fail(name, "unsupported channel count " + std::to_string(info.channels) + " (1 or 2)");
    }
    if (total == 0) {
        stb_vorbis_close(vorbis);
        return Fail(name, "truncated or empty Ogg Vorbis stream");
    }
    // The total counts frames per channel, so a stereo stream needs twice that many values.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(total) * static_cast<std::size_t>(info.channels));
    std::size_t frames = 0;
    while (frames < total) {
        // The last argument is the room left in values across channels, but the result counts
        // frames. With 1000 stereo frames left it passes 2000 and gets at most 1000 back.
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis, info.channels, samples.data() + frames * static_cast<std::size_t>(info.channels),
            static_cast<int>((total - frames) * static_cast<std::size_t>(info.channels)));
        // Zero means that the decoder has no more data. Leaving here keeps a short stream from
        // looping forever; the frame count below then reports it.
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    stb_vorbis_close(vorbis);
    if (frames < total) return Fail(name, "truncated Ogg Vorbis stream");
    return AudioClip::FromPcm16(name.name, static_cast<int>(info.sample_rate), info.channels, std::move(samples));
}

AudioClipPtr DecodeFile(std::span<const std::uint8_t> bytes, const Source& name) {
    if (IsWav(bytes)) return DecodeWav(bytes, name);
    if (IsOgg(bytes)) return DecodeOgg(bytes, name);
    return Fail(name, "unknown sound format (WAV or Ogg Vorbis expected)");
}

}  // namespace

AudioClipPtr AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes, std::string name) {
    return DecodeWav(bytes, Source{name, name});
}

AudioClipPtr AudioClip::FromOggBytes(std::span<const std::uint8_t> bytes, std::string name) {
    return DecodeOgg(bytes, Source{name, name});
}

AudioClipPtr AudioClip::FromFileBytes(std::span<const std::uint8_t> bytes, std::string name) {
    return DecodeFile(bytes, Source{name, name});
}

// For "sounds/shot.wav" the clip is named "shot", while log lines show the full path.
AudioClipPtr AudioClip::Load(const std::filesystem::path& path) {
    const Source source{path.stem().string(), path.string()};
    std::error_code error;
    // The error_code overload reports failure through its result instead of throwing. The test
    // also turns away folders, which some platforms let a stream open.
    if (!std::filesystem::is_regular_file(path, error)) return Fail(source, "cannot read the file");
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(source, "cannot read the file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set the bad state, so this catches only real read
    // errors, which would otherwise pass on partial data.
    if (file.bad()) return Fail(source, "cannot read the file");
    return DecodeFile(bytes, source);
}

}  // namespace engine
