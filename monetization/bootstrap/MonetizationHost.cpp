/*
 * Drives the monetization services from one engine component. Start fills the list of tickables,
 * subscribes to pause, focus and app state changes, and schedules a delayed step that may add the
 * internet watcher. Update then ticks the list in order, and OnDestroy detaches from the ad SDK
 * and disposes analytics and remote configuration. Work raised on other threads reaches the main
 * thread through the dispatcher, which is the first entry in the list.
 */
#include "monetization/bootstrap/MonetizationHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/sim/SimAdScreen.h"
#include "monetization/ads/sim/SimMobileAds.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/config/Configurations.h"
#include "monetization/consent/ConsentManager.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/internet/InternetPanelManager.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

namespace {

// Adapts any callable to ITickable, so that a lambda can sit in the list beside real services.
template <class F>
class TickFunction final : public ITickable {
public:
    explicit TickFunction(F f) : _f(std::move(f)) {}
    void Tick() override { _f(); }

private:
    F _f;
};

template <class F>
std::shared_ptr<ITickable> MakeTickable(F f) {
    return std::make_shared<TickFunction<F>>(std::move(f));
}

}  // namespace

void MonetizationHost::Start() {
    MonetizationContext& context = MonetizationContext::Current();
    // Registration order is tick order: work queued from other threads runs first, then delayed
    // actions, then the simulated screens, which therefore see the results of both in the same
    // frame. The lambdas hold the context by reference, so it must outlive their ticking.
    tickables.push_back(MakeTickable([&context] { context.dispatcher().Tick(); }));
    tickables.push_back(MakeTickable([&context] { context.delayedActions().Tick(); }));
    // What the simulated services draw (ads, the consent form, the purchase sheet).
    tickables.push_back(MakeTickable([&context] {
        context.ads().Tick();
        context.consent().Tick();
        context.purchasing().Tick();
    }));
    // The object has to survive scene changes, or the ticking would end with the scene that holds
    // it.
    engine::DontDestroyOnLoad(&gameObject());
    if (auto* device = engine::DeviceServices::Current()) {
        _pause = device->pauseChanged.SubscribeScoped(
            [](bool paused) { Message::Log(Tag::AppCycle, std::string("Pause: ") + (paused ? "True" : "False")); });
        _focus = device->focusChanged.SubscribeScoped(
            [](bool focus) { Message::Log(Tag::AppCycle, std::string("Focus: ") + (focus ? "True" : "False")); });
    }
    // Raised on the ad SDK's thread: only the log and the dispatcher are safe there.
    engine::ThreadDispatcher* dispatcher = &context.dispatcher();
    // The returned subscription is kept so that OnDestroy can remove it.
    _appState = context.ads().admobSdk().appStateChanged.Subscribe([dispatcher](AppState state) {
        Message::Log(Tag::Admob,
                     std::string("AppStateChanged: ") + (state == AppState::Foreground ? "Foreground" : "Background"));
        // Only a return to the foreground asks for an app open ad, and the request waits for the
        // dispatcher's next tick.
        if (state == AppState::Foreground) dispatcher->Enqueue([] { AdsManager::ShowAppOpen(); });
    });
    // The delayed action can outlive this host, so it holds a Ref and does nothing if the host is
    // gone by then.
    engine::Ref<MonetizationHost> self(this);
    DelayedActionManager::Add(
        [self] {
            if (MonetizationHost* host = self.Get()) host->CreateInternetPanel();
        },
        2.0f, "Create Internet Panel");
}

void MonetizationHost::CreateInternetPanel() {
    MonetizationContext& context = MonetizationContext::Current();
    const auto& configuration = context.internet().configuration();
    // Checked when the delayed action runs, so remote values that arrived since Start count. Both
    // conditions must hold, otherwise no watcher is added.
    if (configuration->Visibility == PanelVisibility::UpdateLoop &&
        RemoteConfigManager::Configuration().ShowInternetPopup) {
        tickables.push_back(context.internet().CreateWatcher());
    }
}

void MonetizationHost::Update() {
    // By index, re-reading the size: a service added during the walk is ticked this frame.
    for (std::size_t i = 0; i < tickables.size(); ++i) {
        // The copied pointer keeps the tickable alive and reachable even if its Tick adds an entry
        // and the vector reallocates.
        std::shared_ptr<ITickable> tickable = tickables[i];
        tickable->Tick();
    }
}

void MonetizationHost::OnDestroy() {
    // At shutdown the engine or the context may already be gone, and then there is nothing to
    // detach from.
    if (!engine::Engine::TryCurrent()) return;
    auto* context = engine::Engine::Current().GetSubsystem<MonetizationContext>();
    if (!context) return;
    if (AdsState* ads = context->adsIfCreated()) {
        ads->IsInitialized = false;
        // Ends the callbacks that enqueue through the dispatcher pointer captured in Start.
        if (_appState) ads->admobSdk().appStateChanged.Unsubscribe(_appState);
    }
    if (ConsentState* consent = context->consentIfCreated()) consent->ConsentServices.clear();
    context->analytics().Dispose();
    context->remote().Dispose();
}

}  // namespace monetization
