// Memory over a long run: the autoplay bot plays level after level headless, from a fresh store, with the
// trace written to a file as a real run writes it, and the process's resident memory is read after 100
// levels and after the last one. Memory must stay flat: growth per level near zero, not hundreds of KB.
//
//   bench_app_runner --benchmark_filter=LongPlay       (2,000 levels; a few minutes in a release build)
//   SNIPER_LONG_PLAY_LEVELS=300 bench_app_runner       (a shorter run)
//
// Counters: rss_mb_at_100, rss_mb_at_end, growth_kb_per_level (between the two), levels_per_s. A level is
// one decided outcome, won or lost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/runner/Run.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/level/GameplayLevelHandler.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFirstSample = 100;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

std::int64_t LevelsToPlay() {
    const char* levels = std::getenv("SNIPER_LONG_PLAY_LEVELS");
    const std::int64_t count = levels ? std::strtoll(levels, nullptr, 10) : 2000;
    return count > kFirstSample ? count : kFirstSample + 1;
}

void LongPlay(benchmark::State& state) {
    const std::int64_t target = LevelsToPlay();
    const fs::path dir = fs::temp_directory_path() / ("sniper-long-play-" + std::to_string(::getpid()));
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        runner::RunnerOptions options;
        options.dataDir = (dir / "data").string();
        options.traceFile = (dir / "trace.jsonl").string();
        options.bot = true;

        std::int64_t levels = 0;
        double atFirst = 0;
        engine::ScopedSubscription outcomes;
        runner::RunHooks hooks;
        // The run is stepped as the headless program steps it; it ends as "quit" once the levels are played.
        hooks.onEngineReady = [&](engine::Engine& engine) {
            outcomes = game::GameplayLevelHandler::OutcomeDecided().SubscribeScoped([&](const game::LevelOutcome&) {
                if (++levels == kFirstSample) atFirst = ResidentMegabytes();
                if (levels >= target) engine.RequestQuit();
            });
        };
        const auto start = std::chrono::steady_clock::now();
        const int status = runner::RunGame(options, hooks);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double atEnd = ResidentMegabytes();
        if (status != runner::ExitOk || levels < target) {
            state.SkipWithError("the run ended before its levels were played");
            break;
        }
        state.counters["levels"] = static_cast<double>(levels);
        state.counters["rss_mb_at_100"] = atFirst;
        state.counters["rss_mb_at_end"] = atEnd;
        state.counters["growth_kb_per_level"] = (atEnd - atFirst) * 1024.0 / static_cast<double>(levels - kFirstSample);
        state.counters["levels_per_s"] = static_cast<double>(levels) / seconds;
    }
    fs::remove_all(dir);
    engine::Log::SetStderrEnabled(true);
}

BENCHMARK(LongPlay)->Name("LongPlay")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
