#pragma once
// Stand-ins of the analytics services. Each journals its calls, appends them as JSON lines to
// "<data folder>/analytics/<service>.jsonl" and reports each one to the run's trace as an "analytics"
// event {service, name, params}. Keys and tokens are journaled and written redacted. Main thread, except
// where a call says it answers on the worker.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/JsonLinesFile.h"
#include "engine/services/StandIn.h"
#include "monetization/analytics/AnalyticsTypes.h"

namespace monetization {

class AnalyticsStandIn : public engine::StandIn {
public:
    AnalyticsStandIn(std::string name, engine::ServicePlatform& platform);

    // The events as the service received them: {name, params}, in order.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Events() const;

protected:
    // Journals the call and writes it to the file; `name` and `params` also go to the trace.
    void Emit(const std::string& call, const std::string& name, const nlohmann::ordered_json& params);

private:
    engine::JsonLinesFile _file;
    mutable std::mutex _eventsMutex;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> _events;  // in the order members were sent
};

// The dependency check of the analytics and remote-configuration services ("FirebaseApp"). Call
// "CheckDependencies"; setting "status" (default "Available") is what a success reports, a failure
// reports "UnavailableOther".
class SimFirebaseApp final : public engine::StandIn {
public:
    explicit SimFirebaseApp(engine::ServicePlatform& platform) : StandIn("FirebaseApp", platform) {}
    ~SimFirebaseApp() override { Shutdown(); }
    // Answers on the worker with the status name.
    void CheckAndFixDependencies(std::function<void(std::string status)> onDone);
};

// A parameter of a Firebase event: a long, a double or a text.
struct FirebaseParameter {
    std::string name = {};
    nlohmann::ordered_json value;
};

class SimFirebaseAnalytics final : public AnalyticsStandIn {
public:
    explicit SimFirebaseAnalytics(engine::ServicePlatform& platform)
        : AnalyticsStandIn("FirebaseAnalytics", platform) {}
    ~SimFirebaseAnalytics() override { Shutdown(); }
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters = {});
    void SetConsent(const nlohmann::json& consent);
};

struct AppMetricaActivation {
    std::string ApiKey = {};
    bool SessionsAutoTracking = true;
    bool NativeCrashReporting = true;
    bool CrashReporting = true;
    int SessionTimeout = 10;
    bool Logs = false;
    bool FirstActivationAsUpdate = false;
};

enum class AppMetricaAdType { Interstitial, Rewarded, Banner, Mrec, Native, Other };

struct AppMetricaAdRevenue {
    double Revenue = 0.0;
    std::string Currency = {};
    std::string AdNetwork = {};
    std::string AdUnitId = {};
    std::string PlacementName = {};
    AppMetricaAdType AdType = AppMetricaAdType::Other;
    std::vector<std::pair<std::string, std::string>> Payload = {};
};

class SimAppMetrica final : public AnalyticsStandIn {
public:
    explicit SimAppMetrica(engine::ServicePlatform& platform) : AnalyticsStandIn("AppMetrica", platform) {}
    ~SimAppMetrica() override { Shutdown(); }
    void Activate(const AppMetricaActivation& config);
    void ReportEvent(const std::string& name);
    // The stand-in parses the text as the service would; a text that does not parse is journaled as
    // "ParseFailure" and not reported.
    void ReportEvent(const std::string& name, const std::string& json);
    void ReportAdRevenue(const AppMetricaAdRevenue& revenue);
    void ReportRevenue(std::int64_t priceMicros, const std::string& currency, const std::string& productId);
    void ReportUnhandledException(std::string_view message, std::string_view stackTrace);
    void ReportExternalAttribution(const std::string& source, const nlohmann::json& attribution);
    std::size_t parseFailures() const { return Count("ParseFailure"); }
};

struct AdjustAdRevenue {
    std::optional<std::string> Source = {};
    double Revenue = 0.0;
    std::string Currency = {};
    std::string AdRevenueNetwork = {};
    std::string AdRevenueUnit = {};
    std::string AdRevenuePlacement = {};
};

class SimAdjust final : public AnalyticsStandIn {
public:
    explicit SimAdjust(engine::ServicePlatform& platform) : AnalyticsStandIn("Adjust", platform) {}
    ~SimAdjust() override { Shutdown(); }
    // `onAttribution` is called on the worker.
    void InitSdk(const std::string& appToken, const std::string& environment, const std::string& logLevel,
                 std::function<void(nlohmann::json attribution)> onAttribution);
    void TrackAdRevenue(const AdjustAdRevenue& revenue);
    void TrackThirdPartySharing(const nlohmann::json& record);
    // Tests: the service reports a new attribution (on the worker).
    void SimulateAttributionChanged(nlohmann::json attribution);

private:
    std::mutex _mutex;
    std::function<void(nlohmann::json)> _onAttribution;
};

}  // namespace monetization
