/*
 * Reads font files through stb_truetype and answers questions about glyph size, kerning and
 * pixels, with a library on top that shares loaded fonts by path. Metrics are stored once in em
 * units and multiplied by the text size on request, so one Font serves every size. Low code points
 * sit in a table filled at load, and the others are looked up on first use and kept. Where no font
 * file can be read, a built-in font of plain boxes takes its place, so FontLibrary::Get always
 * returns a font. The library's state is shared by the whole process.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/ui/Utf8.h"

#ifndef SNIPER_FONT_DIR
// A build may define its own folder. The default path adds the slash and file name, so the value
// needs no slash at the end.
#define SNIPER_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {

// info keeps pointers into data, so the bytes must stay unchanged and live as long as info does.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scaleForEm = 1.0f;  // font units to em
    int replacementIndex = 0;
};

// Defined here because destroying Impl needs its complete type, which only this file has.
Font::~Font() = default;

// Returns null, without logging, when the path cannot be read or parsed as a font; callers decide
// what to report.
std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    // A folder or a device opens as a stream but cannot be read as one.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    auto impl = std::make_unique<Impl>();
    try {
        impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return nullptr;
    }
    // stb_truetype gets a bare pointer and no length, so a file too short for a font header is
    // turned away first.
    if (impl->data.size() < 12) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->data.data(), offset) == 0) return nullptr;

    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
    // One em maps to 1, so this is 1 / units per em. In a font of 2048 units per em, an advance of
    // 1024 becomes 0.5, which is 10 px at size 20.
    impl->scaleForEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    if (!(impl->scaleForEm > 0.0f)) return nullptr;
    font->_unitsToEm = impl->scaleForEm;
    font->_ascent = static_cast<float>(ascent) * impl->scaleForEm;
    font->_descent = static_cast<float>(descent) * impl->scaleForEm;
    font->_lineGap = static_cast<float>(lineGap) * impl->scaleForEm;
    impl->replacementIndex = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(kReplacementCharacter));
    font->_impl = std::move(impl);
    font->_low.resize(kLowCount);
    // Lookup reads _impl and _unitsToEm, so both must be set before this loop; without _impl every
    // entry would be the fallback box.
    for (char32_t cp = 0; cp < kLowCount; ++cp) font->_low[cp] = font->Lookup(cp);
    return font;
}

// Built once and shared. It has no Impl, which is why the glyph methods test for that before
// calling stb_truetype.
std::shared_ptr<Font> Font::Fallback() {
    static const std::shared_ptr<Font> fallback = [] {
        std::shared_ptr<Font> font(new Font());
        font->_path = "<fallback>";
        font->_fallback = true;
        font->_low.resize(kLowCount);
        for (char32_t cp = 0; cp < kLowCount; ++cp) font->_low[cp] = font->Lookup(cp);
        return font;
    }();
    return fallback;
}

Font::GlyphInfo Font::Lookup(char32_t cp) const {
    GlyphInfo g;
    if (_fallback || !_impl) {
        const bool blank = cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r';
        g.advance = 0.5f;
        // At size 20 a character advances 10 px and its box runs from x 1 to 9 and from the
        // baseline up to 14. Blanks advance the same but keep the default box.
        if (!blank) g.box = GlyphBox{0.05f, 0.0f, 0.45f, 0.7f};
        return g;
    }
    int index = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(cp));
    // Index 0 means the font lacks the character, so the replacement glyph is used. If the font
    // lacks that as well, the index stays 0, the font's own missing-glyph shape.
    if (index == 0 && cp != 0) index = _impl->replacementIndex;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * _unitsToEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Glyphs without an outline, such as a space, return 0 here and keep the default box.
    if (stbtt_GetGlyphBox(&_impl->info, index, &x0, &y0, &x1, &y1) != 0) {
        g.box = GlyphBox{static_cast<float>(x0) * _unitsToEm, static_cast<float>(y0) * _unitsToEm,
                         static_cast<float>(x1) * _unitsToEm, static_cast<float>(y1) * _unitsToEm};
    }
    return g;
}

// Const for callers, yet the first request for a code point outside the low table adds an entry to
// _high.
const Font::GlyphInfo& Font::Glyph(char32_t cp) const {
    if (cp < kLowCount) return _low[cp];
    auto it = _high.find(cp);
    if (it == _high.end()) it = _high.emplace(cp, Lookup(cp)).first;
    return it->second;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (_fallback || !_impl) return 0.0f;
    const int kern = stbtt_GetGlyphKernAdvance(&_impl->info, Glyph(left).index, Glyph(right).index);
    return static_cast<float>(kern) * _unitsToEm * size;
}

GlyphBox Font::Box(char32_t cp, float size) const {
    const GlyphBox& b = Glyph(cp).box;
    return GlyphBox{b.xMin * size, b.yMin * size, b.xMax * size, b.yMax * size};
}

bool Font::HasGlyph(char32_t cp) const {
    if (_fallback || !_impl) return false;
    // Asks the font directly, because Glyph swaps in the replacement index and would hide a
    // missing character.
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(cp)) != 0;
}

GlyphBitmap Font::Rasterize(char32_t cp, float size) const {
    GlyphBitmap bitmap;
    if (_fallback || !_impl || !(size > 0.0f)) return bitmap;
    const float scale = _unitsToEm * size;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* pixels = stbtt_GetGlyphBitmap(&_impl->info, scale, scale, Glyph(cp).index, &w, &h, &xoff, &yoff);
    if (pixels != nullptr && w > 0 && h > 0) {
        bitmap.width = w;
        bitmap.height = h;
        bitmap.offsetX = xoff;
        // stb_truetype measures y downwards from the baseline, so the sign is flipped to make a
        // top edge above the baseline positive, matching the y-up glyph boxes.
        bitmap.offsetY = -yoff;
        bitmap.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    }
    // The pixels were copied above, so the library's buffer can go; a null pointer is accepted
    // too.
    stbtt_FreeBitmap(pixels, nullptr);
    return bitmap;
}

namespace FontLibrary {
namespace {
struct State {
    std::string defaultPath = std::string(SNIPER_FONT_DIR) + "/DejaVuSans.ttf";
    std::unordered_map<std::string, std::shared_ptr<const Font>> fonts;
    std::unordered_map<std::string, std::string> resolved;  // by role
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

const std::string& DefaultFontPath() {
    return GetState().defaultPath;
}

// Affects later Get calls with an empty path. Fonts already handed out stay as they are, since the
// cache is keyed by the actual path.
void SetDefaultFontPath(std::string path) {
    GetState().defaultPath = std::move(path);
}

// The first answer for a role is kept, even when it is the fallback path. Later calls return it
// whatever candidates they pass, and the warning appears once per role.
std::string Resolve(std::string_view role, const std::vector<std::string>& candidates, const std::string& fallback) {
    State& state = GetState();
    const std::string key(role);
    if (auto it = state.resolved.find(key); it != state.resolved.end()) return it->second;
    std::string chosen;
    for (const std::string& path : candidates) {
        // A file that is there but does not read as a font counts as missing.
        if (auto found = state.fonts.find(path); found != state.fonts.end() && !found->second->IsFallback()) {
            chosen = path;
            break;
        }
        if (std::shared_ptr<const Font> font = Font::LoadFile(path)) {
            state.fonts.emplace(path, std::move(font));
            chosen = path;
            break;
        }
    }
    if (chosen.empty()) {
        std::string tried;
        for (const std::string& path : candidates) tried += (tried.empty() ? "" : ", ") + path;
        Log::Warning("Font for " + key + " not found at " + (tried.empty() ? std::string("(no paths)") : tried) +
                     "; using " + fallback);
        chosen = fallback;
    }
    state.resolved.emplace(key, chosen);
    return chosen;
}

std::shared_ptr<const Font> Get(std::string_view path) {
    State& state = GetState();
    const std::string key = path.empty() ? state.defaultPath : std::string(path);
    auto it = state.fonts.find(key);
    if (it != state.fonts.end()) return it->second;
    std::shared_ptr<const Font> font = Font::LoadFile(key);
    if (!font) {
        Log::Error("Font not found: " + key + " (text draws with the fallback font)");
        font = Font::Fallback();
    }
    // A failed path is stored with the fallback font, so later calls neither read the disk nor log
    // the error again.
    state.fonts.emplace(key, font);
    return font;
}
}  // namespace FontLibrary

}  // namespace engine
