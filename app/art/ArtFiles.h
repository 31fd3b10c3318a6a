#pragma once
// Whole-file reads and writes for the art folder. Writes go through a temporary file and a rename, so a
// reader (or a build interrupted half-way) never sees half a file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace art {

// The file's bytes; nothing, with `error` naming the path, when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path, std::string& error);

// Writes `bytes` to `path` atomically; false, with `error` set, when it cannot.
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace art
