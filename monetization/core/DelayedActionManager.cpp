#include "monetization/core/DelayedActionManager.h"

#include <cmath>
#include <exception>

#include "engine/log/Format.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"

namespace monetization {

void DelayedActions::Add(std::function<void()> action, float delaySeconds, std::string actionName) {
    if (!action) return;
    if (!actionName.empty()) {
        Message::Log(Tag::SDK,
                     engine::Format("Added action '{0}' to be invoked after {1}s delay", actionName, delaySeconds));
    }
    _entries.push_back({std::move(action), delaySeconds, std::move(actionName), _now()});
}

void DelayedActions::Tick() {
    const double now = _now();
    // Back to front, by index: an action may add entries (they are checked from the next tick on, since
    // they land behind the walk) and nothing refers into the vector across the call.
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (i >= _entries.size()) continue;
        const double elapsed = now - _entries[i].started;
        if (elapsed < static_cast<double>(_entries[i].delay)) continue;
        Entry entry = std::move(_entries[i]);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        if (!entry.name.empty()) {
            Message::Log(Tag::SDK, engine::Format("Invoking action '{0}', Elapsed {1} milliseconds", entry.name,
                                                  static_cast<long long>(std::floor(elapsed * 1000.0))));
        }
        try {
            entry.action();
        } catch (const std::exception& error) {
            Message::LogException(Tag::SDK, error);
        } catch (...) {
            Message::LogException(Tag::SDK, "unknown exception");
        }
    }
}

namespace DelayedActionManager {
void Add(std::function<void()> action, float delaySeconds, std::string actionName) {
    MonetizationContext::Current().delayedActions().Add(std::move(action), delaySeconds, std::move(actionName));
}
}  // namespace DelayedActionManager

}  // namespace monetization
