// Frame time of the desktop renderer at each quality level, on whatever OpenGL the display offers (under
// the virtual display this benchmark starts when DISPLAY is unset: Mesa's llvmpipe software renderer), at
// 1280x720. One iteration is one whole frame: the engine's step with its drawing, the presentation, and a
// finish so the software renderer's work is counted.
//
//   BM_Level1/<quality>   the game's own level 1 from a fresh store, as the splash opens it, after its
//                         objective panel is dismissed: the snowy city, its enemies, the rifle and the HUD.
//                         Counters: draw calls and triangles (views and shadow map), the main thread's own CPU
//                         time per frame (mainCpuMs: the engine's step, which includes the GL driver's work on
//                         this thread; with a software renderer that is its vertex stage too), the texture
//                         memory of the generated art, and the full-screen post passes; gameCpuMs is that
//                         CPU time without the drawing (the frame's collection and its GL calls)
//   BM_Level1Scope/<quality>  level 1 with the scope's eyepiece up (its lens mask on): the composite pass
//   BM_DesertWater/<quality>  the desert map's first level, as BM_Level1: its oasis pool's waves are drawn
//                         by the water pass (a divided grid) on top of the scene
//   BM_Level1KillShot/<n> level 1 at the default quality (High) with the bullet camera's depth of field off (0)
//                         and on (1), and (2) two frames after an explosive barrel beside the first guards blew
//                         (the blur off); the depth-of-field frame must stay within the 16 ms budget
//   BM_StandIn/<quality>  the renderer's stand-in city block: more enemies (twelve, half walking), smoke, a
//                         HUD; it does not change when the game's content does
//   BM_CoinBurst          the menu at the default quality while coin bursts of 30 coins with the counter run back
//                         to back (a new one as soon as the last has ended): the frame cost of the reward effect
//   BM_StartToFirstFrame  runs the real program and reads its own report of when its first frame was
//                         presented (counted from the process's start) and of its peak memory
//   BM_StartToFirstMenuFrame  the same, started in the menu: the first frame is the menu, built with every
//                         panel and ready for a tap (the loading screen's fixed time before it is left out)
//
// Run: bench_app_desktop --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// SNIPER_BENCH_PICTURES=<folder> keeps one frame of each benchmark there, to look at.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Screenshot.h"
#include "app/host/AssetFolder.h"
#include "app/host/GameHost.h"
#include "content/ContentRegistry.h"
#include "content/level/LevelContent.h"
#include "content/menu/MenuScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "game/blast/BlastableObject.h"
#include "game/cinematic/CinematicDoF.h"
#include "game/currency/CoinFlyEffect.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/level/GameplayHandler.h"
#include "game/menu/SceneSearch.h"
#include "game/state/EconomyService.h"
#include "tests/app/desktop/StandInLevel.h"
#include "tests/app/desktop/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

enum class SceneKind { Level1, Desert, StandIn, Menu };

// One window for the whole run; one engine and scene at a time (rebuilt when a benchmark wants the other).
class DesktopBench {
public:
    static DesktopBench& Get() {
        static DesktopBench bench;
        return bench;
    }
    const std::string& error() const { return _error; }
    desktop::DesktopWindow* window() { return _window.get(); }

    engine::Engine* Scene(SceneKind kind) {
        if (!_window) return nullptr;
        if (_engine && _kind == kind) return _engine;
        _game.reset();
        _kind = kind;
        fs::remove_all(_dataDir);
        fs::create_directories(_dataDir);
        _game = std::make_unique<host::GameHost>(
            host::GameHostDef{.settings = {.screenWidth = 1280, .screenHeight = 720}, .dataDir = _dataDir});
        _engine = &_game->engine();
        _engine->SetScreenSize(_window->width(), _window->height());
        _engine->AddSubsystem<desktop::DesktopRenderer>();
        if (kind == SceneKind::StandIn) {
            desktop::testing::BuildStandInLevel();
        } else if (kind == SceneKind::Menu) {
            engine::SceneManager::LoadScene(content::kMenuSceneName, engine::LoadSceneMode::Single);
        } else {
            engine::SceneManager::LoadScene(
                kind == SceneKind::Desert ? content::kDesertMapName : content::kLevel1MapName,
                engine::LoadSceneMode::Single);
            // The level opens with its objective panel; the player's OK starts the play.
            for (int frame = 0; frame < 600 && !engine::Input::InjectClickOn("Gameplay Canvas/HelpPanel/OK Button");
                 ++frame) {
                Frame();
            }
        }
        for (int frame = 0; frame < 60; ++frame) Frame();
        return _engine;
    }

    void Frame() {
        _window->PumpEvents(*_engine);
        const double before = ThreadCpuMs();
        _engine->StepWithRealDelta(1.0 / 60.0);
        _lastStepCpuMs = ThreadCpuMs() - before;
        _window->Swap();
        glFinish();
    }
    double lastStepCpuMs() const { return _lastStepCpuMs; }

    static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    ~DesktopBench() {
        _game.reset();
        fs::remove_all(_dataDir);
    }

private:
    DesktopBench() : _dataDir(fs::temp_directory_path() / ("sniper-bench-" + std::to_string(getpid()))) {
        engine::Log::SetStderrEnabled(false);
        if (std::getenv("DISPLAY") == nullptr) _display = std::make_unique<desktop::testing::VirtualDisplay>();
        _window = desktop::DesktopWindow::Open({.width = 1280, .height = 720, .vsync = false}, _error);
    }

    fs::path _dataDir;
    std::unique_ptr<desktop::testing::VirtualDisplay> _display;
    std::unique_ptr<desktop::DesktopWindow> _window;
    std::unique_ptr<host::GameHost> _game;
    engine::Engine* _engine = nullptr;
    SceneKind _kind = SceneKind::Level1;
    std::string _error;
    double _lastStepCpuMs = 0.0;
};

void FrameBenchmark(benchmark::State& state, SceneKind kind) {
    DesktopBench& bench = DesktopBench::Get();
    engine::Engine* e = bench.Scene(kind);
    if (e == nullptr) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    e->MakeCurrent();
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) bench.Frame();  // the level's targets and shadow map are made here
    if (const char* folder = std::getenv("SNIPER_BENCH_PICTURES")) {
        e->StepWithRealDelta(1.0 / 60.0);
        desktop::WritePng(std::string(folder) + "/" +
                              (kind == SceneKind::Level1   ? "level1"
                               : kind == SceneKind::Desert ? "desert"
                                                           : "standin") +
                              "-quality-" + std::to_string(state.range(0)) + ".png",
                          bench.window()->width(), bench.window()->height(),
                          desktop::ReadWindowPixels(bench.window()->width(), bench.window()->height()));
        bench.window()->Swap();
    }
    double cpu = 0.0, drawCpu = 0.0;
    const desktop::DesktopRenderer* renderer = e->GetSubsystem<desktop::DesktopRenderer>();
    for (auto _ : state) {
        bench.Frame();
        cpu += bench.lastStepCpuMs();
        drawCpu += renderer->stats().drawCpuMs;
    }
    const desktop::DrawStats& stats = renderer->stats();
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["mainCpuMs"] = cpu / frames;
    // The game's own part of it: the step without the drawing (collection and GL calls).
    state.counters["gameCpuMs"] = (cpu - drawCpu) / frames;
    state.counters["triangles"] = static_cast<double>(stats.scene.triangles + stats.scene.shadowTriangles);
    state.counters["allDraws"] = stats.scene.draws + stats.scene.shadowDraws + stats.uiDrawCalls + stats.post.passes;
    state.counters["textureMB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
    state.counters["draws"] = stats.scene.draws;
    state.counters["instances"] = stats.scene.instances;
    state.counters["shadowDraws"] = stats.scene.shadowDraws;
    state.counters["pictureWidth"] = stats.targetWidth;
    state.SetLabel(engine::QualitySettings::Current().name);
}

void BM_Level1(benchmark::State& state) {
    FrameBenchmark(state, SceneKind::Level1);
}

// The blur as the bullet camera turns it on, or the moment after a barrel blew.
void BM_Level1KillShot(benchmark::State& state) {
    DesktopBench& bench = DesktopBench::Get();
    engine::Engine* e = bench.Scene(SceneKind::Level1);
    if (e == nullptr) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    e->MakeCurrent();
    engine::QualitySettings::SetQualityLevel(2);
    game::GameplayHandler* handler = game::GameplayHandler::Current();
    game::CinematicDoF* blur = handler != nullptr ? handler->cinematicDoF.Get() : nullptr;
    if (blur == nullptr) {
        state.SkipWithError("level 1 has no cinematic depth of field");
        return;
    }
    const char* labels[] = {"blur off", "blur on", "explosion"};
    if (state.range(0) == 1) blur->Enable();
    if (state.range(0) == 2) {
        for (game::BlastableObject* barrel : game::FindAllInLoadedScenes<game::BlastableObject>()) {
            if (!barrel->CanBlast() || !barrel->gameObject().activeInHierarchy()) continue;
            engine::RaycastHit hit;
            hit.point = barrel->transform().position() + engine::Vector3{0.0f, 0.5f, -0.3f};
            hit.normal = engine::Vector3::Back();
            barrel->Blast(hit, handler->allPlayerScriptsNeeded.impactSpawner.Get());
            break;
        }
    }
    for (int i = 0; i < (state.range(0) == 2 ? 2 : 10); ++i) bench.Frame();
    if (const char* folder = std::getenv("SNIPER_BENCH_PICTURES")) {
        e->StepWithRealDelta(1.0 / 60.0);
        desktop::WritePng(std::string(folder) + "/level1-killshot-" + std::to_string(state.range(0)) + ".png",
                          bench.window()->width(), bench.window()->height(),
                          desktop::ReadWindowPixels(bench.window()->width(), bench.window()->height()));
        bench.window()->Swap();
    }
    for (auto _ : state) bench.Frame();
    if (state.range(0) == 1) blur->Disable();
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_Level1KillShot)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Level1KillShot)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
void BM_StandIn(benchmark::State& state) {
    FrameBenchmark(state, SceneKind::StandIn);
}
void BM_DesertWater(benchmark::State& state) {
    FrameBenchmark(state, SceneKind::Desert);
}
// Level 1 through the scope's eyepiece: a global volume with a lens mask, as the rifle's overlay raises it.
void BM_Level1Scope(benchmark::State& state) {
    DesktopBench& bench = DesktopBench::Get();
    engine::Engine* e = bench.Scene(SceneKind::Level1);
    if (e == nullptr) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    e->MakeCurrent();
    engine::GameObject& eyepiece = engine::GameObject::Create(engine::GameObjectDef{.name = "Bench Eyepiece"});
    auto profile = engine::PostProcessProfile::Create();
    profile->Add<engine::LensMask>();
    eyepiece.AddComponent<engine::PostProcessVolume>(profile);
    FrameBenchmark(state, SceneKind::Level1);
    engine::Destroy(&eyepiece);
    bench.Frame();
}
BENCHMARK(BM_Level1Scope)->DenseRange(0, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Level1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DesertWater)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StandIn)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CoinBurst(benchmark::State& state) {
    DesktopBench& bench = DesktopBench::Get();
    engine::Engine* e = bench.Scene(SceneKind::Menu);
    if (e == nullptr) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    e->MakeCurrent();
    engine::QualitySettings::SetQualityLevel(1);
    game::CurrencyRewardManager* rewards = game::CurrencyRewardManager::Instance.Get();
    game::CoinFlyEffect* effect = rewards ? rewards->cashFlyEffect.Get() : nullptr;
    if (effect == nullptr) {
        state.SkipWithError("the menu has no cash effect");
        return;
    }
    // Thirty coins, all prepared before the first burst is timed.
    effect->maxPoolSize = 30;
    effect->burstCoinCount = 30;
    int bursts = 0;
    for (auto _ : state) {
        if (!effect->gameObject().activeSelf()) {
            game::EconomyService::AddCash(100);
            rewards->AddCashWithEffect();
            ++bursts;
        }
        bench.Frame();
    }
    state.counters["bursts"] = bursts;
    state.counters["coinsMade"] = effect->coinsMade();
}
BENCHMARK(BM_CoinBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The number written right after `prefix` in the program's output.
std::optional<double> NumberAfter(const std::string& text, const std::string& prefix) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    const char* begin = text.c_str() + at + prefix.size();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    return value;
}

void StartToFirstFrame(benchmark::State& state, const std::string& extraArgs) {
    DesktopBench& bench = DesktopBench::Get();  // makes sure a display exists
    if (bench.window() == nullptr) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("sniper-bench-run-" + std::to_string(getpid()));
    double firstFrame = 0, memory = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A fresh store each time: the normal start opens the splash, whose loading screen brings level 1.
        const std::string command = "ALSOFT_DRIVERS=null '" + std::string(SNIPER_BIN_DIR) + "/sniper' --data-dir '" +
                                    (dir / "data").string() + "' --screen 1280x720 --frames 300 " + extraArgs + " > '" +
                                    (dir / "out.txt").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sniper failed");
            break;
        }
        std::ifstream file(dir / "out.txt");
        std::stringstream text;
        text << file.rdbuf();
        const std::optional<double> ms = NumberAfter(text.str(), "first frame presented ");
        const std::optional<double> mb = NumberAfter(text.str(), "peak memory ");
        if (!ms || !mb) {
            state.SkipWithError("sniper did not report its first frame and memory");
            break;
        }
        firstFrame = *ms;
        memory = *mb;
        state.SetIterationTime(*ms / 1000.0);
    }
    fs::remove_all(dir);
    state.counters["firstFrameMs"] = firstFrame;
    state.counters["peakMemoryMB"] = memory;
}
void BM_StartToFirstFrame(benchmark::State& state) {
    StartToFirstFrame(state, "");
}
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    StartToFirstFrame(state, "--scene 'Main Menu Screen'");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
