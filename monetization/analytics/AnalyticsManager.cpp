/*
 * Spreads one report of an event, ad revenue or a purchase over several analytics networks, and
 * tells listeners of revenue. AnalyticsState owns the simulated services and the networks built on
 * them; the AnalyticsManager functions forward to the state of the current MonetizationContext.
 * Create must come first, since AnalyticsState passes these reports to the networks only between
 * Create and Dispose, while the two revenue events are raised regardless.
 */
#include "monetization/analytics/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/services/StandIn.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"

namespace monetization {

// Must run on the main thread, whose id is kept for ReportAdRevenue. The networks hold references
// to the simulated services, which are therefore declared, and so built, before them.
AnalyticsState::AnalyticsState(MonetizationContext& context)
    : _context(context),
      _mainThread(std::this_thread::get_id()),
      _firebaseAppSim(context.platform()),
      _firebaseSim(context.platform()),
      _appMetricaSim(context.platform()),
      _adjustSim(context.platform()),
      _firebase(_firebaseSim, _firebaseAppSim, context.dispatcher()),
      _appMetrica(_appMetricaSim, [&context] { return context.globalLevel ? context.globalLevel() : 0; }),
      _adjust(_adjustSim, _appMetricaSim, context.dispatcher()),
      _taichi(_firebase) {}

AnalyticsState::~AnalyticsState() = default;

void AnalyticsState::Create() {
    if (_created) return;
    _created = true;
    _appMetrica.Create();
}

void AnalyticsState::Initialize() {
    if (_disposed) return;
    Message::Log(Tag::SDK, "Initializing Analytics Manager...");
    _firebase.Initialize();
    _adjust.Initialize();
}

void AnalyticsState::Dispose() {
    _disposed = true;
}

void AnalyticsState::SendEvent(const std::string& name, const EventParams* params) {
    _context.CheckMainThread("AnalyticsManager::SendEvent off the main thread");
    // Events sent before Create are lost here, ahead of Firebase's own cache.
    if (!_created || _disposed) return;
    _appMetrica.SendEvent(name, params);
    _firebase.SendEvent(name, params);
}

void AnalyticsState::ReportAdRevenue(const AdRevenueInfo& info) {
    if (std::this_thread::get_id() != _mainThread) {
        // The report is copied, since the caller's reference may be gone when the queued call
        // runs; that call then passes the thread test.
        _context.dispatcher().Enqueue([this, info] { ReportAdRevenue(info); });
        return;
    }
    // Unit ids are settings, never logged.
    AdRevenueInfo shown = info;
    shown.AdUnitName = engine::StandIn::Redacted(info.AdUnitName);
    Message::Log(Tag::SDK, "Ad revenue paid: " + shown.ToString());
    if (_created && !_disposed) {
        _firebase.ReportAdRevenue(info);
        _taichi.ReportAdRevenue(info);
        _adjust.ReportAdRevenue(info);
        _appMetrica.ReportAdRevenue(info);
    }
    OnAdRevenuePaidEvent.Invoke(info);
}

void AnalyticsState::ReportInAppRevenue(const InAppRevenueInfo& info) {
    _context.CheckMainThread("AnalyticsManager::ReportInAppRevenue off the main thread");
    if (_created && !_disposed) {
        _firebase.SendInAppPurchaseEvent(info);
        _appMetrica.SendInAppPurchaseEvent(info);
    }
    OnPurchaseSuccessEvent.Invoke(info);
}

// An exception reported before Create is dropped, as AppMetrica is not yet active; Dispose does
// not stop later ones.
void AnalyticsState::ReportUnhandledException(std::string_view what) {
    if (_appMetrica.IsInitialized()) _appMetricaSim.ReportUnhandledException(what, "");
}

namespace AnalyticsManager {

AnalyticsState& State() {
    return MonetizationContext::Current().analytics();
}
void Create() {
    State().Create();
}
void Initialize() {
    State().Initialize();
}
void SendEvent(const std::string& name) {
    State().SendEvent(name, nullptr);
}
void SendEvent(const std::string& name, const EventParams& params) {
    State().SendEvent(name, &params);
}
void SendAppMetricaEvent(const std::string& name, const std::vector<std::string>& nested) {
    // Bypasses the created and disposed tests of AnalyticsState; the network's own start-up flag
    // is the guard.
    State().appMetrica().SendEvent(name, nested);
}
void SendAppMetricaEvent(const std::string& name, const EventParams& json) {
    State().appMetrica().SendEvent(name, &json);
}
void ReportAdRevenue(const AdRevenueInfo& info) {
    // From an outside service's thread: reach the context without adding anything to the Engine.
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        // Without an Engine or a context the report is dropped.
        if (auto* context = engine->GetSubsystem<MonetizationContext>()) context->analytics().ReportAdRevenue(info);
    }
}
void ReportInAppRevenue(const InAppRevenueInfo& info) {
    State().ReportInAppRevenue(info);
}
void Dispose() {
    State().Dispose();
}

}  // namespace AnalyticsManager

}  // namespace monetization
