#pragma once
// AnalyticsManager: the facade through which the game and the package report events, ad revenue and
// purchases. It fans each report out to the networks that handle it (events: AppMetrica, then Firebase;
// ad revenue: Firebase, the revenue-threshold reporter, Adjust, AppMetrica; purchases: Firebase,
// AppMetrica). AppMetrica runs from Create (before the first scene); Firebase and Adjust start at
// Initialize, after consent; Firebase caches events until then.
//
// Main thread only, except ReportAdRevenue: called from another thread it moves itself onto the main
// thread (in order, one frame later).

#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "monetization/analytics/AnalyticsNetworks.h"
#include "monetization/analytics/AnalyticsTypes.h"

namespace monetization {

class MonetizationContext;

// The current run's networks and their stand-ins (part of the MonetizationContext).
class AnalyticsState {
public:
    explicit AnalyticsState(MonetizationContext& context);
    ~AnalyticsState();

    void Create();
    void Initialize();
    void Dispose();
    void SendEvent(const std::string& name, const EventParams* params);
    void ReportAdRevenue(const AdRevenueInfo& info);  // any thread
    void ReportInAppRevenue(const InAppRevenueInfo& info);
    void ReportUnhandledException(std::string_view what);
    bool created() const { return _created; }

    FirebaseAnalyticsNetwork& firebase() { return _firebase; }
    AppMetricaAnalyticsNetwork& appMetrica() { return _appMetrica; }
    AdjustAnalyticsNetwork& adjust() { return _adjust; }
    SimFirebaseApp& firebaseApp() { return _firebaseAppSim; }

    engine::Event<const AdRevenueInfo&> OnAdRevenuePaidEvent;
    engine::Event<const InAppRevenueInfo&> OnPurchaseSuccessEvent;

private:
    MonetizationContext& _context;
    std::thread::id _mainThread;
    SimFirebaseApp _firebaseAppSim;
    SimFirebaseAnalytics _firebaseSim;
    SimAppMetrica _appMetricaSim;
    SimAdjust _adjustSim;
    FirebaseAnalyticsNetwork _firebase;
    AppMetricaAnalyticsNetwork _appMetrica;
    AdjustAnalyticsNetwork _adjust;
    FirebaseTaichiCampaign _taichi;
    bool _created = false;
    bool _disposed = false;
};

namespace AnalyticsManager {
// Builds the networks; AppMetrica activates at once. A second call does nothing.
void Create();
void Initialize();
void SendEvent(const std::string& name);
void SendEvent(const std::string& name, const EventParams& params);
// Obsolete: to AppMetrica only.
void SendAppMetricaEvent(const std::string& name, const std::vector<std::string>& nested);
void SendAppMetricaEvent(const std::string& name, const EventParams& json);
void ReportAdRevenue(const AdRevenueInfo& info);
void ReportInAppRevenue(const InAppRevenueInfo& info);
void Dispose();
AnalyticsState& State();

// The network of that type (FirebaseAnalyticsNetwork, AppMetricaAnalyticsNetwork, AdjustAnalyticsNetwork).
template <class T>
T& GetAnalyticsService() {
    if constexpr (std::is_same_v<T, FirebaseAnalyticsNetwork>) {
        return State().firebase();
    } else if constexpr (std::is_same_v<T, AppMetricaAnalyticsNetwork>) {
        return State().appMetrica();
    } else {
        static_assert(std::is_same_v<T, AdjustAnalyticsNetwork>, "not an analytics network");
        return State().adjust();
    }
}
// That network has started (AppMetrica at Create; Firebase and Adjust after consent).
template <class T>
bool IsNetworkInitialized() {
    return GetAnalyticsService<T>().IsInitialized();
}
}  // namespace AnalyticsManager

}  // namespace monetization
