#pragma once
// TextureImage: a generated texture read from its PNG file, with its whole mip chain made at load (the
// files hold the base level only). Colour maps are averaged in linear light so distant walls keep their
// brightness; normal maps are averaged as vectors and made unit length again, so distant bumps flatten out
// instead of tilting. Every level wraps at its edges like the tiling texture it is.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace art {

enum class TextureUsage { Colour, Normal };

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

struct TextureImage {
    std::vector<MipLevel> levels;  // levels[0] is the file's image; each next one half the size, down to 1x1
};

// Reads a PNG of any channel count (expanded to RGBA) and builds its mip chain. The sides must be powers of
// two (the generator writes nothing else) of at most 4096. Nothing, with `error` naming the path and the
// fault, when the file is missing, not a PNG, truncated or of another size.
std::optional<TextureImage> LoadTexture(const std::filesystem::path& path, TextureUsage usage, std::string& error);

// The mip chain of a base level already in memory (same rules as LoadTexture).
std::optional<TextureImage> BuildMips(MipLevel base, TextureUsage usage, std::string& error);

}  // namespace art
