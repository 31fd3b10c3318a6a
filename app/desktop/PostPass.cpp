/*
 * Carries the off-screen scene picture to framebuffer 0 through stages picked afresh for each
 * frame. Present runs either depth of field or edge smoothing, then bloom, then the composite; a
 * stage reads the texture the one before it wrote, and the last to run draws into the window. When
 * no stage applies, the scene is blitted instead. The intermediate targets are allocated when
 * first needed and kept between frames, so a steady window size costs no allocation. A stage whose
 * shader program is not valid is left out rather than drawn.
 */
#include "app/desktop/PostPass.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/SceneShaders.h"

namespace desktop {

namespace {
// The widest blur, as a share of the window's height.
constexpr float kMaxRadiusShare = 0.022f;
// Bloom: what counts as bright in the finished picture, and how strongly it glows.
constexpr float kBloomThreshold = 0.65f;
constexpr float kBloomStrength = 1.0f;
}  // namespace

// The two ways exclude each other. Requests of 4 or more become real samples capped at 8 (16 gives
// 8), 2 and 3 give the smoothing pass with no samples, and 1, 0 or a negative value gives neither.
AntiAliasingPlan AntiAliasingPlan::For(int antiAliasing) {
    if (antiAliasing >= 4) return {std::min(antiAliasing, 8), false};
    if (antiAliasing >= 2) return {0, true};
    return {};
}

// Cheap to call each frame, since an unchanged size returns at once. Sizes are raised to 1 because
// a framebuffer with a zero-sized attachment is incomplete. A rebuild leaves the new framebuffer
// bound and texture 0 on the active unit, so callers bind what they need after this call, not
// before.
void PostPass::Target::Ensure(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (texture && w == width && h == height) return;
    texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, so the default minifying filter would make the texture incomplete.
    // Linear filtering also lets a later pass stretch it smoothly, and clamping stops blur taps
    // past one edge from picking up the opposite one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.get(), 0);
    width = w;
    height = h;
}

PostPass::PostPass(GlslProfile profile)
    : _depthOfField("depth of field", profile, {shaders::kFullScreenVertex}, {shaders::kDepthOfFieldFragment}),
      _edgeSmooth("edge smoothing", profile, {shaders::kFullScreenVertex}, {shaders::kEdgeSmoothFragment}),
      _bloomExtract("bloom bright pass", profile, {shaders::kFullScreenVertex}, {shaders::kBloomExtractFragment}),
      _blur("blur", profile, {shaders::kFullScreenVertex}, {shaders::kBlurFragment}),
      _composite("composite", profile, {shaders::kFullScreenVertex}, {shaders::kCompositeFragment}),
      _emptyVertexArray(MakeVertexArray()) {}

// Longer lenses and larger aperture values multiply: 100 mm at aperture 16 with weight 0.5 gives 2
// * 2 * 0.5 = 2. A result of 0 makes Present skip the pass.
float PostPass::Strength(const DepthOfFieldInfo& dof) {
    if (!dof.enabled) return 0.0f;
    // A 50 mm lens at f/8 blurs the far background to the full cap; longer lenses and wider settings more.
    const float strength = (dof.focalLength / 50.0f) * (dof.aperture / 8.0f) * dof.weight;
    // 200 mm at aperture 32 would come to 16 and is held at 4.
    return std::clamp(strength, 0.0f, 4.0f);
}

// Draws one triangle with no vertex buffers, so the vertex shader has to make the corners from the
// vertex index; the empty vertex array is bound because a core profile refuses to draw without
// one. The caller sets framebuffer, viewport, program and textures first.
void PostPass::DrawFullScreen() {
    glBindVertexArray(_emptyVertexArray.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++_stats.passes;
}

// Reads the scene's single-sample textures, so a multisampled scene must be resolved before this
// call, its depth too when depth of field is on. Returns with depth test, blending, culling and
// scissor off.
void PostPass::Present(const RenderTargets& scene, const RenderFrame& frame, const ViewInfo& view, bool smoothEdges,
                       int width, int height) {
    _stats = {};
    // A leftover scissor box would clip the blit as well as the passes, and a depth test could
    // reject the triangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const float strength = Strength(frame.depthOfField);
    const bool depthOfField = strength > 0.0f && _depthOfField.valid();
    // Bloom is added to the picture by the composite program, so it needs all three programs; the
    // scope needs just that one.
    const bool smooth = !depthOfField && smoothEdges && _edgeSmooth.valid();
    const bool bloom = frame.quality.bloom && _bloomExtract.valid() && _blur.valid() && _composite.valid();
    const bool scope = frame.scope.enabled && _composite.valid();
    const bool composite = bloom || scope;
    _stats.bloom = bloom;
    _stats.scope = scope;
    const float sceneTexelX = 1.0f / static_cast<float>(scene.width());
    const float sceneTexelY = 1.0f / static_cast<float>(scene.height());

    // The picture's own pass, into the window when nothing follows, else at its own size for what does.
    GLuint picture = scene.colorTexture();
    if (depthOfField || smooth) {
        // The size drawn at depends on what follows. With a 960x540 scene and a 1920x1080 window,
        // the pass fills _full at 960x540 when the composite comes next, and otherwise draws
        // 1920x1080 straight into the window, scaling as it samples.
        if (composite) {
            _full.Ensure(scene.width(), scene.height());
            glBindFramebuffer(GL_FRAMEBUFFER, _full.framebuffer.get());
            glViewport(0, 0, scene.width(), scene.height());
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
        if (depthOfField) {
            _depthOfField.Use();
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, scene.depthTexture());
            _depthOfField.Set("uColor", 0);
            _depthOfField.Set("uDepth", 1);
            _depthOfField.Set("uTexel", sceneTexelX, sceneTexelY);
            _depthOfField.Set("uNear", view.nearClip);
            _depthOfField.Set("uFar", view.farClip);
            _depthOfField.Set("uFocus", frame.depthOfField.focusDistance);
            // The radius cap set next is 0.022 * 1080 = 23.76 texels for a scene 1080 high.
            _depthOfField.Set("uStrength", strength);
            // The radius is in the scene's texels.
            _depthOfField.Set("uMaxRadius", kMaxRadiusShare * static_cast<float>(scene.height()));
            DrawFullScreen();
            // Unit 0 is made active again because the unbind after this branch acts on the active
            // unit.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
        } else {
            _edgeSmooth.Use();
            _edgeSmooth.Set("uColor", 0);
            _edgeSmooth.Set("uTexel", sceneTexelX, sceneTexelY);
            DrawFullScreen();
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckGlError("post pass");
        if (!composite) return;
        picture = _full.texture.get();
    }
    if (!composite) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.resolveFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // At equal sizes nearest copies the texels exactly; linear is for scaling.
        const bool same = scene.width() == width && scene.height() == height;
        glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Must come before Composite, which reads the glow from _bloomA.
    if (bloom) Bloom(picture, scene.width(), scene.height());
    Composite(picture, frame, bloom, width, height);
    CheckGlError("composite");
}

// Goes back and forth between two quarter-size targets: bright parts into A, blurred sideways into
// B, blurred vertically back into A, where the result stays. A 1920x1080 source gives 480x270
// targets.
void PostPass::Bloom(GLuint source, int width, int height) {
    _bloomA.Ensure(width / 4, height / 4);
    _bloomB.Ensure(width / 4, height / 4);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, _bloomA.framebuffer.get());
    glViewport(0, 0, _bloomA.width, _bloomA.height);
    _bloomExtract.Use();
    glBindTexture(GL_TEXTURE_2D, source);
    _bloomExtract.Set("uColor", 0);
    // The texel size is that of the source being read, not of the smaller target.
    _bloomExtract.Set("uTexel", 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    _bloomExtract.Set("uThreshold", kBloomThreshold);
    DrawFullScreen();
    _blur.Use();
    _blur.Set("uColor", 0);
    // Reading A while writing B: sampling a texture that is also the render target is undefined in
    // GL.
    glBindFramebuffer(GL_FRAMEBUFFER, _bloomB.framebuffer.get());
    glBindTexture(GL_TEXTURE_2D, _bloomA.texture.get());
    // Taps two texels apart: a glow a few percent of the screen wide from two cheap passes.
    _blur.Set("uStep", 2.0f / static_cast<float>(_bloomA.width), 0.0f);
    DrawFullScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, _bloomA.framebuffer.get());
    glBindTexture(GL_TEXTURE_2D, _bloomB.texture.get());
    _blur.Set("uStep", 0.0f, 2.0f / static_cast<float>(_bloomA.height));
    DrawFullScreen();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void PostPass::Composite(GLuint source, const RenderFrame& frame, bool bloom, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    _composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glActiveTexture(GL_TEXTURE1);
    // The composite may run for the scope alone; unit 1 then has no texture and the strength below
    // is 0.
    glBindTexture(GL_TEXTURE_2D, bloom ? _bloomA.texture.get() : 0);
    glActiveTexture(GL_TEXTURE0);
    _composite.Set("uColor", 0);
    _composite.Set("uBloom", 1);
    _composite.Set("uBloomStrength", bloom ? kBloomStrength : 0.0f);
    _composite.Set("uPixel", 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    const ScopeInfo& scope = frame.scope;
    _composite.Set("uScopeOn", scope.enabled ? 1 : 0);
    if (scope.enabled) {
        // Sizes are given at a 1080 px shorter side and scale with the screen; strokes never fall under one
        // device pixel (a half width of 0.5), so the reticle stays whole on small screens.
        const float shorter = static_cast<float>(std::min(width, height));
        // At 1920x1080 the unit is 1, and the default scope gets radius 0.5 * 0.94 * 1080 = 507.6,
        // fine 1 and post 4. At 720x360 the unit is 1/3, so fine would be 0.33 and is raised to
        // 0.5, while post is 1.33.
        const float unit = shorter / 1080.0f;
        const float radius = 0.5f * scope.aperture * shorter;
        const float fine = std::max(0.5f, 0.5f * scope.reticleWidth * unit);
        const float post = std::max(0.5f, 0.5f * scope.postWidth * unit);
        // The centre on a pixel's centre: a one-pixel stroke then covers one column fully instead of two by half.
        glUniform4f(_composite.Location("uScope"), std::floor(0.5f * static_cast<float>(width)) + 0.5f,
                    std::floor(0.5f * static_cast<float>(height)) + 0.5f, radius, fine);
        glUniform4f(_composite.Location("uScopeLook"), scope.rimDarkening, scope.fringe * unit, scope.rimBlur * unit,
                    post);
        _composite.SetRgb("uOutside", scope.outside);
        _composite.Set("uReticle", scope.reticle);
    }
    DrawFullScreen();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace desktop
