#pragma once
// WaterPass: draws the frame's water surfaces (RenderFrame::water) that the view sees as a divided grid (finer
// above the cheapest quality) whose vertices two
// sine wave sets lift, each along its direction at its amplitude and speed, on game time (so the waves stop
// while the game does). The colour runs from the shallow to the deep colour with the view angle and the wave
// height, the sun adds a glint, crests and the contact-foam range whiten it, and fog applies as on the rest of
// the scene. Drawn opaque, after the opaque geometry and before the sky.
//
// Owned by the scene renderer; needs the GL context current.

#include "app/desktop/GlCore.h"
#include "app/desktop/RenderFrame.h"

namespace desktop {

class WaterPass {
public:
    explicit WaterPass(GlslProfile profile);

    // Draws every surface the view sees. `viewProjection` is the view's; fog and eye come from `frame`/`view`.
    void Draw(const RenderFrame& frame, const ViewInfo& view, const engine::Vector3& ambient);
    int lastDraws() const { return _draws; }

private:
    struct Grid {
        GlVertexArray array;
        GlBuffer vertices;
        GlBuffer indices;
        int indexCount = 0;
    };
    static Grid MakeGrid(int cells);

    ShaderProgram _program;
    Grid _fine;    // Medium and up
    Grid _coarse;  // the cheapest quality
    int _draws = 0;
};

}  // namespace desktop
