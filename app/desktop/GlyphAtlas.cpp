/*
 * Rasterises glyphs on demand and packs them into fixed-size coverage pages. Glyph looks up the
 * font, rounded size and code point; on a miss it rasterises the bitmap, has Place find room,
 * copies the rows and records where they went. Place fills shelves from left to right and only
 * ever on the last page. When no page is left, Reset drops pages, glyphs and fonts together,
 * because the stored glyphs refer to positions in those pages.
 */
#include "app/desktop/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace desktop {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph, so linear filtering never bleeds
}

int GlyphAtlas::RasterSize(float size) {
    if (!std::isfinite(size) || size < 1.0f) return 1;
    const int whole = static_cast<int>(std::lround(size));
    // Above 32 the size goes to the nearest multiple of 4, ties upwards: 33 gives 32, 34 gives 36,
    // and 1000 is capped at 256.
    if (whole <= 32) return whole;
    return std::min(256, (whole + 2) / 4 * 4);
}

void GlyphAtlas::Reset() {
    _pages.clear();
    // This ends the life of the glyph references handed out earlier, so a caller must not hold one
    // across a later Glyph call.
    _glyphs.clear();
    _fonts.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    ++_resets;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // With one texel of padding on both sides, the largest bitmap a 1024 page takes is 1022 by
    // 1022.
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
    auto newPage = [&] {
        if (static_cast<int>(_pages.size()) >= kMaxPages) return false;
        _pages.push_back(Page{std::vector<std::uint8_t>(kPageSize * kPageSize, 0), true, 1});
        _shelfX = _shelfY = _shelfHeight = 0;
        return true;
    };
    if (_pages.empty() && !newPage()) return false;
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    // The shelf is full to the right, so the next one starts below its tallest glyph.
    if (_shelfX + w > kPageSize) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h > kPageSize) {
        if (!newPage()) return false;
    }
    page = static_cast<int>(_pages.size()) - 1;
    x = _shelfX + kPadding;
    y = _shelfY + kPadding;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

const AtlasGlyph& GlyphAtlas::Glyph(const std::shared_ptr<const engine::Font>& font, float size, char32_t codePoint) {
    static const AtlasGlyph kBlank;
    if (!font) return kBlank;
    const int raster = RasterSize(size);
    const Key key{font.get(), raster, codePoint};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    engine::GlyphBitmap bitmap = font->Rasterize(codePoint, static_cast<float>(raster));
    AtlasGlyph glyph;
    glyph.scale = size / static_cast<float>(raster);
    // A glyph without pixels skips packing but is still stored with page -1, so it is not
    // rasterised again.
    if (bitmap.width > 0 && bitmap.height > 0 &&
        bitmap.pixels.size() >= static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        int page = 0, x = 0, y = 0;
        if (!Place(bitmap.width, bitmap.height, page, x, y)) {
            // Every page is full: start over (the glyphs still needed come back on their next use).
            Reset();
            if (!Place(bitmap.width, bitmap.height, page, x, y)) return kBlank;
        }
        Page& target = _pages[page];
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        target.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * kPageSize + x);
        }
        target.dirty = true;
        // The version changes along with the dirty flag, so a reader can compare versions without
        // clearing the flag.
        ++target.version;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        glyph.page = page;
        glyph.uv = engine::Rect{static_cast<float>(x) * inv, static_cast<float>(y) * inv,
                                static_cast<float>(bitmap.width) * inv, static_cast<float>(bitmap.height) * inv};
        glyph.width = static_cast<float>(bitmap.width);
        glyph.height = static_cast<float>(bitmap.height);
        glyph.offsetX = static_cast<float>(bitmap.offsetX);
        glyph.offsetY = static_cast<float>(bitmap.offsetY);
    }
    // The key holds a raw font pointer, so the font is kept alive lest another one reuse its
    // address. This must follow the packing, since Reset empties _fonts.
    if (std::find(_fonts.begin(), _fonts.end(), font) == _fonts.end()) _fonts.push_back(font);
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace desktop
