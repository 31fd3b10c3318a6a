#pragma once
// DesktopRenderer: the engine subsystem that draws each frame in step 10 (after the camera brain, before
// the end-of-frame destruction): it reads the rendering data (FrameCollector), draws the world off screen
// at the quality level's resolution scale, multisampled when its anti-aliasing asks for four or more samples
// (SceneRenderer, RenderTargets), brings it into the window through the edge-smoothing or depth-of-field
// pass when those apply (PostPass), and draws the UI on top at the window's own resolution (UiRenderer). It draws into
// the window's back buffer; the desktop program presents it (and may read it back for a screenshot) after the frame.
//
// Added to the Engine by the desktop program with the window's GL context current; the context must
// outlive the Engine.

#include <cstddef>
#include <memory>

#include "app/desktop/FrameCollector.h"
#include "app/desktop/PostPass.h"
#include "app/desktop/RenderFrame.h"
#include "app/desktop/RenderTargets.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/ShaderSource.h"
#include "app/desktop/UiRenderer.h"
#include "engine/core/EngineSubsystem.h"

namespace desktop {

struct DrawStats {
    SceneStats scene;
    int uiDrawCalls = 0;
    std::size_t uiQuads = 0;
    int targetWidth = 0, targetHeight = 0, samples = 0;  // the off-screen scene picture
    PostStats post;
    std::size_t textureBytes = 0;  // the generated art's maps uploaded so far
    // This thread's CPU time in the drawing: collecting the frame and issuing it (with a software GL driver,
    // also the driver's vertex work done on this thread).
    double drawCpuMs = 0.0;
};

class DesktopRenderer final : public engine::EngineSubsystem {
public:
    explicit DesktopRenderer(RendererOptions options = {});

    const RendererOptions& options() const { return _options; }

    void OnDraw() override;

    // Draws the current state now (outside a frame: tests, tools).
    void DrawNow();

    // What the last drawing read and did.
    const RenderFrame& lastFrame() const { return _frame; }
    const DrawStats& stats() const { return _stats; }

private:
    RendererOptions _options;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<FrameCollector> _collector;
    PostPass _post;
    RenderTargets _targets;
    UiRenderer _ui;
    RenderFrame _frame;
    DrawStats _stats;
};

}  // namespace desktop
