#pragma once
// MonetizationContext: every piece of state the package keeps for a run, owned by the Engine as one of
// its subsystems. The package's static facades (ThreadDispatcher, DelayedActionManager, RemoteConfigManager,
// AnalyticsManager, InternetPanelManager, the bootstrap) are thin accessors to the current Engine's
// context, so a fresh Engine (each test) starts the package from nothing.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/services/ThreadDispatcher.h"
#include "monetization/core/DelayedActionManager.h"

namespace engine {
class ServicePlatform;
}

namespace monetization {

class RemoteConfigManagerState;
class AnalyticsState;
class InternetPanelState;
class BootstrapState;
class AdsState;
class ConsentState;
class PurchasingState;

// A game value the remote configuration may overwrite after the first successful fetch (the game's
// tunable constants): its key, its current value (the default registered), and how to store a new one.
struct RemoteTunable {
    using Value = std::variant<bool, int, float>;
    std::string key;
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

class MonetizationContext final : public engine::EngineSubsystem {
public:
    MonetizationContext();
    ~MonetizationContext() override;

    // The current Engine's context, added on first use.
    static MonetizationContext& Current();

    engine::ServicePlatform& platform() const { return _platform; }
    engine::ThreadDispatcher& dispatcher() { return _dispatcher; }
    DelayedActions& delayedActions() { return _delayed; }
    RemoteConfigManagerState& remote();
    AnalyticsState& analytics();
    InternetPanelState& internet();
    BootstrapState& bootstrap();
    AdsState& ads();
    ConsentState& consent();
    PurchasingState& purchasing();
    // The ads state if it was created (hosts tearing down must not create one).
    AdsState* adsIfCreated() const { return _ads.get(); }
    ConsentState* consentIfCreated() const { return _consent.get(); }

    // The game's tunables, in the order they are registered and reported (set by the program's host).
    std::vector<RemoteTunable>& tunables() { return _tunables; }
    // The player's global level number, for the ad revenue payload (set by the program's host).
    std::function<int()> globalLevel;

    // Real seconds since start on the run's clock.
    double realTime() const;
    // Debug builds: asserts that the caller is on the main thread (the one that created the context).
    void CheckMainThread(const char* what) const;

private:
    engine::ServicePlatform& _platform;
    std::thread::id _mainThread;
    engine::ThreadDispatcher _dispatcher;
    DelayedActions _delayed;
    std::vector<RemoteTunable> _tunables;
    // Torn down in reverse: the bootstrap and the panel before the services they use.
    std::unique_ptr<RemoteConfigManagerState> _remote;
    std::unique_ptr<AnalyticsState> _analytics;
    std::unique_ptr<InternetPanelState> _internet;
    std::unique_ptr<AdsState> _ads;
    std::unique_ptr<ConsentState> _consent;
    std::unique_ptr<PurchasingState> _purchasing;
    std::unique_ptr<BootstrapState> _bootstrap;
};

// Hands work to the main thread; the one call of the package that any thread may make.
namespace ThreadDispatcher {
void Enqueue(std::function<void()> action);
}

}  // namespace monetization
