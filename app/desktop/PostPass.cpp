#include "app/desktop/PostPass.h"

#include <algorithm>

#include "app/desktop/SceneShaders.h"

namespace desktop {

namespace {
// The widest blur, as a share of the window's height.
constexpr float kMaxRadiusShare = 0.022f;
}  // namespace

AntiAliasingPlan AntiAliasingPlan::For(int antiAliasing) {
    if (antiAliasing >= 4) return {std::min(antiAliasing, 8), false};
    if (antiAliasing >= 2) return {0, true};
    return {};
}

PostPass::PostPass(GlslProfile profile)
    : _depthOfField("depth of field", profile, {shaders::kFullScreenVertex}, {shaders::kDepthOfFieldFragment}),
      _edgeSmooth("edge smoothing", profile, {shaders::kFullScreenVertex}, {shaders::kEdgeSmoothFragment}),
      _emptyVertexArray(MakeVertexArray()) {}

float PostPass::Strength(const DepthOfFieldInfo& dof) {
    if (!dof.enabled) return 0.0f;
    // A 50 mm lens at f/8 blurs the far background to the full cap; longer lenses and wider settings more.
    const float strength = (dof.focalLength / 50.0f) * (dof.aperture / 8.0f) * dof.weight;
    return std::clamp(strength, 0.0f, 4.0f);
}

void PostPass::Present(const RenderTargets& scene, const DepthOfFieldInfo& depthOfField, const ViewInfo& view,
                       bool smoothEdges, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const float strength = Strength(depthOfField);
    if ((strength <= 0.0f || !_depthOfField.valid()) && smoothEdges && _edgeSmooth.valid()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        _edgeSmooth.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
        _edgeSmooth.Set("uColor", 0);
        _edgeSmooth.Set("uTexel", 1.0f / static_cast<float>(scene.width()), 1.0f / static_cast<float>(scene.height()));
        glBindVertexArray(_emptyVertexArray.get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckGlError("edge smoothing");
        return;
    }
    if (strength <= 0.0f || !_depthOfField.valid()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.resolveFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const bool same = scene.width() == width && scene.height() == height;
        glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    _depthOfField.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, scene.depthTexture());
    _depthOfField.Set("uColor", 0);
    _depthOfField.Set("uDepth", 1);
    _depthOfField.Set("uTexel", 1.0f / static_cast<float>(scene.width()), 1.0f / static_cast<float>(scene.height()));
    _depthOfField.Set("uNear", view.nearClip);
    _depthOfField.Set("uFar", view.farClip);
    _depthOfField.Set("uFocus", depthOfField.focusDistance);
    _depthOfField.Set("uStrength", strength);
    // The radius is in the scene's texels.
    _depthOfField.Set("uMaxRadius", kMaxRadiusShare * static_cast<float>(scene.height()));
    glBindVertexArray(_emptyVertexArray.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    CheckGlError("post pass");
}

}  // namespace desktop
