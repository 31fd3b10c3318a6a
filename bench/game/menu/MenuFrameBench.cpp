// The menu headless, as the programs assemble it:
//   MenuBuild   loading "Main Menu Screen" with every panel built (the 70-button mission map, the tab bar, the
//               dialogs, the loading panel) up to its first frame;
//   MenuFrame   one frame of the menu once it settled, with the mission map relaid out every frame (its
//               content moved by a scroll, so the 70 buttons, 7 sections and lock panels are placed again).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/host/GameHost.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/MissionManager.h"
#include "game/menu/SceneSearch.h"
#include "game/menu/UIManager.h"
#include "game/state/DataSaver.h"

namespace {

struct MenuWorld {
    MenuWorld()
        : dataDir(std::filesystem::temp_directory_path() / ("sniper-menu-bench-" + std::to_string(::getpid()))),
          game({.dataDir = dataDir, .memoryStore = true}) {
        game::DataSaver::SetCurrentMission(3);
        game::DataSaver::SetCurrentMissionLevel(4);
    }
    ~MenuWorld() {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    void Load() {
        engine::SceneManager::LoadScene(content::kMenuSceneName);
        game.engine().Step();
    }

    std::filesystem::path dataDir;
    host::GameHost game;
};

struct Quiet {
    Quiet() { engine::Log::SetStderrEnabled(false); }
    ~Quiet() { engine::Log::SetStderrEnabled(true); }
};

void MenuBuild(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<MenuWorld>();
        state.ResumeTiming();
        world->Load();
        state.PauseTiming();
        if (!game::UIManager::Instance) state.SkipWithError("the menu did not start");
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MenuBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void MenuFrame(benchmark::State& state) {
    Quiet quiet;
    MenuWorld world;
    world.Load();
    engine::Engine& engine = world.game.engine();
    engine.Step(60);  // the smooth scroll ends
    std::vector<game::MissionManager*> missions = game::FindAllInLoadedScenes<game::MissionManager>();
    if (missions.empty() || !missions[0]->scrollRect) {
        state.SkipWithError("no mission map");
        return;
    }
    engine::ScrollRect& scroll = *missions[0]->scrollRect.Get();
    engine::UiSystem& ui = *engine.GetSubsystem<engine::UiSystem>();
    const std::uint64_t passesBefore = ui.layoutPassCount();
    float position = 0.0f;
    for (auto _ : state) {
        position = position > 0.99f ? 0.0f : position + 0.01f;
        scroll.SetVerticalNormalizedPosition(position);
        engine.Step();
        ui.BuildDrawList();  // what the desktop draws from
    }
    state.counters["layoutPasses/frame"] =
        static_cast<double>(ui.layoutPassCount() - passesBefore) / static_cast<double>(state.iterations());
    state.counters["elements"] = static_cast<double>(ui.elementCount());
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
