/*
 * Turns a UI draw list into OpenGL draw calls with one shader program and one refilled pair of
 * vertex and index buffers. Render batches the list, resolving sprite names and glyphs through
 * callbacks, and Draw then uploads changed glyph pages, refills the buffers and issues one indexed
 * call per batch. The upload has to follow the batching, because the glyph lookups made there go
 * through the same atlas. Clip, fill and texture mode travel with the vertices, so they need no
 * change of GL state.
 */
#include "app/desktop/UiRenderer.h"

#include <cstddef>

#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

namespace {

// Positions are pixels from the bottom left, as in gl_FragCoord: on a 1920 px wide screen x = 960
// gives 960 / 1920 * 2 - 1 = 0, the middle. Flat outputs reach the fragments unblended, taken from
// one vertex of the triangle.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aFill;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vClip;
flat out vec4 vFill;
flat out float vMode;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vClip = aClip;
    vFill = aFill;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vFill holds a centre (xy), a start angle (z) and a signed sweep (w); an x of -1 or less turns
// the fill off. With centre (0.5, 0.5), start 1.5708 and sweep -1.5708, the point (1, 0.5) has
// angle 0, which becomes 1.5708 and stays, while (0, 0.5) becomes 4.7124 and is discarded. The
// centre itself is skipped, as atan has no angle there. Mode 2 reads the red channel as coverage,
// 1 multiplies by the whole texel, 0 uses the plain colour.
const char* const kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vClip;
flat in vec4 vFill;
flat in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    if (vFill.x > -1.0) {
        vec2 v = vLocal - vFill.xy;
        if (dot(v, v) > 1e-8) {
            float a = atan(v.y, v.x) - vFill.z;
            if (vFill.w < 0.0) a = -a;
            a = mod(a, 6.2831853);
            if (a > abs(vFill.w) + 1e-4) discard;
        }
    }
    vec4 color = vColor;
    if (vMode > 1.5) color.a *= texture(uTexture, vUv).r;
    else if (vMode > 0.5) color *= texture(uTexture, vUv);
    if (color.a <= 0.002) discard;
    fragColor = color;
}
)";

}  // namespace

UiRenderer::UiRenderer(GlslProfile profile) : _program("ui", profile, {kVertex}, {kFragment}) {
    _array = MakeVertexArray();
    _vertices = MakeBuffer();
    _indices = MakeBuffer();
    glBindVertexArray(_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.get());
    const GLsizei stride = sizeof(UiVertex);
    // The pointer call also captures the buffer bound to GL_ARRAY_BUFFER, so _vertices must be
    // bound before this runs; the indices must match the shader's layout locations.
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 2, offsetof(UiVertex, local));
    attribute(3, 4, offsetof(UiVertex, color));
    attribute(4, 4, offsetof(UiVertex, clip));
    attribute(5, 4, offsetof(UiVertex, fill));
    attribute(6, 1, offsetof(UiVertex, mode));
    glBindVertexArray(0);
    CheckGlError("ui set-up");
}

// Keeps one texture per atlas page at the same index, which is how Draw finds a batch's page.
void UiRenderer::UploadPages() {
    auto& pages = _atlas.pages();
    if (_pageTextures.size() > pages.size()) {
        // The atlas started over with fewer pages.
        _pageTextures.resize(pages.size());
        _pageVersions.resize(pages.size());
    }
    // Rows are one byte per texel; GL's default alignment of 4 would expect padding whenever the
    // row length is no multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i >= _pageTextures.size()) {
            _pageTextures.push_back(MakeTexture());
            _pageVersions.push_back(0);
            glBindTexture(GL_TEXTURE_2D, _pageTextures[i].get());
            // Only reserves storage; the texels come from the upload below.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED,
                         GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // The remembered version also catches a page whose content was replaced under an index
        // that already had a texture.
        if (pages[i].dirty || _pageVersions[i] != pages[i].version) {
            glBindTexture(GL_TEXTURE_2D, _pageTextures[i].get());
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, GL_RED,
                            GL_UNSIGNED_BYTE, pages[i].pixels.data());
            pages[i].dirty = false;
            _pageVersions[i] = pages[i].version;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::Render(engine::UiSystem& ui, int width, int height) {
    const engine::UiDrawList& list = ui.BuildDrawList();
    _batcher.Build(
        list,
        [&](std::string_view name) -> UiSpriteRef {
            UiSpriteRef ref;
            const engine::SpriteInfo* info = ui.FindSprite(name);
            if (info == nullptr) return ref;
            if (const SpriteTexture* texture = _sprites.Find(info->texture)) {
                // Draw casts this pointer back to SpriteTexture, so it must stay valid until the
                // batches are drawn.
                ref.texture = {UiTexture::Kind::Sprite, texture, -1};
                ref.border = texture->border;
                ref.width = static_cast<float>(texture->width);
                ref.height = static_cast<float>(texture->height);
            }
            return ref;
        },
        [&](const std::string& fontPath, float size, char32_t codePoint) -> const AtlasGlyph& {
            return _atlas.Glyph(engine::FontLibrary::Get(fontPath), size, codePoint);
        });
    Draw(_batcher, width, height);
}

void UiRenderer::Draw(const UiBatcher& batcher, int width, int height) {
    _drawCalls = 0;
    // Counted before the early return, four vertices to a quad, so the quad count is set even when
    // nothing is drawn.
    _quads = batcher.vertices().size() / 4;
    if (batcher.indices().empty() || !_program.valid()) return;
    UploadPages();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Clipping happens per fragment in the shader, so a leftover scissor rectangle must not cut
    // the UI as well.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor: 0.5 over an opaque 1 gives 0.5 + 1 * 0.5 = 1, where
    // GL_SRC_ALPHA would leave 0.75 in the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uScreen", static_cast<float>(width), static_cast<float>(height));
    _program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    // The vertex array supplies the index buffer binding that the second glBufferData fills; the
    // GL_ARRAY_BUFFER binding is not part of it and is set separately.
    glBindVertexArray(_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher.vertices().size() * sizeof(UiVertex)),
                 batcher.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher.indices().size() * sizeof(std::uint32_t)),
                 batcher.indices().data(), GL_STREAM_DRAW);
    // Without a depth test the order of the batches decides what covers what.
    for (const UiBatch& batch : batcher.batches()) {
        GLuint texture = 0;
        if (batch.texture.kind == UiTexture::Kind::Sprite) {
            texture = static_cast<const SpriteTexture*>(batch.texture.sprite)->texture.get();
        } else if (batch.texture.kind == UiTexture::Kind::GlyphPage && batch.texture.page >= 0 &&
                   static_cast<std::size_t>(batch.texture.page) < _pageTextures.size()) {
            texture = _pageTextures[batch.texture.page].get();
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte
        // 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++_drawCalls;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth testing and face culling stay off, so a later 3D pass has to enable what it needs.
    glDisable(GL_BLEND);
    CheckGlError("ui");
}

}  // namespace desktop
