#pragma once
// MonetizationHost: the package's component on "MonetizationObject", kept for the whole run. It ticks the
// package's services every frame (the main-thread dispatcher, the delayed actions, then the no-internet
// watcher once created), logs the app's pause and focus, and tears the package's services down when it
// goes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "monetization/core/Tickable.h"

namespace monetization {

class MonetizationHost final : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<ITickable>> tickables;

    // The check 2 s after start: the watcher exists only in UpdateLoop mode with the remote switch on.
    void CreateInternetPanel();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _pause;
    engine::ScopedSubscription _focus;
    std::uint64_t _appState = 0;
};

}  // namespace monetization
