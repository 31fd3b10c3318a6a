/*
 * Build empties the three arrays and walks the commands in list order, sending quads through
 * AddImage and labels through AddText. Both end in AddQuad, the one place that appends, so the
 * arrays stay in step: four vertices and six indices per quad, with each batch's index run
 * starting where the previous one ends. Draw order is simply append order, so whatever must lie on
 * top has to be added later. The arrays hold the result of the last Build until the next one
 * clears them.
 */
#include "app/desktop/UiBatcher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

namespace {

using engine::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kUnitLocals[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// The pivot x of -10 is the mark for "no radial fill"; real pivots lie in 0..1, so a test against
// -1 tells them apart.
constexpr float kNoFill[4] = {-10.0f, 0.0f, 0.0f, 0.0f};

// Expects corners in AddQuad's order. Besides straight edges it demands positive width and height,
// so a mirrored or empty quad fails, and AddImage can divide by both sizes once this holds.
bool AxisAligned(const Vector2 c[4]) {
    return std::abs(c[0].x - c[1].x) < 0.01f && std::abs(c[1].y - c[2].y) < 0.01f && c[2].x > c[0].x && c[1].y > c[0].y;
}

}  // namespace

// Each method picks a pivot, the angle of the middle of its opening and the full span; the start
// and signed sweep then follow from those for either direction. Angles run counter-clockwise from
// the right. Example: Radial90 at origin 0, clockwise, amount 0.5 has middle pi/4 and span pi/2,
// so it starts at pi/2 (straight up) and sweeps -pi/4.
void UiBatcher::RadialFill(const engine::UiDrawQuad& quad, float out[4]) {
    std::copy(kNoFill, kNoFill + 4, out);
    if (quad.type != engine::ImageType::Filled) return;
    const int origin = std::clamp(quad.fillOrigin, 0, 3);
    float pivotX = 0.5f, pivotY = 0.5f, middle = 0.0f, span = 0.0f;
    switch (quad.fillMethod) {
        case engine::FillMethod::Horizontal:
        case engine::FillMethod::Vertical:
            return;  // already cut into the rectangle
        case engine::FillMethod::Radial90: {
            // Bottom-left, top-left, top-right, bottom-right corners; the fill opens across the quarter.
            static constexpr float kPivots[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kMiddles[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            pivotX = kPivots[origin][0];
            pivotY = kPivots[origin][1];
            middle = kMiddles[origin];
            span = kPi / 2;
            break;
        }
        case engine::FillMethod::Radial180: {
            // Bottom, left, top, right edges; the fill opens across the half.
            static constexpr float kPivots[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kMiddles[4] = {kPi / 2, 0, -kPi / 2, kPi};
            pivotX = kPivots[origin][0];
            pivotY = kPivots[origin][1];
            middle = kMiddles[origin];
            span = kPi;
            break;
        }
        case engine::FillMethod::Radial360: {
            // Starts at the bottom, right, top or left of the centre.
            static constexpr float kStarts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            span = 2 * kPi;
            // Half a turn is added or taken away here because the start computed below moves by
            // the same half span the other way, landing exactly on kStarts.
            middle = kStarts[origin] + (quad.fillClockwise ? -kPi : kPi);
            break;
        }
    }
    // A clockwise fill starts on the counter-clockwise side of the middle and sweeps through it.
    const float start = quad.fillClockwise ? middle + span / 2 : middle - span / 2;
    // The finite test comes first because clamp would let NaN through; an infinite amount also
    // counts as empty, not full.
    const float amount = std::isfinite(quad.fillAmount) ? std::clamp(quad.fillAmount, 0.0f, 1.0f) : 0.0f;
    out[0] = pivotX;
    out[1] = pivotY;
    out[2] = start;
    out[3] = (quad.fillClockwise ? -1.0f : 1.0f) * std::max(span * amount, 1e-6f);
    // An empty fill keeps a tiny sweep instead of zero, so its sign still tells the direction.
    if (amount <= 0.0f) out[3] = quad.fillClockwise ? -1e-9f : 1e-9f;
}

void UiBatcher::AddQuad(const Vector2 corners[4], const float uvs[4][2], const float locals[4][2],
                        const engine::Color& color, const engine::UiClip& clip, const float fill[4], float mode,
                        const UiTexture& texture) {
    // Plain quads join whatever batch is open; textured ones open a new batch when the texture changes.
    if (_batches.empty() ||
        (texture.kind != UiTexture::Kind::None && _batches.back().texture.kind != UiTexture::Kind::None &&
         !(_batches.back().texture == texture))) {
        // Example: plain, sprite A, plain, sprite B gives two batches. The first opens without a
        // texture, takes on A and also holds the second plain quad (indices 0 to 17); B opens the
        // second at index 18.
        _batches.push_back({texture, static_cast<std::uint32_t>(_indices.size()), 0});
    } else if (_batches.back().texture.kind == UiTexture::Kind::None) {
        // The open batch has held only plain quads so far, and those do not sample, so it can
        // adopt this quad's texture without changing them.
        _batches.back().texture = texture;
    }
    // Taken before the four vertices are pushed, since the indices count from here.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // With clipping off, a rectangle far larger than any screen stands in, so every vertex carries
    // a valid one.
    float clipRect[4] = {-1e9f, -1e9f, 1e9f, 1e9f};
    if (clip.enabled) {
        clipRect[0] = clip.rect.xMin();
        clipRect[1] = clip.rect.yMin();
        clipRect[2] = clip.rect.xMax();
        clipRect[3] = clip.rect.yMax();
    }
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.position[0] = corners[i].x;
        v.position[1] = corners[i].y;
        v.uv[0] = uvs[i][0];
        v.uv[1] = uvs[i][1];
        v.local[0] = locals[i][0];
        v.local[1] = locals[i][1];
        v.color[0] = color.r;
        v.color[1] = color.g;
        v.color[2] = color.b;
        v.color[3] = color.a;
        std::copy(clipRect, clipRect + 4, v.clip);
        std::copy(fill, fill + 4, v.fill);
        v.mode = mode;
        _vertices.push_back(v);
    }
    // Two triangles sharing the bottom-left to top-right diagonal; with base 8 they are 8, 9, 10
    // and 8, 10, 11.
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    _batches.back().indexCount += 6;
}

void UiBatcher::AddImage(const engine::UiDrawQuad& quad, const UiSpriteRef& sprite) {
    // A sprite without a texture or flagged missing is drawn as a plain quad in its own colour,
    // and the empty UiTexture lets it join the open batch.
    const bool textured = sprite.texture.kind != UiTexture::Kind::None && !quad.spriteMissing;
    const UiTexture texture = textured ? sprite.texture : UiTexture{};
    const float mode = textured ? 1.0f : 0.0f;
    float fill[4];
    RadialFill(quad, fill);
    const engine::Rect& uv = quad.uv;

    // The cuts run along screen x and y between corners 0 and 2, so only an upright quad can be
    // sliced; a turned one falls through to a single stretched quad.
    if (textured && quad.type == engine::ImageType::Sliced && sprite.border > 0.0f && AxisAligned(quad.corners) &&
        fill[0] < -1.0f) {
        // Nine quads: corners keep their texel size, edges and middle stretch. Borders shrink to fit small quads.
        const float x0 = quad.corners[0].x, y0 = quad.corners[0].y, x3 = quad.corners[2].x, y3 = quad.corners[2].y;
        // A border of 16 on a quad 20 px wide shrinks to 10, giving xs of 0, 10, 10, 20 from its
        // left edge. The middle column is then empty and is skipped in the loop.
        const float b = std::min({sprite.border, (x3 - x0) / 2, (y3 - y0) / 2});
        const float xs[4] = {x0, x0 + b, x3 - b, x3}, ys[4] = {y0, y0 + b, y3 - b, y3};
        // The texture cut keeps the full border even when the screen border shrank, so a small
        // quad squeezes its whole corners rather than cropping them. A border of 16 in a 64 texel
        // sprite with a uv width of 1 cuts at 0.25 and 0.75.
        const float bu = sprite.width > 0 ? sprite.border / sprite.width * uv.width : 0.0f;
        const float bv = sprite.height > 0 ? sprite.border / sprite.height * uv.height : 0.0f;
        const float us[4] = {uv.x, uv.x + bu, uv.x + uv.width - bu, uv.x + uv.width};
        const float vs[4] = {uv.y, uv.y + bv, uv.y + uv.height - bv, uv.y + uv.height};
        const float w = x3 - x0, h = y3 - y0;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
                const Vector2 c[4] = {
                    {xs[col], ys[row]}, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row + 1]}, {xs[col + 1], ys[row]}};
                const float t[4][2] = {
                    {us[col], vs[row]}, {us[col], vs[row + 1]}, {us[col + 1], vs[row + 1]}, {us[col + 1], vs[row]}};
                float l[4][2];
                // Local coordinates are measured over the whole image, not the single piece, so
                // the nine quads together still span 0..1.
                for (int i = 0; i < 4; ++i) {
                    l[i][0] = (c[i].x - x0) / w;
                    l[i][1] = (c[i].y - y0) / h;
                }
                AddQuad(c, t, l, quad.color, quad.clip, fill, mode, texture);
            }
        }
        return;
    }
    const float t[4][2] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    AddQuad(quad.corners, t, kUnitLocals, quad.color, quad.clip, fill, mode, texture);
}

void UiBatcher::AddText(const engine::UiDrawText& text, const GlyphLookup& glyphs) {
    const float angle = std::isfinite(text.rotation) ? text.rotation * kPi / 180.0f : 0.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Turns an offset by the label's angle about the glyph's pen position; the pen itself is not
    // moved.
    auto place = [&](Vector2 pen, float dx, float dy) {
        return Vector2{pen.x + dx * cs - dy * sn, pen.y + dx * sn + dy * cs};
    };
    // The effect's copies of every glyph go down first, so no outline covers a neighbouring letter.
    std::vector<Vector2> offsets;
    const float d = text.effect.distance;
    if (text.effect.kind == engine::TextEffectKind::Outline && d > 0.0f && text.effect.color.a > 0.0f) {
        // Scales the diagonal copies so that all eight lie at distance d from the letter: for d =
        // 2 they sit at 1.414 on each axis.
        const float k = d * 0.7071f;
        offsets = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    } else if (text.effect.kind == engine::TextEffectKind::Shadow && d > 0.0f && text.effect.color.a > 0.0f) {
        // One copy to the right and down, as y grows upwards.
        offsets = {{d, -d}};
    }
    auto emit = [&](const engine::UiDrawGlyph& g, Vector2 offset, const engine::Color& color) {
        if (text.fontMissing) {
            // The fallback font draws every glyph as a faint box.
            const Vector2 c[4] = {{g.box.xMin + offset.x, g.box.yMin + offset.y},
                                  {g.box.xMin + offset.x, g.box.yMax + offset.y},
                                  {g.box.xMax + offset.x, g.box.yMax + offset.y},
                                  {g.box.xMax + offset.x, g.box.yMin + offset.y}};
            const float t[4][2] = {};
            engine::Color faint = color;
            faint.a *= 0.6f;
            AddQuad(c, t, kUnitLocals, faint, text.clip, kNoFill, 0.0f, UiTexture{});
            return;
        }
        const AtlasGlyph& glyph = glyphs(text.fontPath, text.fontSize, g.codePoint);
        if (glyph.page < 0) return;
        const float s = glyph.scale;
        // The effect's offset is added before `place` turns the corners, so an outline or shadow
        // turns with its label. offsetY is the height of the top edge above the pen: with offsetY
        // 10, height 14 and scale 0.5 the glyph reaches from 5 down to -2.
        const float left = glyph.offsetX * s + offset.x, top = glyph.offsetY * s + offset.y;
        const float right = left + glyph.width * s, bottom = top - glyph.height * s;
        const Vector2 c[4] = {place(g.pen, left, bottom), place(g.pen, left, top), place(g.pen, right, top),
                              place(g.pen, right, bottom)};
        // Atlas rows run top to bottom: the glyph's top edge is the region's first row.
        const engine::Rect& r = glyph.uv;
        const float t[4][2] = {
            {r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}};
        AddQuad(c, t, kUnitLocals, color, text.clip, kNoFill, 2.0f,
                UiTexture{UiTexture::Kind::GlyphPage, nullptr, glyph.page});
    };
    for (const Vector2& offset : offsets) {
        for (const engine::UiDrawGlyph& g : text.glyphs) {
            engine::Color color = text.effect.color;
            // The effect fades along with its letter; the clamp keeps a glyph alpha above 1 from
            // making it stronger than the effect's own colour.
            color.a *= std::clamp(g.color.a, 0.0f, 1.0f);
            emit(g, offset, color);
        }
    }
    for (const engine::UiDrawGlyph& g : text.glyphs) emit(g, {0.0f, 0.0f}, g.color);
}

void UiBatcher::Build(const engine::UiDrawList& list, const SpriteLookup& sprites, const GlyphLookup& glyphs) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    for (const engine::UiDrawCommand& command : list.commands) {
        if (command.kind == engine::UiDrawCommand::Kind::Quad) {
            // A command whose index lies outside its array is skipped, and the rest of the list is
            // still drawn.
            if (command.index >= list.quads.size()) continue;
            const engine::UiDrawQuad& quad = list.quads[command.index];
            // With no sprite name or no lookup, the default reference has kind None and the quad
            // is drawn plain.
            AddImage(quad, quad.sprite.empty() || !sprites ? UiSpriteRef{} : sprites(quad.sprite));
        } else {
            // Without a glyph lookup all labels are left out, including those that would only show
            // fallback boxes.
            if (command.index >= list.texts.size() || !glyphs) continue;
            AddText(list.texts[command.index], glyphs);
        }
    }
}

}  // namespace desktop
