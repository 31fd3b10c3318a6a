#pragma once
// ServicePlatform: the engine subsystem the outside-service stand-ins share. It holds the sim
// configuration (scripted outcomes per service, read from --sim-config or set by tests), the data folder
// the analytics stand-ins write to, the workers of every live stand-in, and the trace hook the headless
// runner listens on.
//
// Once per frame, first of all subsystems, it publishes the run's clock (real time since start) to the
// workers; in deterministic mode (the headless runner, tests) it then waits until every worker is idle,
// so every answer that is due has been handed to the main-thread dispatcher before any game code runs.
// It also applies the scripted connectivity timeline to the device services.
//
// Sim configuration (JSON object, every member optional):
//   "platform":     {"editor": bool (default false: the device platform), "language": text ("English")}
//   "connectivity": bool, or [{"t": seconds, "online": bool}, ...] (from t on; before the first: the machine)
//   "services":     {"<service>": {"calls": {"<call>": outcome, ...}, other settings of that stand-in}}
// An outcome is described in ServiceOutcome.h.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;
class StandInWorker;

class ServicePlatform final : public EngineSubsystem {
public:
    ServicePlatform() = default;
    ~ServicePlatform() override;

    // The current Engine's platform, added on first use.
    static ServicePlatform& Current();

    int tickOrder() const override { return -1000; }
    void OnPlatformEvents() override;

    // Reads the sim configuration file. A missing or bad file is logged and leaves the configuration empty.
    bool LoadConfig(const std::filesystem::path& file);
    // Takes a configuration object (anything else is logged and read as empty).
    void SetConfig(nlohmann::json config);
    const nlohmann::json& config() const { return _config; }
    // The "services" member of that name: an object, empty when absent.
    nlohmann::json ServiceSettings(std::string_view service) const;

    // The platform reports the editor instead of a device.
    bool editorMode() const;
    std::string systemLanguage() const;

    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    // Empty: the stand-ins write no files.
    void SetDataFolder(std::filesystem::path folder) { _dataFolder = std::move(folder); }

    // Wait for idle workers each frame before game code runs.
    bool deterministic() const { return _deterministic; }
    void SetDeterministic(bool on) { _deterministic = on; }

    // The run's clock the workers follow (seconds of real time since start).
    double runTime() const { return _runTime; }
    // Main thread: blocks until every worker is idle.
    void WaitUntilIdle();

    // Stand-ins: register the worker they answer on (main thread).
    void Attach(StandInWorker& worker);
    void Detach(StandInWorker& worker);

    // What a stand-in reports to the trace (main thread): a kind ("analytics") and its fields.
    void Trace(std::string_view kind, const nlohmann::json& fields) { traced.Invoke(kind, fields); }
    Event<std::string_view, const nlohmann::json&> traced;

private:
    void ApplyConnectivity();

    nlohmann::json _config = nlohmann::json::object();
    std::filesystem::path _dataFolder;
    std::vector<StandInWorker*> _workers;
    double _runTime = 0.0;
    bool _deterministic = false;
};

}  // namespace engine
