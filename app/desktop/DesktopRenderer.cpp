/*
 * Draws one frame through a shared RenderFrame: the collector fills it from the engine, the scene
 * renderer and the post pass read it, and the UI goes over the result. When the off-screen targets
 * cannot be had, the scene goes straight to framebuffer 0 at the window's size and the post pass
 * is skipped. The stats are cleared and refilled by each drawing.
 */
#include "app/desktop/DesktopRenderer.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

// The collector's callback keeps a bare pointer to the scene renderer, so _scene must stay
// declared before _collector: built first, destroyed after it.
DesktopRenderer::DesktopRenderer(RendererOptions options)
    : _options(options),
      _scene(std::make_unique<SceneRenderer>(options.glsl)),
      _collector(std::make_unique<FrameCollector>(
          [scene = _scene.get()](const engine::MeshRef& mesh) { return scene->meshes().ShapeOf(mesh); })),
      _post(options.glsl),
      _ui(options.glsl) {}

void DesktopRenderer::OnDraw() {
    DrawNow();
}

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void DesktopRenderer::DrawNow() {
    const double cpuStart = ThreadCpuMs();
    engine::Engine& e = engine();
    const int width = std::max(1, e.screenWidth()), height = std::max(1, e.screenHeight());
    _collector->Collect(e, _frame);

    // A scale that is not finite counts as 1. At 0.5 a 1920 x 1080 window gets a 960 x 540 target.
    const float scale =
        std::clamp(std::isfinite(_frame.quality.resolutionScale) ? _frame.quality.resolutionScale : 1.0f, 0.25f, 1.0f);
    const int targetWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int targetHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    const AntiAliasingPlan antiAliasing = AntiAliasingPlan::For(_frame.quality.antiAliasing);
    _stats = {};
    if (_targets.Ensure(targetWidth, targetHeight, antiAliasing.samples)) {
        _targets.BindForScene();
        _scene->Render(_frame, targetWidth, targetHeight, static_cast<float>(targetWidth) / static_cast<float>(width));
        _targets.Resolve(_frame.depthOfField.enabled);
        ViewInfo main;
        // The front view is the fallback; a later view marked main replaces it, and the last such
        // one wins.
        for (const ViewInfo& view : _frame.views) {
            if (view.isMain || &view == &_frame.views.front()) main = view;
        }
        _post.Present(_targets, _frame, main, antiAliasing.smoothEdges, width, height);
        _stats.targetWidth = _targets.width();
        _stats.targetHeight = _targets.height();
        _stats.samples = _targets.samples();
        _stats.post = _post.stats();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _scene->Render(_frame, width, height, 1.0f);
    }
    _stats.scene = _scene->stats();
    _stats.textureBytes = _scene->textures().textureBytes();
    if (engine::UiSystem* ui = e.GetSubsystem<engine::UiSystem>()) {
        _ui.Render(*ui, width, height);
        _stats.uiDrawCalls = _ui.lastDrawCalls();
        _stats.uiQuads = _ui.lastQuadCount();
    }
    _stats.drawCpuMs = ThreadCpuMs() - cpuStart;
}

}  // namespace desktop
