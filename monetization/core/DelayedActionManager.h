#pragma once
// Real-time delayed actions of the package (main thread). Each entry runs once, on the host's tick, after
// its delay in seconds of real time (the run's clock: it keeps going while the time scale is 0). Entries
// due together run newest first. An entry is taken off the list before it runs, so a throwing action is
// reported once and never runs again.

#include <functional>
#include <string>
#include <vector>

namespace monetization {

class DelayedActions {
public:
    // `now` reads real seconds since start.
    explicit DelayedActions(std::function<double()> now) : _now(std::move(now)) { _entries.reserve(8); }

    void Add(std::function<void()> action, float delaySeconds, std::string actionName);
    void Tick();
    std::size_t pending() const { return _entries.size(); }

private:
    struct Entry {
        std::function<void()> action;
        float delay = 0.0f;
        std::string name;
        double started = 0.0;
    };
    std::function<double()> _now;
    std::vector<Entry> _entries;
};

// The facade over the current engine's package.
namespace DelayedActionManager {
void Add(std::function<void()> action, float delaySeconds, std::string actionName = {});
}

}  // namespace monetization
