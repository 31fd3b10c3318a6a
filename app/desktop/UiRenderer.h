#pragma once
// UiRenderer: draws the engine UI's draw list over the finished 3D picture, at the window's own resolution:
// batched quads (UiBatcher), sprite textures (SpriteTextures), text from the glyph atlas of the same
// stb_truetype fonts the layout measured with (GlyphAtlas, DejaVu Sans unless a label names another),
// rich-text colours per glyph, per-pixel clipping and radial fills. Owned by the desktop renderer; needs
// the GL context current.

#include <vector>

#include "app/desktop/GlCore.h"
#include "app/desktop/GlyphAtlas.h"
#include "app/desktop/SpriteTextures.h"
#include "app/desktop/UiBatcher.h"

namespace engine {
class UiSystem;
}

namespace desktop {

class UiRenderer {
public:
    explicit UiRenderer(GlslProfile profile);

    // Draws the UI system's current draw list into the bound framebuffer of `width` x `height` px.
    void Render(engine::UiSystem& ui, int width, int height);

    // Draws an already built batch list (tests and tools).
    void Draw(const UiBatcher& batcher, int width, int height);

    int lastDrawCalls() const { return _drawCalls; }
    std::size_t lastQuadCount() const { return _quads; }
    GlyphAtlas& atlas() { return _atlas; }

private:
    void UploadPages();

    ShaderProgram _program;
    GlVertexArray _array;
    GlBuffer _vertices;
    GlBuffer _indices;
    GlyphAtlas _atlas;
    std::vector<GlTexture> _pageTextures;
    std::vector<std::uint64_t> _pageVersions;
    SpriteTextures _sprites;
    UiBatcher _batcher;
    int _drawCalls = 0;
    std::size_t _quads = 0;
};

}  // namespace desktop
