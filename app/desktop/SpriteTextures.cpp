#include "app/desktop/SpriteTextures.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace desktop {

namespace {

// Smooth step from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, since their
// distance is the divisor. Smooth(14, 15.5, 14.75) has t = 0.5 and gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distances (negative inside) of the shapes the icons are made of, in texels.
float Circle(float x, float y, float cx, float cy, float r) {
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
}
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Cut(float shape, float hole) {
    return std::max(shape, -hole);
}
// Coverage of a distance, a texel and a half of soft edge.
float Cover(float distance) {
    return 1.0f - Smooth(-0.75f, 0.75f, distance);
}

// The HUD's icons, 64 texels, white on clear (tinted where drawn); rows run bottom to top.
float IconDistance(std::string_view name, float x, float y) {
    if (name == "builtin/icon-cash") {
        // A banknote with a coin in the middle and a mark at each end.
        const float note = RoundBox(x, y, 32, 32, 29, 18, 5);
        const float ring = std::max(Circle(x, y, 32, 32, 11), -Circle(x, y, 32, 32, 7.5f));
        const float marks = std::min(Circle(x, y, 12, 32, 3.5f), Circle(x, y, 52, 32, 3.5f));
        return Cut(Cut(note, ring), marks);
    }
    if (name == "builtin/icon-gold") {
        // A coin with a raised rim and a diamond struck into its face.
        const float coin = Circle(x, y, 32, 32, 28);
        const float groove = std::max(Circle(x, y, 32, 32, 22), -Circle(x, y, 32, 32, 19));
        const float diamond = (std::fabs(x - 32) + std::fabs(y - 32)) * 0.7071f - 8.5f;
        return Cut(Cut(coin, groove), diamond);
    }
    if (name == "builtin/icon-ammo") {
        // A cartridge standing up: case, a groove above the rim, and a pointed bullet.
        const float body = RoundBox(x, y, 32, 23, 9, 19, 1.5f);
        const float rim = RoundBox(x, y, 32, 6, 11, 3, 1);
        const float groove = RoundBox(x, y, 32, 11, 12, 1.2f, 0);
        const float tipY = std::clamp((y - 42.0f) / 20.0f, 0.0f, 1.0f);  // 0 at the case mouth, 1 at the point
        const float tip = std::max(std::fabs(x - 32) - 9.0f * std::sqrt(std::max(0.0f, 1.0f - tipY * tipY)),
                                   std::max(42.0f - y, y - 62.0f));
        return std::min({Cut(body, groove), rim, tip});
    }
    if (name == "builtin/icon-enemy") {
        // A head and shoulders.
        const float head = Circle(x, y, 32, 43, 12.5f);
        const float dx = (x - 32) / 27.0f, dy = (y - 4) / 24.0f;
        const float shoulders = std::max((std::sqrt(dx * dx + dy * dy) - 1.0f) * 24.0f, 4.0f - y);
        const float neckGap = std::max(Circle(x, y, 32, 43, 16.0f), 30.0f - y);
        return std::min(head, Cut(shoulders, neckGap));
    }
    return 1.0f;
}

bool IsIcon(std::string_view name) {
    return name == "builtin/icon-cash" || name == "builtin/icon-gold" || name == "builtin/icon-ammo" ||
           name == "builtin/icon-enemy";
}

std::unique_ptr<SpriteTexture> Upload(int width, int height, const unsigned char* rgba, float border) {
    auto texture = std::make_unique<SpriteTexture>();
    texture->texture = MakeTexture();
    texture->width = width;
    texture->height = height;
    texture->border = border;
    glBindTexture(GL_TEXTURE_2D, texture->texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending the opposite side into the sprite's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGlError("sprite texture");
    return texture;
}

}  // namespace

bool SpriteTextures::BuiltinPixels(std::string_view name, int& size, std::vector<unsigned char>& rgba, float& border) {
    // Each built-in is a coverage function over a square of `size` texels, white with that alpha.
    std::function<float(float, float)> alpha;  // texel centre in 0..size
    border = 0.0f;
    if (name == "builtin/white") {
        size = 4;
        alpha = [](float, float) { return 1.0f; };
    } else if (name == "builtin/rounded") {
        size = 64;
        border = 16.0f;
        alpha = [](float x, float y) {
            const float r = 15.0f;
            const float dx = std::max({r + 0.5f - x, x - (63.5f - r), 0.0f});
            const float dy = std::max({r + 0.5f - y, y - (63.5f - r), 0.0f});
            return 1.0f - Smooth(r - 1.0f, r + 0.5f, std::sqrt(dx * dx + dy * dy));
        };
    } else if (name == "builtin/circle" || name == "builtin/ring" || name == "builtin/vignette") {
        size = name == "builtin/vignette" ? 512 : 128;
        const float half = static_cast<float>(size) / 2.0f;
        const int kind = name == "builtin/circle" ? 0 : (name == "builtin/ring" ? 1 : 2);
        alpha = [half, kind](float x, float y) {
            const float d = std::sqrt((x - half) * (x - half) + (y - half) * (y - half)) / half;  // 0 centre, 1 edge
            if (kind == 0) return 1.0f - Smooth(0.96f, 1.0f, d);
            if (kind == 1) return (1.0f - Smooth(0.96f, 1.0f, d)) * Smooth(0.78f, 0.82f, d);
            // The scope: clear inside, a soft dark rim, black beyond.
            return Smooth(0.93f, 1.0f, d);
        };
    } else if (name == "builtin/arrow") {
        // An indicator's chevron, pointing up: two strokes meeting at the top, soft edged.
        size = 64;
        alpha = [](float x, float y) {
            const float u = std::fabs(x - 32.0f) / 32.0f;  // 0 centre, 1 side
            const float v = y / 64.0f;                     // 0 bottom, 1 top (rows run bottom to top)
            const float ridge = 0.92f - 0.82f * u;         // the chevron's upper edge
            const float inside = Smooth(-0.04f, 0.0f, ridge - v) * Smooth(-0.04f, 0.0f, v - (ridge - 0.34f));
            return inside * (1.0f - Smooth(0.92f, 1.0f, u));
        };
    } else if (name == "builtin/triangle" || name == "builtin/diamond" || name == "builtin/square" ||
               name == "builtin/cross") {
        // The markers' shapes (alarm states, colour-safe indicators): told apart by outline, not only colour.
        size = 64;
        const int kind = name == "builtin/triangle"  ? 0
                         : name == "builtin/diamond" ? 1
                         : name == "builtin/square"  ? 2
                                                     : 3;
        alpha = [kind](float x, float y) {
            const float u = (x - 32.0f) / 32.0f;  // -1..1, left to right
            const float v = (y - 32.0f) / 32.0f;  // -1..1, bottom to top
            const float edge = 1.0f / 32.0f;      // a texel, for the soft rim
            float outside = 0.0f;                 // > 0 beyond the shape, in units of the half size
            if (kind == 0) {
                // Pointing down, like a pin over a head.
                outside = std::max(std::fabs(u) - (v + 0.85f) * 0.55f, v - 0.85f);
            } else if (kind == 1) {
                outside = std::fabs(u) + std::fabs(v) - 0.92f;
            } else if (kind == 2) {
                outside = std::max(std::fabs(u), std::fabs(v)) - 0.78f;
            } else {
                const float along = std::min(std::fabs(u - v), std::fabs(u + v)) * 0.7071f;
                outside = std::max(along - 0.2f, std::max(std::fabs(u), std::fabs(v)) - 0.9f);
            }
            return 1.0f - Smooth(-edge, edge, outside);
        };
    } else if (IsIcon(name)) {
        size = 64;
        alpha = [name](float x, float y) { return Cover(IconDistance(name, x, y)); };
    } else {
        return false;
    }
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    const bool black = name == "builtin/vignette";
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + x) * 4;
            if (black) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            rgba[i + 3] = static_cast<unsigned char>(std::lround(
                std::clamp(alpha(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f) * 255.0f));
        }
    }
    return true;
}

const SpriteTexture* SpriteTextures::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto found = _textures.find(std::string(name));
    if (found != _textures.end()) return found->second.get();

    std::unique_ptr<SpriteTexture> texture;
    int size = 0;
    float border = 0.0f;
    std::vector<unsigned char> pixels;
    if (BuiltinPixels(name, size, pixels, border)) {
        texture = Upload(size, size, pixels.data(), border);
    } else {
        namespace fs = std::filesystem;
        const fs::path root = engine::Assets::Root();
        const fs::path asked(std::string{name});
        std::vector<fs::path> candidates;
        if (asked.is_absolute()) {
            candidates = {asked};
        } else {
            candidates = {root / asked, root / "textures" / asked, root / (std::string(name) + ".png"),
                          root / "textures" / (std::string(name) + ".png")};
        }
        for (const fs::path& path : candidates) {
            std::error_code error;
            if (!fs::is_regular_file(path, error)) continue;
            int width = 0, height = 0, channels = 0;
            // GL's rows run bottom to top, as the UI's texture coordinates do.
            stbi_set_flip_vertically_on_load(1);
            unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
            if (data != nullptr) {
                texture = Upload(width, height, data, 0.0f);
                stbi_image_free(data);
                break;
            }
        }
        if (!texture)
            engine::Log::Error("renderer: sprite texture '" + std::string(name) + "' cannot be read; drawn plain");
    }
    const SpriteTexture* result = texture.get();
    _textures.emplace(std::string(name), std::move(texture));
    return result;
}

}  // namespace desktop
