// The arsenal in the menu headless, as the programs assemble it:
//   ArsenalCardRebuild  one opening of the arsenal (its enable: the five rifle cards rebuilt from their template,
//                       the shown rifle's controls and six statistic bars) and the frame that flushes the old
//                       cards, alternating with the home panel;
//   ArsenalPartsTab     the parts tab opened and closed again: six part cards with their level dots built, the
//                       rifle cards rebuilt on the way back, and the frame that destroys what was replaced.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/host/GameHost.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/MissionManager.h"
#include "game/menu/SceneSearch.h"
#include "game/menu/UIManager.h"

namespace {

struct ArsenalWorld {
    ArsenalWorld()
        : dataDir(std::filesystem::temp_directory_path() / ("sniper-arsenal-bench-" + std::to_string(::getpid()))),
          game({.dataDir = dataDir, .memoryStore = true}) {
        engine::Log::SetStderrEnabled(false);
        engine::SceneManager::LoadScene(content::kMenuSceneName);
        game.engine().Step(60);
    }
    ~ArsenalWorld() {
        engine::Log::SetStderrEnabled(true);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    std::filesystem::path dataDir;
    host::GameHost game;
};

void ArsenalCardRebuild(benchmark::State& state) {
    ArsenalWorld world;
    game::UIManager* manager = game::UIManager::Instance.Get();
    if (manager == nullptr) {
        state.SkipWithError("the menu did not start");
        return;
    }
    for (auto _ : state) {
        manager->ShowMainPanel(game::UIPanelID::WeaponPanel);
        world.game.engine().Step();
        state.PauseTiming();
        manager->ShowMainPanel(game::UIPanelID::MainMenu);
        world.game.engine().Step();
        state.ResumeTiming();
    }
}
BENCHMARK(ArsenalCardRebuild)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ArsenalPartsTab(benchmark::State& state) {
    ArsenalWorld world;
    game::UIManager* manager = game::UIManager::Instance.Get();
    std::vector<game::MissionManager*> missions = game::FindAllInLoadedScenes<game::MissionManager>();
    if (manager == nullptr || missions.empty() || !missions[0]->arsenalHandler) {
        state.SkipWithError("no arsenal");
        return;
    }
    manager->ShowMainPanel(game::UIPanelID::WeaponPanel);
    world.game.engine().Step();
    game::ArsenalHandler& arsenal = *missions[0]->arsenalHandler.Get();
    for (auto _ : state) {
        arsenal.OpenUpgrades();
        arsenal.BackFromUpgrades();
        world.game.engine().Step();
    }
}
BENCHMARK(ArsenalPartsTab)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
