#pragma once
// The analytics networks behind AnalyticsManager: each turns the package's reports into the calls of its
// service's stand-in. Main thread only.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ThreadDispatcher.h"
#include "monetization/analytics/AnalyticsStandIns.h"
#include "monetization/analytics/AnalyticsTypes.h"

namespace monetization {

class MonetizationContext;

enum class DependencyCheck { NotStarted, Pending, Available, Unavailable };

class FirebaseAnalyticsNetwork {
public:
    static constexpr std::size_t kCacheLimit = 500;

    FirebaseAnalyticsNetwork(SimFirebaseAnalytics& service, SimFirebaseApp& app, engine::ThreadDispatcher& dispatcher);

    // The dependency check shared with the remote configuration; `onAvailable` runs on the main thread
    // once it reports Available.
    void CheckAndFixDependenciesAsync(std::function<void()> onAvailable);
    bool dependenciesAvailable() const { return _check == DependencyCheck::Available; }
    DependencyCheck dependencyCheck() const { return _check; }

    // Starts the network once the dependencies are available (waits for a check still pending).
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    void SendEvent(const std::string& name, const EventParams* params);
    void ReportAdRevenue(const AdRevenueInfo& info);
    void SendInAppPurchaseEvent(const InAppRevenueInfo& info);
    // Texts are sent as texts; what the service has no form for is skipped with a warning.
    std::vector<FirebaseParameter> Convert(const EventParams& params) const;
    std::size_t cachedCount() const { return _cache.size(); }
    SimFirebaseAnalytics& service() { return _service; }

private:
    void StartNow();
    void Send(const std::string& name, const EventParams* params);

    SimFirebaseAnalytics& _service;
    SimFirebaseApp& _app;
    engine::ThreadDispatcher& _dispatcher;
    DependencyCheck _check = DependencyCheck::NotStarted;
    bool _initialized = false;
    bool _initializeRequested = false;
    bool _toldNotCaching = false;
    struct CachedEvent {
        std::string name;
        std::optional<EventParams> params;
    };
    std::deque<CachedEvent> _cache;
};

class AppMetricaAnalyticsNetwork {
public:
    AppMetricaAnalyticsNetwork(SimAppMetrica& service, std::function<int()> globalLevel);
    // Activates the service from the configuration asset (before the first scene).
    void Create();
    bool IsInitialized() const { return _initialized; }
    void SendEvent(const std::string& name, const EventParams* params);
    // Obsolete nested form: a, b, c gives {"a":{"b":"c"}}. An empty list is refused with a warning.
    void SendEvent(const std::string& name, const std::vector<std::string>& nested);
    void ReportAdRevenue(const AdRevenueInfo& info);
    void SendInAppPurchaseEvent(const InAppRevenueInfo& info);
    SimAppMetrica& service() { return _service; }

private:
    SimAppMetrica& _service;
    std::function<int()> _globalLevel;
    bool _initialized = false;
};

class AdjustAnalyticsNetwork {
public:
    AdjustAnalyticsNetwork(SimAdjust& service, SimAppMetrica& appMetrica, engine::ThreadDispatcher& dispatcher);
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    void ReportAdRevenue(const AdRevenueInfo& info);
    SimAdjust& service() { return _service; }

private:
    SimAdjust& _service;
    SimAppMetrica& _appMetrica;
    engine::ThreadDispatcher& _dispatcher;
    bool _initialized = false;
};

// Reports accumulated ad revenue to Firebase once it passes a remote threshold, and every N impressions.
class FirebaseTaichiCampaign {
public:
    explicit FirebaseTaichiCampaign(FirebaseAnalyticsNetwork& firebase) : _firebase(firebase) {}
    void ReportAdRevenue(const AdRevenueInfo& info);

private:
    FirebaseAnalyticsNetwork& _firebase;
    bool _firebaseInitialized = false;
};

// Shortest text that reads back as the same double ("0.2", "1e-05"); the invariant number text.
std::string InvariantNumber(double value);
// Reads invariant number text; 0 when it does not parse.
double ParseInvariantNumber(const std::string& text);

}  // namespace monetization
