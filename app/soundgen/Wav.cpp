/*
 * Converts between sample buffers and WAV bytes. On the way out, ToPcm16 makes integers, WavBytes
 * puts a header before them, and WriteFileAtomically stores the result. On the way in, ReadWav
 * loads a whole file, walks its chunks and returns at the first data chunk. The Put helpers share
 * a write position that each call advances; the Get helpers take an offset and check no bounds, so
 * their callers must.
 */
#include "app/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace soundgen {

namespace {

// Little-endian writes into a buffer sized up front (growing it byte by byte trips a false overflow warning
// of GCC 12 at -O2).
void PutU16(std::vector<std::uint8_t>& out, std::size_t& at, std::uint32_t value) {
    out[at++] = static_cast<std::uint8_t>(value & 0xFF);
    out[at++] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::size_t& at, std::uint32_t value) {
    PutU16(out, at, value & 0xFFFF);
    PutU16(out, at, value >> 16);
}

// Copies exactly four characters without the terminator, so a shorter tag needs padding, as in
// "fmt " with its space.
void PutTag(std::vector<std::uint8_t>& out, std::size_t& at, const char* tag) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(tag[i]);
}

std::uint32_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return GetU16(in, at) | (GetU16(in, at + 2) << 16);
}

bool TagIs(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const Buffer& buffer) {
    std::vector<std::int16_t> samples;
    samples.reserve(buffer.size());
    for (float x : buffer) {
        // NaN and infinity become silence. The clamp below has to precede the cast, since
        // converting an out-of-range double to int16 is undefined: 0.5 becomes 16384, while 1.2
        // gives 39320 and is held at 32767.
        double value = std::isfinite(x) ? std::round(static_cast<double>(x) * 32767.0) : 0.0;
        samples.push_back(static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0)));
    }
    return samples;
}

std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The 44 header bytes plus two per sample must match exactly what the Put calls below write,
    // as those do not grow the vector.
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::size_t at = 0;
    PutTag(out, at, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. Three samples give 6
    // data bytes, 42 here and a file of 50 bytes.
    PutU32(out, at, 36 + dataBytes);
    PutTag(out, at, "WAVE");
    PutTag(out, at, "fmt ");
    PutU32(out, at, 16);
    PutU16(out, at, 1);  // PCM
    PutU16(out, at, 1);  // mono
    PutU32(out, at, static_cast<std::uint32_t>(rate));
    PutU32(out, at, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
    PutU16(out, at, 2);                                     // bytes per frame
    PutU16(out, at, 16);                                    // bits per sample
    PutTag(out, at, "data");
    PutU32(out, at, dataBytes);
    for (std::int16_t sample : samples) PutU16(out, at, static_cast<std::uint16_t>(sample));
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                         std::string& error) {
    std::filesystem::path temporary = path;
    // Appends to the name instead of replacing the extension: "shot.wav" becomes "shot.wav.part".
    // Staying in the same folder keeps the rename within one file system.
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot open " + temporary.string() + " for writing";
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out so that a full disk shows up in the check below, before the
        // rename. The enclosing block then closes the file.
        file.flush();
        if (!file) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = "cannot rename " + temporary.string() + " to " + path.filename().string() + ": " + code.message();
        // Reuses code for the cleanup, which is only possible because its message has already been
        // copied into error.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

std::optional<DecodedWav> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The length test must come first, because TagIs reads without checking. The RIFF size field
    // is ignored in favour of the real file length.
    if (in.size() < 12 || !TagIs(in, 0, "RIFF") || !TagIs(in, 8, "WAVE")) {
        error = path.filename().string() + " is not a WAV file";
        return std::nullopt;
    }
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        std::uint32_t size = GetU32(in, at + 4);
        std::size_t body = at + 8;
        // A streaming writer may leave the size of the last chunk unset (all ones): take what is there.
        std::size_t available = std::min<std::size_t>(size, in.size() - body);
        // Longer format chunks are accepted and their extra bytes ignored; one cut short is passed
        // over, which leaves haveFormat false.
        if (TagIs(in, at, "fmt ") && available >= 16) {
            format = GetU16(in, body);
            channels = GetU16(in, body + 2);
            rate = GetU32(in, body + 4);
            bits = GetU16(in, body + 14);
            haveFormat = true;
        } else if (TagIs(in, at, "data")) {
            // The format chunk has to come before the data. Rejecting zero channels here also
            // protects the divisions below.
            if (!haveFormat || format != 1 || channels == 0 || rate == 0 || (bits != 8 && bits != 16)) {
                error = path.filename().string() + " is not 8- or 16-bit PCM";
                return std::nullopt;
            }
            const std::size_t bytesPerFrame = channels * (bits / 8);
            // Rounds down, so a partial last frame is dropped: 10 bytes of 16-bit stereo give 2
            // frames. A data chunk without a whole frame yields empty samples rather than an
            // error, so callers must test for that.
            const std::size_t frames = available / bytesPerFrame;
            DecodedWav decoded;
            decoded.rate = static_cast<int>(rate);
            decoded.samples.reserve(frames);
            for (std::size_t frame = 0; frame < frames; ++frame) {
                double sum = 0.0;
                for (std::uint32_t channel = 0; channel < channels; ++channel) {
                    std::size_t offset = body + frame * bytesPerFrame + channel * (bits / 8);
                    if (bits == 8) {
                        // 8-bit WAV samples are unsigned around 128: 0 becomes -1.0, 128 becomes 0
                        // and 255 about 0.992.
                        sum += (static_cast<double>(in[offset]) - 128.0) / 128.0;
                    } else {
                        // The cast to int16 brings back the sign: 0xFFFF is read as -1, not 65535.
                        sum += static_cast<std::int16_t>(GetU16(in, offset)) / 32768.0;
                    }
                }
                decoded.samples.push_back(static_cast<float>(sum / channels));
            }
            return decoded;
        }
        // Chunks are padded to an even length that the size field does not count, so a body of 5
        // bytes advances by 6.
        at = body + size + (size & 1u);
        if (size > in.size()) break;
    }
    error = path.filename().string() + " has no sample data";
    return std::nullopt;
}

}  // namespace soundgen
