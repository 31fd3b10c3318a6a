#pragma once
// Text: a label. Lays its UTF-8 text out in its rectangle with the font's real metrics (see
// TextLayout.h for wrapping, alignment, truncation, best fit and the rich-text colour tags) and caches
// the result until the text, a setting or the rectangle changes. Its preferred width (one line per
// explicit line break) and preferred height (wrapped at the current width) feed layout groups and
// content-size fitters. The font defaults to DejaVu Sans; an unreadable font logs once and lays out with
// the fallback metrics.

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    // Font file path; empty for the default font.
    const std::string& font() const { return _fontPath; }
    void SetFont(std::string path);
    int fontSize() const { return _fontSize; }
    // Canvas px per em, 1..1000 (others are clamped with a logged error).
    void SetFontSize(int size);
    TextAnchor alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return _settings.richText; }
    void SetSupportRichText(bool value);
    bool resizeTextForBestFit() const { return _settings.bestFit; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return _settings.bestFitMinSize; }
    int resizeTextMaxSize() const { return _settings.bestFitMaxSize; }
    void SetResizeTextMinMax(int minSize, int maxSize);

    // The outline or shadow drawn under the glyphs (none by default). A distance that is negative or not
    // finite is refused with a logged error.
    const TextEffect& effect() const { return _effect; }
    void SetEffect(TextEffect effect);

    // Width of the longest line without wrapping, canvas px.
    float preferredWidth() const;
    // Height of all lines wrapped at the current width, canvas px.
    float preferredHeight() const;
    // The layout of the text in the current rectangle (layout brought up to date first).
    const TextLayoutResult& layout() const;
    // The font in use (the fallback when the file could not be read).
    const Font& fontData() const;

    // The layout / preferred height for a rectangle of the given size (cached; canvas px).
    const TextLayoutResult& LayoutFor(float width, float height) const;
    float PreferredHeightFor(float width) const;

private:
    TextSettings Settings() const;
    void Changed();

    std::string _text;
    std::string _fontPath;
    int _fontSize = 14;
    TextSettings _settings;
    TextEffect _effect;
    mutable std::shared_ptr<const Font> _font;
    // Caches, keyed by the rectangle size they were made for.
    mutable TextLayoutResult _layout;
    mutable float _layoutWidth = -1.0f, _layoutHeight = -1.0f;
    mutable bool _layoutValid = false;
    mutable float _preferredWidth = -1.0f;
    mutable float _preferredHeightWidth = -1.0f, _preferredHeight = 0.0f;
};

}  // namespace engine
