#pragma once
// ReplayRecorder: records every level played in a run as a replay (ReplayFormat.h) in the data folder.
// A record begins when a level's map scene begins to build (the clocks, the random state and the store are
// taken then), gathers the pointer stream and back presses as the frames take them in, and ends a few real
// seconds after the level's outcome (the kill cam's ride is part of what a replay shows). Input after the
// outcome (the result panel's buttons) is not recorded. A level left without an outcome leaves no replay.
// Main thread only; the runner feeds it every frame after the step.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/ReplayFormat.h"
#include "engine/core/Event.h"

namespace engine {
class Engine;
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace game {
struct LevelOutcome;
}

namespace runner {

class ReplayRecorder {
public:
    // Real seconds recorded after the outcome.
    static constexpr double kTailSeconds = 4.0;

    ReplayRecorder(engine::Engine& engine, std::filesystem::path folder, std::string contentHash, std::uint64_t seed);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After every frame's step.
    void AfterFrame();
    // Keeps the record of a level that has its outcome now, without the rest of its tail.
    void KeepNow();
    // The replay written last in this run, or empty.
    const std::filesystem::path& lastWritten() const { return _lastWritten; }

private:
    struct Record {
        ReplayHeader header;
        std::string mapScene;
        nlohmann::json steps = nlohmann::json::array();
        std::optional<std::int64_t> outcomeFrame;
        nlohmann::json outcome;
        nlohmann::json storeAtOutcome;
        double tailLeft = kTailSeconds;
    };

    void Begin(engine::Scene& scene, engine::LoadSceneMode mode);
    void Outcome(const game::LevelOutcome& outcome);
    void AddFrameTime(double seconds);
    void Write();

    engine::Engine& _engine;
    std::filesystem::path _folder;
    std::string _content;
    std::uint64_t _seed;
    std::optional<Record> _record;
    std::filesystem::path _lastWritten;
    engine::ScopedSubscription _building;
    engine::ScopedSubscription _input;
    engine::ScopedSubscription _outcome;
};

// The replay as a script's text: header, then one step a line.
std::string ReplayText(const std::string& about, const std::string& scene, const ReplayHeader& header,
                       const nlohmann::json& steps);

}  // namespace runner
