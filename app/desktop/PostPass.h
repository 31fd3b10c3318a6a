#pragma once
// PostPass: brings the off-screen scene into the window. First the picture's own passes: the edge-smoothing
// pass of the quality levels that ask for two-sample anti-aliasing (see AntiAliasingPlan), or the
// depth-of-field pass when a volume with the effect applies to the main camera (its blur makes smoothing
// moot). The blur follows the lens settings: the circle of confusion grows with the distance from the focal
// plane, the aperture and the focal length, and is capped at a fixed share of the window's height so a stray
// value never smears the whole picture. Then, on the qualities with bloom, the bright parts glow (a bright
// pass at a quarter of the size, blurred both ways), and with a lens mask up the scope's eyepiece is drawn
// per device pixel of the window (round at any aspect, its rim anti-aliased, its reticle crisp). Without
// any of these the picture is a plain scaled copy. Owned by the desktop renderer; needs the GL context
// current.

#include "app/desktop/GlCore.h"
#include "app/desktop/RenderFrame.h"
#include "app/desktop/RenderTargets.h"

namespace desktop {

// How a quality level's anti-aliasing is drawn. Two samples are drawn as an edge-smoothing pass over the
// finished picture: on a software rasteriser real multisampling costs about as much as drawing the frame
// again, while the pass costs one read of the picture, and on a phone-sized picture the two look alike.
// Four and eight samples are real multisampling (as many as the driver offers).
struct AntiAliasingPlan {
    int samples = 0;           // multisampled targets (0: none)
    bool smoothEdges = false;  // the edge-smoothing pass

    static AntiAliasingPlan For(int antiAliasing);
};

// What the window's last picture went through (tests and the benchmarks read it).
struct PostStats {
    bool bloom = false;
    bool scope = false;
    int passes = 0;  // full-screen passes drawn
};

class PostPass {
public:
    explicit PostPass(GlslProfile profile);

    // Draws `scene` into the window's framebuffer (0) of `width` x `height` px. `view` gives the clip
    // planes the depth was written with.
    void Present(const RenderTargets& scene, const RenderFrame& frame, const ViewInfo& view, bool smoothEdges,
                 int width, int height);

    // The blur's strength for these lens settings: the circle of confusion, as a share of its cap, of a
    // point far behind the focal plane (used by the pass and its tests).
    static float Strength(const DepthOfFieldInfo& depthOfField);

    const PostStats& stats() const { return _stats; }

private:
    // A colour texture with its framebuffer, rebuilt when its size changes.
    struct Target {
        GlTexture texture;
        GlFramebuffer framebuffer;
        int width = 0, height = 0;
        void Ensure(int w, int h);
    };

    void DrawFullScreen();
    void Bloom(GLuint source, int width, int height);
    void Composite(GLuint source, const RenderFrame& frame, bool bloom, int width, int height);

    ShaderProgram _depthOfField;
    ShaderProgram _edgeSmooth;
    ShaderProgram _bloomExtract;
    ShaderProgram _blur;
    ShaderProgram _composite;
    GlVertexArray _emptyVertexArray;
    Target _full;             // the picture after its own passes, when more follow
    Target _bloomA, _bloomB;  // a quarter of the picture's size
    PostStats _stats;
};

}  // namespace desktop
