// Cost of loading a level the way the game does: the map scene (single load), the gameplay scene added in the
// background by the map's loader, the layout chosen from the saved progress, the rifle placed and wired, the
// navigation mesh baked for the map and again with the chosen layout, and the encounter's first part spawned.
// Timed from the map load until the first enemies stand; Engine set-up and tear-down are not timed.
//
// The frame clock runs at 0.25 s per frame so the loader's authored 0.5 s of game time costs two frames
// rather than thirty: what is measured is work, not waiting. Two cases:
//   LevelLoad/NavigationCached  - a level played before in this run: the navigation meshes come from the on-disk
//                                 cache and the data assets from the Engine's cache, warmed by an untimed first
//                                 load in the same Engine (the cache belongs to the Engine, so a fresh Engine
//                                 would read every file again, which the game never does on a replay);
//   LevelLoad/FirstWithBake     - a fresh Engine, an empty navigation cache and a cold data-asset cache: a first
//                                 start.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/host/GameHost.h"
#include "content/level/LevelContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/state/DataSaver.h"

namespace {

std::filesystem::path CacheFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sniper-level-bench-navcache-" + std::to_string(::getpid()));
    return folder;
}

// The progress that leads to each map: level 1 (Sniper Level 1, layout 1), level 2 (Sniper Level Desert,
// layout 2) and the defend level (Sniper Level Defend, defend layout).
const char* SetProgress(std::int64_t map) {
    game::DataSaver::SetCurrentMission(1);
    game::DataSaver::SetCurrentMissionLevel(map == 1 ? 2 : 1);
    game::DataSaver::SetPlayDefendMissionLevel(map == 2);
    return map == 0 ? "Sniper Level 1, layout 1" : map == 1 ? "Sniper Level Desert, layout 2" : "Sniper Level Defend";
}

// The game as the programs assemble it, with the navigation cache below `dataDir` and the progress that leads
// to the map in its own memory store; its asset cache starts cold.
struct LevelWorld {
    LevelWorld(const std::filesystem::path& dataDir, std::int64_t map)
        : game({.settings = Settings(), .dataDir = dataDir, .cacheDir = dataDir, .memoryStore = true}),
          engine(game.engine()) {
        label = SetProgress(map);
    }
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.frameDeltaTime = 0.25;
        return settings;
    }
    // Loads the map of the saved progress and steps until the level is in play (the rifle placed and the
    // encounter's first enemies standing); false when it never got there.
    // A handler left from an earlier load does not count: the level in play is the one this load built.
    bool LoadLevel() {
        game::GameplayHandler* previous = game::GameplayHandler::Current();
        const engine::InstanceId previousId = previous ? previous->instanceId() : engine::InstanceId{};
        engine::SceneManager::LoadScene(content::LevelStartScene());
        for (int frame = 0; frame < 40; ++frame) {
            engine.Step();
            game::GameplayHandler* handler = game::GameplayHandler::Current();
            if (handler && (previous == nullptr || handler->instanceId() != previousId) && handler->SpawnedRifle() &&
                handler->EnemyEncounterSpawner() && handler->EnemyEncounterSpawner()->GetAliveEnemyCount() > 0)
                return true;
        }
        return false;
    }
    host::GameHost game;
    engine::Engine& engine;
    const char* label = "";
};

struct Quiet {
    Quiet() { engine::Log::SetStderrEnabled(false); }
    ~Quiet() { engine::Log::SetStderrEnabled(true); }
};

void LevelLoad(benchmark::State& state, bool bake) {
    Quiet quiet;
    const char* label = "";
    const std::filesystem::path cache = CacheFolder() / (bake ? "bake" : "cached");
    if (!bake) {
        // Fill the cache once with the meshes this level needs.
        LevelWorld warm(cache, state.range(0));
        if (!warm.LoadLevel()) state.SkipWithError("the level did not start");
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (bake) {
            std::error_code ignored;
            std::filesystem::remove_all(cache, ignored);
        }
        auto world = std::make_unique<LevelWorld>(cache, state.range(0));
        label = world->label;
        if (!bake && !world->LoadLevel()) {
            state.SkipWithError("the level did not start");
            break;
        }
        state.ResumeTiming();

        const bool started = world->LoadLevel();

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the level did not start");
            break;
        }
    }
    state.SetLabel(label);
}

void NavigationCached(benchmark::State& state) {
    LevelLoad(state, false);
}
void FirstWithBake(benchmark::State& state) {
    LevelLoad(state, true);
}

BENCHMARK(NavigationCached)
    ->Name("LevelLoad/NavigationCached")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FirstWithBake)
    ->Name("LevelLoad/FirstWithBake")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
