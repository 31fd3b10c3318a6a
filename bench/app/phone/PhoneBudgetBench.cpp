// What a phone's frame costs, measured on the phone's path: level 1 in play (its objective panel dismissed)
// drawn through an OpenGL ES 3.0 context at a phone's screen sizes, under a virtual display this program
// starts when DISPLAY is unset (Mesa's llvmpipe, whose rasteriser runs on its own threads). Each iteration is
// one whole frame: the engine's step with its drawing, the presentation, and a finish.
//
//   BM_PhoneFrame/<w>/<h>/<q>  720x1280 and 1080x2400 portrait, 2400x1080 landscape, at the quality level the
//                          game picked for this machine (q = -1), and 1080x2400 at quality levels 0 and 1 (those
//                          the device-memory profile picks for smaller phones). Counters, per frame: draw calls (scene,
//                          shadow map and UI), triangles, the main thread's CPU in ms and that times 3 (a phone core is
//                          about a third of this machine's), and the memory of every texture and render buffer alive
//                          (MB; the window's own buffers not counted). The main thread's CPU includes what the
//                          software driver does on it (vertex work), which a phone's GPU does instead: an upper
//                          bound.
//   BM_PhoneGameStep       the same level's step without any drawing: the game's own CPU per frame, and times 3.
//
// gameSpeed (game time over the frames' real time) is 1 when the level played throughout the measurement.
//
// Run: bench_app_phone --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/DesktopWindow.h"
#include "app/host/GameHost.h"
#include "content/level/LevelContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"
#include "tests/app/desktop/VirtualDisplay.h"

namespace {

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Bytes of every texture and render buffer the context holds, from the sizes the driver reports. The level
// queries are OpenGL ES 3.1 (Mesa's ES context is 3.2); the game itself never makes them.
double GpuMemoryMegabytes() {
    double bytes = 0;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    for (GLuint name = 1; name < 8192; ++name) {
        if (glIsTexture(name) != GL_TRUE) continue;
        glBindTexture(GL_TEXTURE_2D, name);
        for (GLint level = 0; level < 16; ++level) {
            GLint width = 0, height = 0, bits = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
            if (width == 0 || height == 0) break;
            for (GLenum size : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE,
                                GL_TEXTURE_DEPTH_SIZE, GL_TEXTURE_STENCIL_SIZE}) {
                GLint channel = 0;
                glGetTexLevelParameteriv(GL_TEXTURE_2D, level, size, &channel);
                bits += channel;
            }
            bytes += static_cast<double>(width) * height * bits / 8.0;
        }
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    GLint boundBuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &boundBuffer);
    for (GLuint name = 1; name < 1024; ++name) {
        if (glIsRenderbuffer(name) != GL_TRUE) continue;
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        GLint width = 0, height = 0, samples = 0, bits = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
        for (GLenum size : {GL_RENDERBUFFER_RED_SIZE, GL_RENDERBUFFER_GREEN_SIZE, GL_RENDERBUFFER_BLUE_SIZE,
                            GL_RENDERBUFFER_ALPHA_SIZE, GL_RENDERBUFFER_DEPTH_SIZE, GL_RENDERBUFFER_STENCIL_SIZE}) {
            GLint channel = 0;
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, size, &channel);
            bits += channel;
        }
        bytes += static_cast<double>(width) * height * (samples > 0 ? samples : 1) * bits / 8.0;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(boundBuffer));
    return bytes / (1024.0 * 1024.0);
}

// Level 1 in play, past its objective panel, on the current engine.
void StartLevel(const std::function<void()>& frame) {
    engine::SceneManager::LoadScene(content::kLevel1MapName, engine::LoadSceneMode::Single);
    for (int i = 0; i < 600 && !engine::Input::InjectClickOn("Gameplay Canvas/HelpPanel/OK Button"); ++i) frame();
    for (int i = 0; i < 60; ++i) frame();
}

// Game time over real time of the measured frames: 1 while the level plays throughout, less once a panel
// stopped it (the figures are then not those of play).
double GameSpeed(const engine::Engine& engine, double gameStart, const benchmark::State& state) {
    return (engine.clock().time - gameStart) / (static_cast<double>(state.iterations()) / 60.0);
}

std::unique_ptr<desktop::testing::VirtualDisplay>& Display() {
    static std::unique_ptr<desktop::testing::VirtualDisplay> display;
    if (!display && std::getenv("DISPLAY") == nullptr)
        display = std::make_unique<desktop::testing::VirtualDisplay>("2400x2400x24");
    return display;
}

void BM_PhoneFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    Display();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    std::unique_ptr<desktop::DesktopWindow> window =
        desktop::DesktopWindow::Open({.width = width, .height = height, .vsync = false, .gles = true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        host::GameHost game({.settings = {.screenWidth = width, .screenHeight = height}, .memoryStore = true});
        engine::Engine& engine = game.engine();
        engine.SetScreenSize(window->width(), window->height());
        auto& renderer = engine.AddSubsystem<desktop::DesktopRenderer>(
            desktop::RendererOptions{.glsl = desktop::GlslProfile::Es300});
        const auto frame = [&] {
            window->PumpEvents(engine);
            engine.StepWithRealDelta(1.0 / 60.0);
            window->Swap();
            glFinish();
        };
        StartLevel(frame);
        if (state.range(2) >= 0) engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(2)));
        for (int i = 0; i < 10; ++i) frame();  // targets of the quality level asked for
        double cpu = 0;
        const double gameStart = engine.clock().time;
        for (auto _ : state) {
            const double start = ThreadCpuMilliseconds();
            frame();
            cpu += ThreadCpuMilliseconds() - start;
        }
        state.counters["gameSpeed"] = GameSpeed(engine, gameStart, state);
        const desktop::DrawStats& stats = renderer.stats();
        const double frames = static_cast<double>(state.iterations());
        state.counters["draws"] = stats.scene.draws + stats.scene.shadowDraws + stats.uiDrawCalls;
        state.counters["triangles"] = static_cast<double>(stats.scene.triangles);
        state.counters["cpuMs"] = cpu / frames;
        state.counters["cpuMsX3"] = 3.0 * cpu / frames;
        state.counters["gpuMemMB"] = GpuMemoryMegabytes();
        state.SetLabel(std::string(engine::QualitySettings::Current().name) + ", " + window->glRenderer());
    }
    window.reset();
}
BENCHMARK(BM_PhoneFrame)
    ->Args({720, 1280, -1})
    ->Args({1080, 2400, -1})
    ->Args({2400, 1080, -1})
    ->Args({1080, 2400, 0})
    ->Args({1080, 2400, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);  // four seconds of play: the level's countdown and its guards leave it in play

void BM_PhoneGameStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    host::GameHost game({.settings = {.screenWidth = 1080, .screenHeight = 2400}, .memoryStore = true});
    engine::Engine& engine = game.engine();
    const auto frame = [&] { engine.StepWithRealDelta(1.0 / 60.0); };
    StartLevel(frame);
    double cpu = 0;
    const double gameStart = engine.clock().time;
    for (auto _ : state) {
        const double start = ThreadCpuMilliseconds();
        frame();
        cpu += ThreadCpuMilliseconds() - start;
    }
    state.counters["gameSpeed"] = GameSpeed(engine, gameStart, state);
    state.counters["cpuMs"] = cpu / static_cast<double>(state.iterations());
    state.counters["cpuMsX3"] = 3.0 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhoneGameStep)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
