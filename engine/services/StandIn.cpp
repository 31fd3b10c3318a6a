/*
 * Turns a scripted outcome into a delayed callback: the constructor parses the configured calls
 * into a map, and Answer looks one up and posts the matching handler to the worker this object
 * owns. One mutex guards the outcome map and the journal; the worker pointer lies outside it and
 * changes only in the constructor and in Shutdown.
 */
#include "engine/services/StandIn.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/services/ServicePlatform.h"
#include "engine/services/StandInWorker.h"

namespace engine {

// _name is declared before _settings, so the lookup reads the stored name and not the moved-from
// parameter.
StandIn::StandIn(std::string name, ServicePlatform& platform)
    : _name(std::move(name)), _platform(platform), _settings(platform.ServiceSettings(_name)) {
    if (auto calls = _settings.find("calls"); calls != _settings.end()) {
        if (calls->is_object()) {
            for (const auto& [call, outcome] : calls->items()) {
                _outcomes[call] = ParseServiceOutcome(outcome, _name + "." + call);
            }
        } else {
            Log::Error("sim config: services." + _name + ".calls is not an object; ignored");
        }
    }
    _worker = std::make_unique<StandInWorker>(_name);
    _platform.Attach(*_worker);
}

StandIn::~StandIn() {
    Shutdown();
}

void StandIn::Shutdown() {
    if (!_worker) return;
    // Detach comes first because the platform keeps raw worker pointers. The reset then joins the
    // thread, so a job already running finishes before this returns.
    _platform.Detach(*_worker);
    _worker.reset();
}

void StandIn::SetOutcome(std::string call, ServiceOutcome outcome) {
    std::lock_guard lock(_mutex);
    _outcomes[std::move(call)] = std::move(outcome);
}

ServiceOutcome StandIn::OutcomeOf(std::string_view call) const {
    std::lock_guard lock(_mutex);
    auto it = _outcomes.find(call);
    // A call without a script gets a default-constructed outcome.
    return it == _outcomes.end() ? ServiceOutcome{} : it->second;
}

void StandIn::Record(std::string call, nlohmann::json detail) {
    std::lock_guard lock(_mutex);
    _journal.push_back({std::move(call), std::move(detail)});
}

std::vector<ServiceCall> StandIn::Journal() const {
    std::lock_guard lock(_mutex);
    return _journal;
}

std::size_t StandIn::Count(std::string_view call) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_journal.begin(), _journal.end(), [&](const ServiceCall& c) { return c.call == call; }));
}

void StandIn::ClearJournal() {
    std::lock_guard lock(_mutex);
    _journal.clear();
}

void StandIn::Answer(std::string_view call, std::function<void()> onSuccess,
                     std::function<void(const ServiceOutcome&)> onFailure) {
    // The outcome is copied when the call is made, so a later SetOutcome does not change an answer
    // already posted.
    ServiceOutcome outcome = OutcomeOf(call);
    // Nothing is queued for Never, so such a call cannot hold up WaitUntilIdle.
    if (outcome.kind == OutcomeKind::Never) return;
    Post(outcome.delaySeconds, [outcome, success = std::move(onSuccess), failure = std::move(onFailure)] {
        if (outcome.kind == OutcomeKind::Succeed) {
            if (success) success();
        } else if (failure) {
            failure(outcome);
        }
    });
}

void StandIn::Post(double delaySeconds, std::function<void()> job) {
    if (_worker) _worker->Post(delaySeconds, std::move(job));
}

void StandIn::WaitUntilIdle() {
    if (_worker) _worker->WaitUntilIdle();
}

std::string StandIn::Redacted(std::string_view secret) {
    return secret.empty() ? std::string() : std::string("<redacted>");
}

}  // namespace engine
