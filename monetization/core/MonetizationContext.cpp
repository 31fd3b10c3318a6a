/*
 * Owns the package's services for one Engine and builds each of them the first time its accessor
 * is called, handing it this context so that it can reach the others. The dispatcher and the
 * delayed actions exist from construction. Teardown follows a fixed order in the destructor.
 */
#include "monetization/core/MonetizationContext.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/services/ServicePlatform.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/consent/ConsentManager.h"
#include "monetization/core/Message.h"
#include "monetization/internet/InternetPanelManager.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

// The thread that runs this constructor becomes the main thread for CheckMainThread, so the first
// call of Current() has to come from there. The clock lambda is only stored here; realTime() runs
// when the delayed actions ask for it.
MonetizationContext::MonetizationContext()
    : _platform(engine::ServicePlatform::Current()),
      _mainThread(std::this_thread::get_id()),
      _delayed([this] { return realTime(); }) {
    _dispatcher.SetFailureHandler([this](std::string_view what) {
        Message::LogException(Tag::Dispatcher, what);
        // Reads the pointer instead of calling analytics(), so a failing action never creates the
        // analytics state just to report itself.
        if (_analytics) _analytics->ReportUnhandledException(what);
    });
}

// Dependents go first, so analytics and the remote configuration are still there while the others
// are destroyed. A destructor must not ask for a state reset before it: the accessor would build a
// new one.
MonetizationContext::~MonetizationContext() {
    _bootstrap.reset();
    _purchasing.reset();
    _consent.reset();
    _ads.reset();
    _internet.reset();
    _analytics.reset();
    _remote.reset();
}

MonetizationContext& MonetizationContext::Current() {
    return engine::Engine::Current().GetOrAddSubsystem<MonetizationContext>();
}

double MonetizationContext::realTime() const {
    return engine().clock().realtimeSinceStartup;
}

void MonetizationContext::CheckMainThread(const char* what) const {
#ifndef NDEBUG
    if (std::this_thread::get_id() != _mainThread) {
        engine::ReportAssertionFailure("main thread", what, __FILE__, __LINE__);
    }
#else
    static_cast<void>(what);
#endif
}

// The pointer is set only after the constructor has returned, so a state must not ask for itself
// through its accessor while it is being constructed. This holds for the accessors below too.
RemoteConfigManagerState& MonetizationContext::remote() {
    if (!_remote) _remote = std::make_unique<RemoteConfigManagerState>(*this);
    return *_remote;
}

AnalyticsState& MonetizationContext::analytics() {
    if (!_analytics) _analytics = std::make_unique<AnalyticsState>(*this);
    return *_analytics;
}

InternetPanelState& MonetizationContext::internet() {
    if (!_internet) _internet = std::make_unique<InternetPanelState>(*this);
    return *_internet;
}

BootstrapState& MonetizationContext::bootstrap() {
    if (!_bootstrap) _bootstrap = std::make_unique<BootstrapState>(*this);
    return *_bootstrap;
}

AdsState& MonetizationContext::ads() {
    if (!_ads) _ads = std::make_unique<AdsState>(*this);
    return *_ads;
}

ConsentState& MonetizationContext::consent() {
    if (!_consent) _consent = std::make_unique<ConsentState>(*this);
    return *_consent;
}

PurchasingState& MonetizationContext::purchasing() {
    if (!_purchasing) _purchasing = std::make_unique<PurchasingState>(*this);
    return *_purchasing;
}

namespace ThreadDispatcher {
// The context is looked up now, not when the action runs, so the work lands in the queue of the
// Engine that is current at this call.
void Enqueue(std::function<void()> action) {
    MonetizationContext::Current().dispatcher().Enqueue(std::move(action));
}
}  // namespace ThreadDispatcher

}  // namespace monetization
