#pragma once
// UiBatcher: turns the UI's draw list into vertex and index arrays and a short list of batches, in draw
// order, for the UI renderer. Consecutive quads share a batch as long as they need the same texture (plain
// coloured quads and glyph boxes fit in any batch, since the shader knows per vertex whether to sample), so
// a screen of panels and labels costs a handful of draws. Clipping rectangles travel with the vertices and
// are applied per pixel, so a mask never splits a batch either.
//
// Per vertex the shader also gets the quad's own 0..1 coordinates and, for radial fills, the pivot, start
// angle and sweep that cut the quad; sliced images with a known border become nine quads. Glyphs are placed
// from their pen positions and the atlas bitmaps' offsets, turned with their label. CPU only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace desktop {

// Which texture a batch binds.
struct UiTexture {
    enum class Kind : std::uint8_t { None, Sprite, GlyphPage };
    Kind kind = Kind::None;
    const void* sprite = nullptr;  // the renderer's texture object for Sprite
    int page = -1;                 // atlas page for GlyphPage
    bool operator==(const UiTexture&) const = default;
};

// What the batcher needs to know of a sprite's texture.
struct UiSpriteRef {
    UiTexture texture;                  // kind None: draw the quad plain
    float border = 0.0f;                // nine-slice border in texels (0: none)
    float width = 0.0f, height = 0.0f;  // texels of the whole texture
};

struct UiVertex {
    float position[2];  // screen px, origin bottom left
    float uv[2];
    float local[2];  // 0..1 across the quad
    float color[4];
    float clip[4];  // xMin, yMin, xMax, yMax in screen px
    float fill[4];  // radial fill: pivot x, y (local), start angle (rad), signed sweep (rad; < 0 clockwise)
    float mode;     // 0 plain, 1 colour texture, 2 coverage texture (glyphs)
};

struct UiBatch {
    UiTexture texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiBatcher {
public:
    using SpriteLookup = std::function<UiSpriteRef(std::string_view sprite)>;
    using GlyphLookup = std::function<const AtlasGlyph&(const std::string& fontPath, float size, char32_t codePoint)>;

    void Build(const engine::UiDrawList& list, const SpriteLookup& sprites, const GlyphLookup& glyphs);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<UiBatch>& batches() const { return _batches; }

    // The radial fill parameters of a quad (pivot, start angle, signed sweep); pivot x < -1 for none.
    static void RadialFill(const engine::UiDrawQuad& quad, float out[4]);

private:
    // Corners and their texture and local coordinates in the order bottom-left, top-left, top-right,
    // bottom-right.
    void AddQuad(const engine::Vector2 corners[4], const float uvs[4][2], const float locals[4][2],
                 const engine::Color& color, const engine::UiClip& clip, const float fill[4], float mode,
                 const UiTexture& texture);
    void AddImage(const engine::UiDrawQuad& quad, const UiSpriteRef& sprite);
    void AddText(const engine::UiDrawText& text, const GlyphLookup& glyphs);

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiBatch> _batches;
};

}  // namespace desktop
