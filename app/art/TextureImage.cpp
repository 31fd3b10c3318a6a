/*
 * Decodes an image file to RGBA and builds the chain of ever smaller levels down to 1x1.
 * LoadTexture reads and decodes the bytes, BuildMips checks the size and calls Halve on the latest
 * level until both sides are 1. The usage decides how texels are averaged: colour in linear light,
 * normals as vectors scaled back to unit length. Alpha is averaged as it stands in both cases.
 */
#include "app/art/TextureImage.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/art/ArtFiles.h"

namespace art {

namespace {

// A side of 4096 gives 13 levels.
constexpr int kMaxSide = 4096;

bool PowerOfTwo(int v) {
    // Subtracting 1 flips the lowest set bit and those below it: 512 & 511 is 0, but 6 & 5 is 4.
    // Zero needs its own test because it has no bit set.
    return v > 0 && (v & (v - 1)) == 0;
}

// sRGB to linear light, one entry per 8-bit value.
const std::array<float, 256>& LinearTable() {
    // Built once, on the first call; the language makes that initialisation thread-safe.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Back to sRGB through a finer table (a step of 1/4095 in linear light is under one 8-bit step anywhere).
constexpr int kSrgbSteps = 4095;
// Looks the value up instead of calling pow for each texel. Two black and two white texels average
// to 0.5 in linear light, which comes back as about 188, where averaging the stored bytes would
// give 128.
std::uint8_t ToSrgb(float linear) {
    static const std::array<std::uint8_t, kSrgbSteps + 1> table = [] {
        std::array<std::uint8_t, kSrgbSteps + 1> t{};
        for (int i = 0; i <= kSrgbSteps; ++i) {
            const float l = static_cast<float>(i) / kSrgbSteps;
            const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
            t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        }
        return t;
    }();
    // The clamp keeps the index within 0 to 4095 when rounding has pushed the average slightly
    // past 1.
    return table[static_cast<std::size_t>(std::lround(std::clamp(linear, 0.0f, 1.0f) * kSrgbSteps))];
}

std::uint8_t ToByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// The next level: each texel the average of a 2x2 block (a side of 1 stays 1).
MipLevel Halve(const MipLevel& src, TextureUsage usage) {
    MipLevel dst;
    // Keeps a side that has reached 1 while the other still shrinks: 4x1 becomes 2x1.
    dst.width = std::max(1, src.width / 2);
    dst.height = std::max(1, src.height / 2);
    dst.rgba.resize(static_cast<std::size_t>(dst.width) * static_cast<std::size_t>(dst.height) * 4);
    const auto& linear = LinearTable();
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            std::array<float, 4> sum{};
            int count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // For a side of 1 the second sample is clamped onto the first. In a 4x1 source
                    // row 0 is counted twice, so the weights stay equal and `count` is still 4.
                    const int sx = std::min(src.width - 1, 2 * x + dx), sy = std::min(src.height - 1, 2 * y + dy);
                    const std::uint8_t* p =
                        &src.rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(src.width) +
                                   static_cast<std::size_t>(sx)) *
                                  4];
                    // Colour bytes go through the linear table; normal bytes map 0..255 to -1..1,
                    // so 0 gives -1 and 255 gives 1.
                    for (int c = 0; c < 3; ++c)
                        sum[static_cast<std::size_t>(c)] +=
                            usage == TextureUsage::Colour ? linear[p[c]] : p[c] / 127.5f - 1.0f;
                    sum[3] += p[3] / 255.0f;
                    ++count;
                }
            }
            std::uint8_t* out = &dst.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(dst.width) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            for (float& s : sum) s /= static_cast<float>(count);
            if (usage == TextureUsage::Colour) {
                for (int c = 0; c < 3; ++c) out[c] = ToSrgb(sum[static_cast<std::size_t>(c)]);
            } else {
                // The average of unit vectors that differ is shorter than 1, so it is scaled back
                // to unit length.
                float length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
                // Opposite normals can cancel out. The result then points along +Z, the
                // undisturbed surface direction in tangent space, and the division by almost zero
                // is avoided.
                if (length < 1e-6f) {
                    sum = {0.0f, 0.0f, 1.0f, sum[3]};
                    length = 1.0f;
                }
                // Maps -1..1 back to a byte: 0 becomes 128 and 1 becomes 255.
                for (int c = 0; c < 3; ++c) out[c] = ToByte((sum[static_cast<std::size_t>(c)] / length + 1.0f) * 0.5f);
            }
            out[3] = ToByte(sum[3]);
        }
    }
    return dst;
}

}  // namespace

std::optional<TextureImage> BuildMips(MipLevel base, TextureUsage usage, std::string& error) {
    // With power-of-two sides each halving is exact until a side reaches 1, so no row or column of
    // texels is left out.
    if (!PowerOfTwo(base.width) || !PowerOfTwo(base.height) || base.width > kMaxSide || base.height > kMaxSide) {
        error = "the image is " + std::to_string(base.width) + "x" + std::to_string(base.height) +
                ", not a power of two of at most " + std::to_string(kMaxSide);
        return std::nullopt;
    }
    // Halve computes its offsets from width and height alone, so a shorter buffer would be read
    // past its end.
    if (base.rgba.size() != static_cast<std::size_t>(base.width) * static_cast<std::size_t>(base.height) * 4) {
        error = "the pixels do not match the image's size";
        return std::nullopt;
    }
    TextureImage image;
    image.levels.push_back(std::move(base));
    // An 8x2 base is followed by 4x1, 2x1 and 1x1. Halve returns a finished level before push_back
    // runs, so the reference to the last level is no longer in use if the vector moves its
    // storage.
    while (image.levels.back().width > 1 || image.levels.back().height > 1)
        image.levels.push_back(Halve(image.levels.back(), usage));
    return image;
}

std::optional<TextureImage> LoadTexture(const std::filesystem::path& path, TextureUsage usage, std::string& error) {
    auto bytes = ReadBytes(path, error);
    if (!bytes) return std::nullopt;
    // The decoder takes the length as an int, so the cast below needs this limit.
    if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = path.string() + ": the file is too large";
        return std::nullopt;
    }
    // Rows stay top to bottom whatever another part of the program asked of the decoder.
    stbi_set_flip_vertically_on_load_thread(0);
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
    // count and is not used further.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = path.string() + ": not a readable PNG (" + (reason ? reason : "unknown fault") + ")";
        return std::nullopt;
    }
    MipLevel base;
    base.width = width;
    base.height = height;
    // Copies the pixels into the level before the decoder's buffer is freed; the multiplication is
    // done in size_t.
    base.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    auto image = BuildMips(std::move(base), usage, error);
    // BuildMips does not know the path, so it is added here.
    if (!image) error = path.string() + ": " + error;
    return image;
}

}  // namespace art
