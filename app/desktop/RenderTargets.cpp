/*
 * Allocates the scene's colour and depth textures and, above one sample, a multisampled
 * framebuffer beside them. A frame calls Ensure, then BindForScene, draws, then calls Resolve;
 * until then the textures do not hold a multisampled picture. _samples selects the path: at 0 the
 * scene is drawn directly into the textures and Resolve has nothing to do.
 */
#include "app/desktop/RenderTargets.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace desktop {

// Keeps _failureLogged, so a driver that refuses again after a release is not logged twice.
void RenderTargets::Release() {
    _resolve.Reset();
    _color.Reset();
    _depth.Reset();
    _multisample.Reset();
    _msColor.Reset();
    _msDepth.Reset();
    _valid = false;
}

bool RenderTargets::Ensure(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    samples = std::max(0, samples);
    // Compares with the samples asked for, not those granted: a request for 8 on a driver that
    // offers 4 would otherwise rebuild on each call.
    if (_valid && width == _width && height == _height && samples == _requestedSamples) return true;
    Release();
    _width = width;
    _height = height;
    _requestedSamples = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 1 means none, and 8 with a driver limit of 4 gives 4. The next line also turns
    // a limit of 1 into none.
    _samples = samples <= 1 ? 0 : std::min(samples, static_cast<int>(maxSamples));
    if (_samples <= 1) _samples = 0;

    _color = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, _color.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _depth = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, _depth.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Blending depths across an edge would give a depth that belongs to neither surface.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    _resolve = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _resolve.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.get(), 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (complete && _samples > 0) {
        _multisample = MakeFramebuffer();
        _msColor = MakeRenderbuffer();
        _msDepth = MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, _msColor.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _msDepth.get());
        // The same depth format as the texture's, since a depth blit needs matching formats.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _multisample.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth.get());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Without multisampling rather than without a picture.
            _multisample.Reset();
            _msColor.Reset();
            _msDepth.Reset();
            // _requestedSamples keeps the original request, so the refused count is not tried
            // again until the size or the request changes.
            _samples = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGlError("render targets");
    if (!complete) {
        if (!_failureLogged) {
            engine::Log::Error("renderer: off-screen framebuffer refused at " + std::to_string(width) + "x" +
                               std::to_string(height) + "; drawing straight into the window");
            _failureLogged = true;
        }
        // _valid stays false, so the next Ensure tries again even at the same size.
        Release();
        return false;
    }
    _valid = true;
    return true;
}

void RenderTargets::BindForScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 0 ? _multisample.get() : _resolve.get());
}

// Nearest is required as soon as depth is in the mask; a linear depth blit is a GL error. Leaves
// framebuffer 0 bound.
void RenderTargets::Resolve(bool withDepth) const {
    if (_samples == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisample.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolve.get());
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height,
                      GL_COLOR_BUFFER_BIT | (withDepth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
