#pragma once
// Reading and writing the plain WAV files the tool deals with: it writes mono 16-bit PCM clips, and reads
// the speech synthesiser's output (PCM, 8 or 16 bits, any channel count, mixed down to mono).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/soundgen/Dsp.h"

namespace soundgen {

// The 16-bit samples a buffer becomes: rounded, clamped to -32767..32767 (never the lone -32768).
std::vector<std::int16_t> ToPcm16(const Buffer& buffer);

// The bytes of a mono 16-bit PCM WAV file at `rate` Hz.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate);

// Writes `bytes` to `path` through a temporary file in the same folder and a rename, so a reader never sees
// half a file. Returns false and sets `error` when it cannot.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);

struct DecodedWav {
    int rate = 0;
    Buffer samples;  // mono, -1..1
};

// Reads a PCM WAV file; nothing (and `error` set) when it is missing, truncated or not PCM 8/16-bit.
std::optional<DecodedWav> ReadWav(const std::filesystem::path& path, std::string& error);

}  // namespace soundgen
