#pragma once
// StandIn: the shared base of the outside-service stand-ins. Each offers the calls of the service it
// replaces and answers them the way the sim configuration (or a test) scripts: at once, after a delay on
// the run's clock, with a failure code, or never. Answers arrive on the stand-in's own worker thread, as
// the real services' callbacks do. Every call is journaled for tests.
//
// A derived stand-in calls Shutdown() first in its destructor, so no answer runs against a half-destroyed
// object. Keys and tokens are never journaled in clear (Redacted).

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/ServiceOutcome.h"

namespace engine {

class ServicePlatform;
class StandInWorker;

struct ServiceCall {
    std::string call;
    nlohmann::json detail;  // arguments as the stand-in saw them
};

class StandIn {
public:
    // Reads its outcomes and settings from platform.ServiceSettings(name) and starts its worker.
    StandIn(std::string name, ServicePlatform& platform);
    virtual ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    const std::string& name() const { return _name; }
    ServicePlatform& platform() const { return _platform; }
    // The service's object from the sim configuration ("calls" and the stand-in's own settings).
    const nlohmann::json& settings() const { return _settings; }

    // Any thread.
    void SetOutcome(std::string call, ServiceOutcome outcome);
    ServiceOutcome OutcomeOf(std::string_view call) const;

    // Any thread.
    void Record(std::string call, nlohmann::json detail = nlohmann::json::object());
    std::vector<ServiceCall> Journal() const;
    std::size_t Count(std::string_view call) const;
    void ClearJournal();

    // Answers `call` as scripted: on the worker, after the delay, onSuccess() or onFailure(outcome); never
    // for Never. An empty handler is skipped.
    void Answer(std::string_view call, std::function<void()> onSuccess,
                std::function<void(const ServiceOutcome&)> onFailure = {});
    // Runs `job` on the worker after `delaySeconds` of the run's clock.
    void Post(double delaySeconds, std::function<void()> job);
    // Blocks until the worker has run every due job (not from the worker itself).
    void WaitUntilIdle();

    // What a secret is written as in journals, logs and files.
    static std::string Redacted(std::string_view secret);

protected:
    // Stops the worker (idempotent); answers not yet given are dropped.
    void Shutdown();

private:
    std::string _name;
    ServicePlatform& _platform;
    nlohmann::json _settings;
    mutable std::mutex _mutex;
    std::map<std::string, ServiceOutcome, std::less<>> _outcomes;
    std::vector<ServiceCall> _journal;
    std::unique_ptr<StandInWorker> _worker;
};

}  // namespace engine
