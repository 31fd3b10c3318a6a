#pragma once
// The draw list: what the UI looks like this frame, as flat data for the desktop renderer (and for
// tests that check what would be drawn). Built by UiSystem::BuildDrawList from the laid-out tree, in
// draw order (canvases by sorting order, then hierarchy order: later entries on top). Everything is in
// screen pixels, origin bottom left.
//
// Quads carry an image's rectangle with its fill (the horizontal and vertical fills are already cut
// into the rectangle and its texture coordinates; radial fills carry their parameters for the renderer
// to cut), its tint with every canvas-group alpha applied, its sprite and its clip rectangle. Text runs
// carry every glyph's pen position and box, already placed on screen.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UiClip {
    bool enabled = false;
    Rect rect;  // screen px; draw only inside
};

struct UiDrawQuad {
    // Corners in screen px: bottom-left, top-left, top-right, bottom-right (after rotation and scale).
    Vector2 corners[4];
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture coordinates of the sprite covered by the corners
    Color color = Color::White();     // tint × canvas-group alphas
    std::string sprite;               // empty: a plain coloured quad
    bool spriteMissing = false;       // the sprite name is unknown: drawn as the fallback
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, radial fills only (linear fills are already cut)
    int fillOrigin = 0;
    bool fillClockwise = true;
    UiClip clip;
    std::uint64_t objectId = 0;  // instance id of the GameObject, for debugging and tests
};

struct UiDrawGlyph {
    char32_t codePoint = 0;
    Vector2 pen;   // screen px, on the baseline
    GlyphBox box;  // screen px (axis-aligned before rotation of the label)
    Color color;
};

// A dark edge that keeps a label readable over bright ground (snow, sand): an outline all round or a drop
// shadow down and to the right, `distance` away from the glyphs (canvas px on the label, screen px in the
// draw list).
enum class TextEffectKind : std::uint8_t { None, Outline, Shadow };
struct TextEffect {
    TextEffectKind kind = TextEffectKind::None;
    Color color{0.0f, 0.0f, 0.0f, 0.85f};
    float distance = 2.0f;
    bool operator==(const TextEffect&) const = default;
};

struct UiDrawText {
    std::string fontPath;      // the font file the glyphs were measured with
    bool fontMissing = false;  // drawn with the fallback (boxes)
    float fontSize = 0.0f;     // screen px per em (canvas size × scale)
    float rotation = 0.0f;     // degrees, counter-clockwise, of the label
    std::vector<UiDrawGlyph> glyphs;
    TextEffect effect;  // drawn under the glyphs, faded with each glyph's own alpha
    UiClip clip;
    std::uint64_t objectId = 0;
};

struct UiDrawCommand {
    enum class Kind : std::uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    std::uint32_t index = 0;  // into quads or texts
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;  // in draw order
    std::vector<UiDrawQuad> quads;
    std::vector<UiDrawText> texts;
    void Clear() {
        commands.clear();
        quads.clear();
        texts.clear();
    }
};

}  // namespace engine
