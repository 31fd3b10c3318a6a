#pragma once
// RenderTargets: the off-screen framebuffers the scene is drawn into before it reaches the window: colour
// and depth textures at the quality level's resolution scale (read by the post pass), and, with
// anti-aliasing, a multisampled framebuffer that is resolved into them. Rebuilt only when the size or the
// sample count changes. Owned by the desktop renderer; needs the GL context current.

#include "app/desktop/GlCore.h"

namespace desktop {

class RenderTargets {
public:
    // Makes the targets `width` x `height` px (at least 1) with `samples` (0: none; rounded down to what the
    // driver offers). False, with a logged error once, when the driver refuses; the renderer then draws
    // straight into the window.
    bool Ensure(int width, int height, int samples);

    // Binds the framebuffer the scene is drawn into.
    void BindForScene() const;
    // Copies the multisampled picture (and the depth when asked) into the textures; nothing without samples.
    void Resolve(bool withDepth) const;

    bool valid() const { return _valid; }
    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }
    GLuint colorTexture() const { return _color.get(); }
    GLuint depthTexture() const { return _depth.get(); }
    GLuint resolveFramebuffer() const { return _resolve.get(); }

private:
    void Release();

    bool _valid = false;
    bool _failureLogged = false;
    int _width = 0, _height = 0, _samples = 0, _requestedSamples = -1;
    GlFramebuffer _resolve;
    GlTexture _color;
    GlTexture _depth;
    GlFramebuffer _multisample;
    GlRenderbuffer _msColor;
    GlRenderbuffer _msDepth;
};

}  // namespace desktop
