#pragma once
// A TrueType font read with stb_truetype, giving the metrics text layout needs (ascent, descent, line
// height, advances, kerning, glyph boxes) at any pixel size, and glyph bitmaps for the desktop renderer.
// Headless runs and the desktop measure with the same file, so they lay text out identically.
//
// Fonts are immutable once loaded and shared process-wide through FontLibrary, which owns them for
// the life of the process. A font that cannot be read logs one error per path and is replaced by a
// built-in fallback with fixed proportions (every glyph an em-box of half an em), so text still lays
// out and draws as boxes; nothing crashes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A glyph's outline box relative to its pen position on the baseline, in pixels (y up).
struct GlyphBox {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// An 8-bit coverage bitmap of one glyph (rows top to bottom), with its offset from the pen position
// (x right, y up to the bitmap's top row).
struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    std::vector<std::uint8_t> pixels;
};

class Font {
public:
    // Reads a .ttf file; an empty pointer on failure (the caller logs).
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    // The built-in fallback used when a file cannot be read.
    static std::shared_ptr<Font> Fallback();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    // True for the built-in fallback: the renderer draws glyphs as boxes.
    bool IsFallback() const { return _fallback; }

    // Vertical metrics at `size` pixels per em (size > 0): ascent above the baseline (positive),
    // descent below it (negative), and the distance between baselines.
    float Ascent(float size) const { return _ascent * size; }
    float Descent(float size) const { return _descent * size; }
    float LineHeight(float size) const { return (_ascent - _descent + _lineGap) * size; }

    // Horizontal advance of one code point, in pixels at `size`. Code points the font lacks measure as
    // U+FFFD (or as its missing-glyph box when it has none).
    float Advance(char32_t codePoint, float size) const { return Glyph(codePoint).advance * size; }
    // Kerning adjustment between two adjacent code points, in pixels at `size` (usually <= 0).
    float Kerning(char32_t left, char32_t right, float size) const;
    // Outline box of one code point at `size`.
    GlyphBox Box(char32_t codePoint, float size) const;
    // True when the font has a glyph of its own for the code point.
    bool HasGlyph(char32_t codePoint) const;
    // Coverage bitmap of one code point at `size` (empty for the fallback and for blank glyphs).
    GlyphBitmap Rasterize(char32_t codePoint, float size) const;

private:
    struct GlyphInfo {
        int index = 0;      // glyph index in the font (0: missing)
        float advance = 0;  // per em
        GlyphBox box;       // per em
    };
    Font() = default;
    const GlyphInfo& Glyph(char32_t codePoint) const;
    GlyphInfo Lookup(char32_t codePoint) const;

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _path;
    bool _fallback = false;
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0.0f;  // per em
    float _unitsToEm = 1.0f;
    std::vector<GlyphInfo> _low;  // code points below kLowCount, filled at load
    mutable std::unordered_map<char32_t, GlyphInfo> _high;
    static constexpr char32_t kLowCount = 0x250;  // Latin, Latin-1 and Latin Extended A/B
};

// Process-wide cache of fonts by path. Main thread only.
namespace FontLibrary {
// Path used by text labels that name no font: DejaVu Sans in the configured font folder.
const std::string& DefaultFontPath();
void SetDefaultFontPath(std::string path);
// The first of `candidates` that reads as a font, else `fallback`, with one warning per `role` naming the
// paths tried ("Font for <role> not found at …; using <fallback>"). Looked up once per role.
std::string Resolve(std::string_view role, const std::vector<std::string>& candidates, const std::string& fallback);
// The font at `path` (the default when empty), loaded on first use. Never null: a file that cannot be
// read logs one error per path ("Font not found: …") and yields the fallback.
std::shared_ptr<const Font> Get(std::string_view path = {});
}  // namespace FontLibrary

}  // namespace engine
