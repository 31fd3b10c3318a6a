#pragma once
// Lays a label's text out in its rectangle: UTF-8 decoding (ill-formed bytes draw U+FFFD), simple
// rich-text tags, line wrapping at spaces (or inside a word longer than the line), alignment,
// vertical truncation and best fit. Pure functions over a Font; the Text component caches the result
// and recomputes it only when its text, settings or rectangle change.
//
// Rich text understands <color=#RRGGBB>, <color=#RRGGBBAA>, a few colour names (<color=red>),
// </color>, <b>…</b> and <i>…</i>; tags nest. Anything that is not a well-formed tag is drawn as
// typed, and an unclosed tag simply runs to the end of the text.
//
// Coordinates are the rectangle's own: origin at its bottom-left corner, y up, pixels of the canvas.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14.0f;  // pixels per em, > 0
    Color color = Color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool richText = true;
    bool bestFit = false;  // pick the largest whole size in [minSize, maxSize] that fits the rectangle
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

// One character placed in the rectangle. Blanks are kept (for carets); their box is empty.
struct TextGlyph {
    char32_t codePoint = 0;
    float x = 0, y = 0;  // pen position: left edge of the advance, on the baseline
    float advance = 0;
    GlyphBox box;  // outline box in rectangle coordinates
    Color color;
    bool colorTagged = false;  // the colour comes from a <color> tag (else it is the label's colour)
    bool bold = false, italic = false;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    int lineCount = 0;       // lines drawn (after truncation)
    float fontSize = 0;      // size used (differs from the setting under best fit)
    float width = 0;         // widest drawn line
    float height = 0;        // drawn lines × line height
    bool truncated = false;  // lines were dropped by vertical truncation
};

// One character of the text after tag parsing.
struct StyledChar {
    char32_t codePoint = 0;
    Color color;
    bool colorTagged = false;
    bool bold = false, italic = false;
};

// Decodes the text and applies rich-text tags (when `richText`); `baseColor` colours untagged text.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText, const Color& baseColor);

// The text without its tags, as UTF-8 (ill-formed bytes become U+FFFD).
std::string StripRichText(std::string_view utf8);

// Full layout in a rectangle of the given size (pixels; a negative size counts as 0).
TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextSettings& settings, float width,
                            float height);

// Width of the widest line when nothing wraps, at the settings' font size.
float PreferredTextWidth(const Font& font, std::string_view utf8, const TextSettings& settings);
// Height of all lines when wrapped at `width` (or not wrapped under horizontal overflow).
float PreferredTextHeight(const Font& font, std::string_view utf8, const TextSettings& settings, float width);

}  // namespace engine
