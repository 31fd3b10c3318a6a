/*
 * Turns UTF-8 text into positioned glyphs and measures it. ParseRichText decodes the text and
 * resolves tags into one styled character each, BreakLines cuts those characters into index
 * ranges, and LayoutAtSize places every range by alignment. Best fit repeats the line breaking at
 * several sizes before the final placement. The preferred-size functions share the same parsing
 * and breaking, so their measurements agree with what is laid out at the same size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// One entry of the tag stack. It holds the complete style, not just what its tag changed, so
// popping it brings back the enclosing style.
struct Style {
    Color color;
    bool tagged = false;
    bool bold = false, italic = false;
};

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
    return -1;
}

// Accepts a hex value or a listed name, optionally in matching quotes, and writes `out` on success
// alone. The size test before unquoting keeps a lone quote character from counting as both ends.
// Names must match exactly, in lower case.
bool ParseColorValue(std::u32string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha starts at 1 and stays there for six digits: #FF8000 gives 1, 128/255 = 0.502, 0
        // and 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t k = 0; k < v.size() / 2; ++k) {
            const int hi = HexDigit(v[2 * k]), lo = HexDigit(v[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    struct Named {
        std::u32string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {U"red", Color{1, 0, 0, 1}},           {U"green", Color{0, 0.5f, 0, 1}},
        {U"lime", Color{0, 1, 0, 1}},          {U"blue", Color{0, 0, 1, 1}},
        {U"white", Color{1, 1, 1, 1}},         {U"black", Color{0, 0, 0, 1}},
        {U"yellow", Color{1, 1, 0, 1}},        {U"cyan", Color{0, 1, 1, 1}},
        {U"magenta", Color{1, 0, 1, 1}},       {U"grey", Color{0.5f, 0.5f, 0.5f, 1}},
        {U"gray", Color{0.5f, 0.5f, 0.5f, 1}}, {U"orange", Color{1, 0.647f, 0, 1}},
    };
    for (const Named& n : kNames) {
        if (n.name == v) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// Tries to read a tag starting at text[i] == '<'; on success applies it to the style stack and returns
// the tag's length, otherwise 0 (the '<' is then drawn as typed).
std::size_t TryTag(std::u32string_view text, std::size_t i, std::vector<Style>& stack) {
    const std::size_t close = text.find('>', i);
    if (close == std::u32string_view::npos) return 0;
    const std::u32string_view tag = text.substr(i + 1, close - i - 1);
    // Counts both brackets: for "<b>" at index 0, close is 2 and the length is 3.
    const std::size_t length = close - i + 1;
    const Style top = stack.back();
    if (tag == U"b" || tag == U"i") {
        Style s = top;
        (tag == U"b" ? s.bold : s.italic) = true;
        stack.push_back(s);
        return length;
    }
    if (tag.substr(0, 6) == U"color=") {
        Style s = top;
        // The colour is parsed into a copy, so a bad value leaves the stack untouched and the tag
        // is drawn as text.
        if (!ParseColorValue(tag.substr(6), s.color)) return 0;
        s.tagged = true;
        stack.push_back(s);
        return length;
    }
    if (tag == U"/b" || tag == U"/i" || tag == U"/color") {
        // The bottom entry is the base style and must stay, because the parser reads stack.back()
        // for each character. A stray closing tag is therefore drawn as typed.
        if (stack.size() <= 1) return 0;
        stack.pop_back();
        return length;
    }
    return 0;
}

// The newline or blank at which a line was broken lies outside its range, so it gets no glyph.
struct Line {
    std::size_t begin = 0, end = 0;  // [begin, end) in the styled characters
    float width = 0;                 // without trailing blanks
};

// The first character of a line takes no kerning, since its predecessor sits on another line. The
// same character can thus advance differently once a break moves lineBegin.
float CharAdvance(const Font& font, const std::vector<StyledChar>& chars, std::size_t i, std::size_t lineBegin,
                  float size) {
    float adv = font.Advance(chars[i].codePoint, size);
    if (i > lineBegin) adv += font.Kerning(chars[i - 1].codePoint, chars[i].codePoint, size);
    return adv;
}

// Trailing blanks are trimmed from the measurement, not from the line, so they do not shift
// centred or right-aligned text.
float MeasureLine(const Font& font, const std::vector<StyledChar>& chars, std::size_t begin, std::size_t end,
                  float size) {
    while (end > begin && (chars[end - 1].codePoint == ' ' || chars[end - 1].codePoint == '\t')) --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += CharAdvance(font, chars, i, begin, size);
    return w;
}

// Greedy line breaking. With 10 px characters, no kerning and a 35 px limit, "ab cd ef" reaches 40
// at 'c', goes back to the space at index 2 and emits [0,2); the following lines are [3,5) and
// [6,8). Empty text gives no lines, while text ending in a newline gives an empty last line.
std::vector<Line> BreakLines(const Font& font, const std::vector<StyledChar>& chars, float size, bool wrap,
                             float maxWidth) {
    std::vector<Line> lines;
    const std::size_t n = chars.size();
    if (n == 0) return lines;
    std::size_t lineBegin = 0, i = 0;
    std::size_t lastSpace = n;  // none
    float width = 0;
    const auto push = [&](std::size_t end) {
        lines.push_back(Line{lineBegin, end, MeasureLine(font, chars, lineBegin, end, size)});
    };
    while (i < n) {
        const char32_t c = chars[i].codePoint;
        if (c == '\n') {
            push(i);
            lineBegin = ++i;
            width = 0;
            lastSpace = n;
            continue;
        }
        const float adv = CharAdvance(font, chars, i, lineBegin, size);
        const bool blank = c == ' ' || c == '\t';
        // Requiring i > lineBegin puts at least one character on each line cut inside a word, so
        // the loop advances even at width 0. Blanks do not trigger a break and may hang past the
        // edge. The small tolerance absorbs rounding, so text measured at its own width does not
        // wrap.
        if (wrap && i > lineBegin && !blank && width + adv > maxWidth + 0.001f) {
            if (lastSpace != n && lastSpace >= lineBegin) {
                push(lastSpace);
                // Scanning restarts after the blank, so the characters of the moved word are
                // measured again from their new line start.
                lineBegin = i = lastSpace + 1;
            } else {
                // No blank to go back to: the word is cut before the character that overflowed. At
                // 35 px, "abcdef" in 10 px characters becomes "abc" and "def".
                push(i);
                lineBegin = i;
            }
            width = 0;
            lastSpace = n;
            continue;
        }
        if (blank) lastSpace = i;
        width += adv;
        ++i;
    }
    push(n);
    return lines;
}

float LineStep(const Font& font, const TextSettings& s, float size) {
    return font.LineHeight(size) * std::max(s.lineSpacing, 0.0f);
}

// Breaks the text, drops lines that do not fit, then places the remaining block by row and each
// line by column. Glyph positions are in rectangle coordinates with y up, so later lines get
// smaller y values.
TextLayoutResult LayoutAtSize(const Font& font, const std::vector<StyledChar>& chars, const TextSettings& s, float size,
                              float width, float height) {
    TextLayoutResult result;
    result.fontSize = size;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = BreakLines(font, chars, size, wrap, width);
    const float step = LineStep(font, s, size);
    // A zero step would divide by zero below, so such text is not truncated.
    if (s.verticalOverflow == VerticalWrapMode::Truncate && step > 0.0f) {
        // Counts whole lines: height 50 with step 20 keeps 2. A rectangle lower than one step
        // keeps none.
        const auto fit = static_cast<std::size_t>(std::max(0.0f, std::floor((height + 0.001f) / step)));
        if (lines.size() > fit) {
            lines.resize(fit);
            result.truncated = true;
        }
    }
    result.lineCount = static_cast<int>(lines.size());
    result.height = static_cast<float>(lines.size()) * step;

    const int anchor = static_cast<int>(s.alignment);
    // Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, giving
    // column 2 and row 1. Reordering the enum would break this.
    const int column = anchor % 3, row = anchor / 3;
    // Top edge of the block, measured from the bottom. For height 100 and a 40 px block it is 100
    // for upper, 70 for middle and 40 for lower.
    float blockTop = height;
    if (row == 1) blockTop = (height + result.height) * 0.5f;
    if (row == 2) blockTop = result.height;
    const float ascent = font.Ascent(size);
    // Extra line spacing is split evenly above and below the text. With line height 20, step 30
    // and ascent 15, the baseline lies 20 below the line's top.
    const float lineTopToBaseline = ascent + (step - font.LineHeight(size)) * 0.5f;

    std::size_t count = 0;
    for (const Line& line : lines) count += line.end - line.begin;
    result.glyphs.reserve(count);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        result.width = std::max(result.width, line.width);
        float x = 0;
        // Goes negative when the line is wider than the rectangle, so the overflow is shared by
        // both sides.
        if (column == 1) x = (width - line.width) * 0.5f;
        if (column == 2) x = width - line.width;
        const float y = blockTop - static_cast<float>(li) * step - lineTopToBaseline;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& ch = chars[i];
            // Applies the same kerning rule as CharAdvance; the two must stay in step, or aligned
            // lines would miss their edge.
            if (i > line.begin) x += font.Kerning(chars[i - 1].codePoint, ch.codePoint, size);
            TextGlyph g;
            g.codePoint = ch.codePoint;
            g.x = x;
            g.y = y;
            g.advance = font.Advance(ch.codePoint, size);
            const GlyphBox b = font.Box(ch.codePoint, size);
            g.box = GlyphBox{x + b.xMin, y + b.yMin, x + b.xMax, y + b.yMax};
            g.color = ch.color;
            g.colorTagged = ch.colorTagged;
            g.bold = ch.bold;
            g.italic = ch.italic;
            g.line = static_cast<int>(li);
            result.glyphs.push_back(g);
            x += g.advance;
        }
    }
    return result;
}

// Tests one candidate size for best fit. It compares the full, untruncated height, so a size that
// would lose lines is rejected even under Truncate.
bool Fits(const Font& font, const std::vector<StyledChar>& chars, const TextSettings& s, float size, float width,
          float height) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const std::vector<Line> lines = BreakLines(font, chars, size, wrap, width);
    const float h = static_cast<float>(lines.size()) * LineStep(font, s, size);
    if (h > height + 0.001f) return false;
    for (const Line& line : lines) {
        if (line.width > width + 0.001f) return false;
        // A wrapped line that had to break inside a word only fits when it is the whole word.
        if (wrap && line.end < chars.size() && chars[line.end].codePoint != ' ' && chars[line.end].codePoint != '\n' &&
            line.end > line.begin && chars[line.end - 1].codePoint != ' ') {
            return false;
        }
    }
    return true;
}

// NaN fails the comparison too and becomes 1.
float SafeSize(float size) {
    return size > 0.0f && std::isfinite(size) ? size : 1.0f;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, const Color& baseColor) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<Style> stack{Style{baseColor, false, false, false}};
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            // A tag is consumed without output. When nothing was used, control falls through and
            // the '<' is added as an ordinary character.
            const std::size_t used = TryTag(text, i, stack);
            if (used > 0) {
                i += used;
                continue;
            }
        }
        char32_t c = text[i];
        // Carriage returns are dropped, so "\r\n" counts as one line break.
        if (c == '\r') {
            ++i;
            continue;
        }
        const Style& s = stack.back();
        out.push_back(StyledChar{c, s.color, s.tagged, s.bold, s.italic});
        ++i;
    }
    return out;
}

std::string StripRichText(std::string_view utf8) {
    std::u32string plain;
    for (const StyledChar& c : ParseRichText(utf8, true, Color{1, 1, 1, 1})) plain.push_back(c.codePoint);
    return EncodeUtf8(plain);
}

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextSettings& settings, float width,
                            float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    const std::vector<StyledChar> chars = ParseRichText(utf8, settings.richText, settings.color);
    float size = SafeSize(settings.fontSize);
    if (settings.bestFit) {
        // Tolerates swapped or non-positive bounds: min 40 with max 10 searches size 10 alone.
        int lo = std::max(1, std::min(settings.bestFitMinSize, settings.bestFitMaxSize));
        int hi = std::max(lo, settings.bestFitMaxSize);
        int best = lo;
        // Binary search for the largest fitting size, assuming that sizes below a fitting one fit
        // as well. For 10..40 it tries 25; if that fits it tries 33, otherwise 17. When no size
        // fits, `best` keeps the lower bound.
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (Fits(font, chars, settings, static_cast<float>(mid), width, height)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    return LayoutAtSize(font, chars, settings, size, width, height);
}

// Measures at the set font size even under best fit. The 0 limit is ignored because wrapping is
// off.
float PreferredTextWidth(const Font& font, std::string_view utf8, const TextSettings& settings) {
    const std::vector<StyledChar> chars = ParseRichText(utf8, settings.richText, settings.color);
    const float size = SafeSize(settings.fontSize);
    float w = 0;
    for (const Line& line : BreakLines(font, chars, size, false, 0.0f)) w = std::max(w, line.width);
    return w;
}

float PreferredTextHeight(const Font& font, std::string_view utf8, const TextSettings& settings, float width) {
    const std::vector<StyledChar> chars = ParseRichText(utf8, settings.richText, settings.color);
    const float size = SafeSize(settings.fontSize);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const std::size_t lines = BreakLines(font, chars, size, wrap, std::max(width, 0.0f)).size();
    return static_cast<float>(lines) * LineStep(font, settings, size);
}

}  // namespace engine
