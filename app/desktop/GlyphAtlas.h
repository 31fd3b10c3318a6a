#pragma once
// GlyphAtlas: glyph bitmaps of the UI's text packed into a few 8-bit coverage pages (shelf packing),
// rasterised on first use with the same stb_truetype fonts the layout measured with. Glyphs are keyed by
// font, pixel size (rounded: whole pixels up to 32 px, steps of 4 above, so tweened sizes do not flood the
// pages) and code point. When every page is full the atlas starts over; the pages say when they changed
// so the renderer uploads only those. CPU only; owned by the UI renderer.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Font;
}

namespace desktop {

struct AtlasGlyph {
    int page = -1;    // -1: blank (nothing to draw)
    engine::Rect uv;  // of the page, 0..1, origin at the top-left texel row
    float width = 0;  // bitmap size in px at the rasterised size
    float height = 0;
    float offsetX = 0;   // from the pen to the bitmap's left edge, px
    float offsetY = 0;   // from the pen up to the bitmap's top edge, px
    float scale = 1.0f;  // asked size / rasterised size
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;

    struct Page {
        std::vector<std::uint8_t> pixels;  // kPageSize², rows top to bottom
        bool dirty = true;
        std::uint64_t version = 0;  // bumped at each change
    };

    // The glyph of `codePoint` at `size` px in `font`, rasterised and packed on first use.
    const AtlasGlyph& Glyph(const std::shared_ptr<const engine::Font>& font, float size, char32_t codePoint);

    const std::vector<Page>& pages() const { return _pages; }
    std::vector<Page>& pages() { return _pages; }
    // How many times the atlas started over (diagnostics, tests).
    int resets() const { return _resets; }
    // The size a glyph of `size` px is rasterised at.
    static int RasterSize(float size);

private:
    struct Key {
        const engine::Font* font;
        int size;
        char32_t codePoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<std::size_t>(k.size) * 0x9E3779B1u) ^
                   (static_cast<std::size_t>(k.codePoint) << 20);
        }
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    void Reset();

    std::vector<Page> _pages;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // the open shelf of the last page
    std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
    std::vector<std::shared_ptr<const engine::Font>> _fonts;  // keeps the keys' fonts alive
    int _resets = 0;
};

}  // namespace desktop
