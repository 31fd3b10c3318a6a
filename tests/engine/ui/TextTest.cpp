// Text measurement with the real font, UTF-8 decoding of bad bytes, rich-text tags, wrapping, and the
// fallbacks for a missing font.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine::test {
namespace {

const Font& DejaVu() {
    return *FontLibrary::Get();
}

TEST(TextMeasureTest, DejaVuMetricsAreSane) {
    const Font& font = DejaVu();
    ASSERT_FALSE(font.IsFallback()) << "DejaVu Sans must be installed at " << FontLibrary::DefaultFontPath();
    // Line height of DejaVu Sans is about 1.16 em; ascent above the baseline, descent below.
    EXPECT_NEAR(font.LineHeight(100), 116.4f, 1.0f);
    EXPECT_GT(font.Ascent(20), 0.0f);
    EXPECT_LT(font.Descent(20), 0.0f);

    TextSettings s;
    s.fontSize = 20;
    const float narrow = PreferredTextWidth(font, "iiii", s);
    const float wide = PreferredTextWidth(font, "WWWW", s);
    EXPECT_GT(wide, 2.0f * narrow);
    s.fontSize = 40;
    EXPECT_NEAR(PreferredTextWidth(font, "WWWW", s), 2.0f * wide, 0.01f * wide) << "widths scale with size";
    // Without kerning pairs, a word is as wide as its letters' advances.
    EXPECT_NEAR(PreferredTextWidth(font, "ab", s), font.Advance('a', 40) + font.Advance('b', 40), 0.5f);
    // The longest line decides the preferred width; every line adds a line height.
    s.fontSize = 20;
    EXPECT_NEAR(PreferredTextWidth(font, "WWWW\nii", s), wide, 0.01f);
    EXPECT_NEAR(PreferredTextHeight(font, "a\nb\nc", s, 1000), 3 * font.LineHeight(20), 0.01f);
    EXPECT_EQ(PreferredTextHeight(font, "", s, 1000), 0.0f);
}

TEST(TextMeasureTest, InvalidUtf8DecodesToReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = kReplacementCharacter;
    const Case cases[] = {
        {"plain and accented", "h\xC3\xA9!", U"h\u00E9!"},
        {"emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"bad continuation", "\xC3\x28", std::u32string{R, '('}},
        {"truncated at the end", "ab\xE2\x82", std::u32string{'a', 'b', R}},
        {"stray continuation", "\x80x", std::u32string{R, 'x'}},
        {"overlong slash", "\xC0\xAF", std::u32string{R, R}},
        {"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
        {"invalid lead byte", "\xFF", std::u32string{R}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.expected.find(R) == std::u32string::npos) << c.name;
        EXPECT_TRUE(IsValidUtf8(EncodeUtf8(DecodeUtf8(c.bytes)))) << c.name;
    }

    // Laid out, every bad byte is a drawable replacement glyph.
    TextSettings s;
    const TextLayoutResult r = LayoutText(DejaVu(), "ok\xFF\xC3", s, 500, 100);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[2].codePoint, R);
    EXPECT_EQ(r.glyphs[3].codePoint, R);
    EXPECT_TRUE(DejaVu().HasGlyph(R));
    EXPECT_GT(r.glyphs[2].box.xMax, r.glyphs[2].box.xMin);
}

TEST(TextMeasureTest, RichTextColoursRunsAndKeepsBadTagsAsTyped) {
    const Color base = Color::White();
    const std::vector<StyledChar> chars = ParseRichText("<color=#FF000080>ab</color>c<b>d</b>", true, base);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].color, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_TRUE(chars[1].colorTagged);
    EXPECT_FALSE(chars[2].colorTagged);
    EXPECT_EQ(chars[2].color, base);
    EXPECT_TRUE(chars[3].bold);

    EXPECT_EQ(StripRichText("<color=red>x</color> <color=#GG0000>y"), "x <color=#GG0000>y");
    EXPECT_EQ(StripRichText("1 < 2 and </color> alone"), "1 < 2 and </color> alone");
    EXPECT_EQ(ParseRichText("<b>x", false, base).size(), 4u) << "tags are plain text without rich text";
}

TEST(TextMeasureTest, WrapsAtSpacesAlignsAndTruncates) {
    const Font& font = DejaVu();
    TextSettings s;
    s.fontSize = 20;
    const float word = PreferredTextWidth(font, "alpha", s);
    const float space = font.Advance(' ', 20);
    const float width = 2 * word + space + 1;  // room for two words per line
    const TextLayoutResult r = LayoutText(font, "alpha alpha alpha", s, width, 1000);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.glyphs.back().line, 1);
    EXPECT_NEAR(r.glyphs[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(r.glyphs[0].y, 1000 - font.Ascent(20), 0.01f) << "first baseline one ascent below the top";

    s.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult centred = LayoutText(font, "alpha", s, 300, 100);
    EXPECT_NEAR(centred.glyphs[0].x, (300 - word) / 2, 0.01f);

    s.alignment = TextAnchor::UpperLeft;
    const TextLayoutResult cut = LayoutText(font, "a\nb\nc", s, 300, font.LineHeight(20) * 2.5f);
    EXPECT_EQ(cut.lineCount, 2);
    EXPECT_TRUE(cut.truncated);

    // A single word longer than the line breaks inside the word rather than overflowing.
    const TextLayoutResult broken = LayoutText(font, "alphaalphaalpha", s, word + 1, 1000);
    EXPECT_EQ(broken.lineCount, 3);
    EXPECT_LE(broken.width, word + 1);

    // Best fit picks the largest whole size that fits.
    s.bestFit = true;
    s.bestFitMinSize = 8;
    s.bestFitMaxSize = 60;
    // One line of the two words just fits at 20 px; 21 px would need a second line, which is too tall.
    const TextLayoutResult fit = LayoutText(font, "alpha alpha", s, width, font.LineHeight(20) * 1.2f);
    EXPECT_EQ(fit.fontSize, 20.0f);
    EXPECT_EQ(fit.lineCount, 1);
}

TEST_F(UiTest, MissingFontLogsOnceAndLaysOutWithTheFallback) {
    LogCapture log;
    RectTransform& a = Box("A", *root, {400, 100});
    Text& first = a.gameObject().AddComponent<Text>();
    first.SetFont("/nonexistent/fonts/Missing.ttf");
    first.SetText("Hello");
    RectTransform& b = Box("B", *root, {400, 100});
    Text& second = b.gameObject().AddComponent<Text>();
    second.SetFont("/nonexistent/fonts/Missing.ttf");
    second.SetText("World");

    const UiDrawList& list = ui.BuildDrawList();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing.ttf"));
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_TRUE(list.texts[0].fontMissing);
    EXPECT_EQ(list.texts[0].glyphs.size(), 5u) << "fallback glyphs still drawn as boxes";
    EXPECT_GT(first.preferredWidth(), 0.0f);
}

// A face looked up by role takes the first of its paths that reads as a font; with none, the fallback path and
// one warning naming the role and the paths tried.
TEST(FontResolveTest, FirstReadableCandidateElseTheFallbackWithAWarning) {
    LogCapture log;
    const std::string dejavu = FontLibrary::DefaultFontPath();
    const std::string notAFont = std::string(SNIPER_FONT_DIR);  // a folder: there, but no font
    EXPECT_EQ(FontLibrary::Resolve("test headings", {"/nonexistent/Missing.otf", notAFont, dejavu}, "/fallback.ttf"),
              dejavu);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    const std::string chosen =
        FontLibrary::Resolve("test body", {"/nonexistent/Missing.otf", "/nonexistent/Other.ttf"}, dejavu);
    EXPECT_EQ(chosen, dejavu);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Font for test body not found at /nonexistent/Missing.otf, "
                             "/nonexistent/Other.ttf; using " +
                                 dejavu));
    FontLibrary::Resolve("test body", {"/nonexistent/Missing.otf"}, dejavu);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "once per role";
    EXPECT_FALSE(FontLibrary::Get(chosen)->IsFallback());
}

}  // namespace
}  // namespace engine::test
