/*
 * Holds a label's text and settings and measures them lazily: setters that affect layout drop the
 * cached results through Changed, and the next query recomputes just what it needs. The font is
 * fetched on first use and kept until its path changes. Const queries fill these caches without
 * locking, so calls on one label must not overlap across threads.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Text::Text() {
    _settings.fontSize = static_cast<float>(_fontSize);
}

void Text::Changed() {
    // A negative _preferredWidth means not yet measured; resetting the key width makes the next
    // height query at a real width measure again.
    _layoutValid = false;
    _preferredWidth = -1.0f;
    _preferredHeightWidth = -1.0f;
    MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Text::SetFont(std::string path) {
    if (path == _fontPath) return;
    _fontPath = std::move(path);
    // Drops the old font here; fontData fetches the new one at the next measurement.
    _font.reset();
    Changed();
}

void Text::SetFontSize(int size) {
    if (size < 1 || size > 1000) {
        Log::Error("Text on '" + gameObject().name + "': font size " + std::to_string(size) +
                   " is out of range 1..1000; clamped");
        size = std::clamp(size, 1, 1000);
    }
    // Compared after clamping: asking for 1200 when the size is already 1000 logs the error but
    // keeps the caches.
    if (size == _fontSize) return;
    // Both copies of the size must change together, because measuring and layout receive only
    // _settings.
    _fontSize = size;
    _settings.fontSize = static_cast<float>(size);
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    _settings.alignment = alignment;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _settings.horizontalOverflow = mode;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _settings.verticalOverflow = mode;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    if (!std::isfinite(spacing) || spacing < 0.0f) {
        Log::Error("Text on '" + gameObject().name + "': line spacing must be a number >= 0; ignored");
        return;
    }
    _settings.lineSpacing = spacing;
    Changed();
}
void Text::SetSupportRichText(bool value) {
    _settings.richText = value;
    Changed();
}
void Text::SetResizeTextForBestFit(bool value) {
    _settings.bestFit = value;
    Changed();
}
void Text::SetResizeTextMinMax(int minSize, int maxSize) {
    if (minSize < 1 || maxSize < minSize) {
        Log::Error("Text on '" + gameObject().name + "': best-fit sizes need 1 <= min <= max; ignored");
        return;
    }
    _settings.bestFitMinSize = minSize;
    _settings.bestFitMaxSize = maxSize;
    Changed();
}

void Text::SetEffect(TextEffect effect) {
    if (!std::isfinite(effect.distance) || effect.distance < 0.0f) {
        Log::Error("Text on '" + gameObject().name + "': effect distance must be a number >= 0; ignored");
        return;
    }
    if (effect == _effect) return;
    _effect = effect;
    // The effect is not passed to layout, so the cached glyph positions stay valid and only
    // drawing is refreshed.
    MarkVisualDirty();
}

const Font& Text::fontData() const {
    if (!_font) _font = FontLibrary::Get(_fontPath);
    return *_font;
}

TextSettings Text::Settings() const {
    TextSettings s = _settings;
    s.color = color();
    return s;
}

float Text::preferredWidth() const {
    if (_preferredWidth < 0.0f) _preferredWidth = PreferredTextWidth(fontData(), _text, Settings());
    return _preferredWidth;
}

float Text::PreferredHeightFor(float width) const {
    // Keeps one width only: asking for 200, 300, then 200 again measures three times.
    if (width != _preferredHeightWidth) {
        _preferredHeight = PreferredTextHeight(fontData(), _text, Settings(), width);
        _preferredHeightWidth = width;
    }
    return _preferredHeight;
}

float Text::preferredHeight() const {
    const RectTransform* rect = rectTransform();
    return PreferredHeightFor(rect ? rect->rect().width : 0.0f);
}

const TextLayoutResult& Text::LayoutFor(float width, float height) const {
    // Sizes are compared exactly, and one result is kept. The returned reference points at that
    // cache, so a later call with another size, say 200x60 after 200x40, overwrites what the
    // caller holds.
    if (!_layoutValid || width != _layoutWidth || height != _layoutHeight) {
        TextSettings s = Settings();
        s.color = Color::White();  // colours are applied when drawn, so a colour change keeps the cache
        _layout = LayoutText(fontData(), _text, s, width, height);
        _layoutWidth = width;
        _layoutHeight = height;
        _layoutValid = true;
    }
    return _layout;
}

const TextLayoutResult& Text::layout() const {
    // Without a RectTransform the text is laid out in a default Rect.
    const RectTransform* rect = rectTransform();
    const Rect r = rect ? rect->rect() : Rect{};
    return LayoutFor(r.width, r.height);
}

}  // namespace engine
