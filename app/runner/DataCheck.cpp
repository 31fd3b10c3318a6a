#include "app/runner/DataCheck.h"

#include <cstdio>
#include <string>

#include "app/host/GameHost.h"
#include "app/runner/Run.h"
#include "content/ContentRegistry.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "monetization/config/ConfigurationChecks.h"

namespace runner {

namespace {
// Long enough for a map to bring in the scenes it loads after it (half a second, then a background load).
constexpr int kFramesPerScene = 90;
}  // namespace

int RunDataCheck(const RunnerOptions& options) {
    engine::Log::SetStderrEnabled(false);
    std::size_t errors = 0;
    std::size_t warnings = 0;
    auto print = [&](const std::string& line, bool isError) {
        std::printf("%s: %s\n", isError ? "error" : "warning", line.c_str());
        (isError ? errors : warnings) += 1;
    };

    // The check runs in a game of its own, on a memory store: the player's store is never touched.
    engine::EngineSettings settings;
    settings.seed = options.seed;
    host::GameHost game({.settings = settings});
    engine::Engine& engine = game.engine();
    {
        engine::AssetProblems problems(false);
        content::RegisterAssetChecks();
        monetization::RegisterConfigurationChecks();
        engine::Assets::CheckRegistered();
        for (const engine::AssetProblem& problem : problems.Items()) {
            print(problem.Text(), problem.level == engine::LogLevel::Error);
        }
    }

    // Building a scene reads its data and wires its objects: whatever it logs as a warning or error is a
    // problem of that scene.
    for (const std::string& scene : content::CheckedScenes()) {
        engine::LogCapture capture;
        engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Single);
        engine.Step(kFramesPerScene);
        for (const engine::LogRecord& record : capture.Records()) {
            if (record.level == engine::LogLevel::Info) continue;
            print("scene \"" + scene + "\": " + record.text, record.level == engine::LogLevel::Error);
        }
    }

    std::printf("data check: %zu errors, %zu warnings\n", errors, warnings);
    return errors == 0 ? ExitOk : ExitExpectation;
}

}  // namespace runner
