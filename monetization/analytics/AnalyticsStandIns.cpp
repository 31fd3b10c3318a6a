#include "monetization/analytics/AnalyticsStandIns.h"

#include "engine/services/ServicePlatform.h"

namespace monetization {

namespace {

std::filesystem::path FileOf(const engine::ServicePlatform& platform, const std::string& service) {
    if (platform.dataFolder().empty()) return {};
    return platform.dataFolder() / "analytics" / (service + ".jsonl");
}

std::string_view AdTypeName(AppMetricaAdType type) {
    switch (type) {
        case AppMetricaAdType::Interstitial: return "Interstitial";
        case AppMetricaAdType::Rewarded: return "Rewarded";
        case AppMetricaAdType::Banner: return "Banner";
        case AppMetricaAdType::Mrec: return "Mrec";
        case AppMetricaAdType::Native: return "Native";
        case AppMetricaAdType::Other: return "Other";
    }
    return "Other";
}

}  // namespace

AnalyticsStandIn::AnalyticsStandIn(std::string name, engine::ServicePlatform& platform)
    : StandIn(name, platform), _file(FileOf(platform, name)) {}

void AnalyticsStandIn::Emit(const std::string& call, const std::string& name, const nlohmann::json& params) {
    Record(call, {{"name", name}, {"params", params}});
    _file.Append({{"t", platform().runTime()}, {"call", call}, {"name", name}, {"params", params}});
    platform().Trace("analytics", {{"service", this->name()}, {"name", name}, {"params", params}});
}

std::vector<std::pair<std::string, nlohmann::json>> AnalyticsStandIn::Events() const {
    std::vector<std::pair<std::string, nlohmann::json>> events;
    for (const engine::ServiceCall& call : Journal()) {
        if (call.call == "LogEvent" || call.call == "ReportEvent") {
            events.emplace_back(call.detail["name"].get<std::string>(), call.detail["params"]);
        }
    }
    return events;
}

void SimFirebaseApp::CheckAndFixDependencies(std::function<void(std::string status)> onDone) {
    Record("CheckDependencies");
    const std::string status = settings().value("status", std::string("Available"));
    auto done = std::make_shared<std::function<void(std::string)>>(std::move(onDone));
    Answer(
        "CheckDependencies", [done, status] { (*done)(status); },
        [done](const engine::ServiceOutcome&) { (*done)("UnavailableOther"); });
}

void SimFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void SimFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const FirebaseParameter& p : parameters) params[p.name] = p.value;
    Emit("LogEvent", name, params);
}

void SimFirebaseAnalytics::SetConsent(const nlohmann::json& consent) { Record("SetConsent", consent); }

void SimAppMetrica::Activate(const AppMetricaActivation& c) {
    Record("Activate", {{"ApiKey", Redacted(c.ApiKey)},
                        {"SessionsAutoTracking", c.SessionsAutoTracking},
                        {"NativeCrashReporting", c.NativeCrashReporting},
                        {"CrashReporting", c.CrashReporting},
                        {"SessionTimeout", c.SessionTimeout},
                        {"Logs", c.Logs},
                        {"FirstActivationAsUpdate", c.FirstActivationAsUpdate}});
}

void SimAppMetrica::ReportEvent(const std::string& name) { Emit("ReportEvent", name, nlohmann::json::object()); }

void SimAppMetrica::ReportEvent(const std::string& name, const std::string& json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Record("ParseFailure", {{"name", name}, {"text", json}});
        return;
    }
    Emit("ReportEvent", name, parsed);
}

void SimAppMetrica::ReportAdRevenue(const AppMetricaAdRevenue& r) {
    nlohmann::json payload = nlohmann::json::object();
    for (const auto& [key, value] : r.Payload) payload[key] = value;
    Emit("ReportAdRevenue", "ad_revenue",
         {{"Revenue", r.Revenue},
          {"Currency", r.Currency},
          {"AdNetwork", r.AdNetwork},
          {"AdUnitId", r.AdUnitId},
          {"PlacementName", r.PlacementName},
          {"AdType", AdTypeName(r.AdType)},
          {"Payload", payload}});
}

void SimAppMetrica::ReportRevenue(std::int64_t priceMicros, const std::string& currency, const std::string& productId) {
    Emit("ReportRevenue", "revenue", {{"PriceMicros", priceMicros}, {"Currency", currency}, {"ProductId", productId}});
}

void SimAppMetrica::ReportUnhandledException(std::string_view message, std::string_view stackTrace) {
    Emit("ReportUnhandledException", "unhandled_exception", {{"message", message}, {"stack", stackTrace}});
}

void SimAppMetrica::ReportExternalAttribution(const std::string& source, const nlohmann::json& attribution) {
    Emit("ReportExternalAttribution", "external_attribution", {{"source", source}, {"attribution", attribution}});
}

void SimAdjust::InitSdk(const std::string& appToken, const std::string& environment, const std::string& logLevel,
                        std::function<void(nlohmann::json)> onAttribution) {
    Record("InitSdk", {{"AppToken", Redacted(appToken)}, {"Environment", environment}, {"LogLevel", logLevel}});
    std::lock_guard lock(_mutex);
    _onAttribution = std::move(onAttribution);
}

void SimAdjust::TrackAdRevenue(const AdjustAdRevenue& r) {
    Emit("TrackAdRevenue", "ad_revenue",
         {{"Source", r.Source ? nlohmann::json(*r.Source) : nlohmann::json()},
          {"Revenue", r.Revenue},
          {"Currency", r.Currency},
          {"AdRevenueNetwork", r.AdRevenueNetwork},
          {"AdRevenueUnit", r.AdRevenueUnit},
          {"AdRevenuePlacement", r.AdRevenuePlacement}});
}

void SimAdjust::TrackThirdPartySharing(const nlohmann::json& record) { Record("TrackThirdPartySharing", record); }

void SimAdjust::SimulateAttributionChanged(nlohmann::json attribution) {
    Post(0.0, [this, attribution = std::move(attribution)] {
        std::function<void(nlohmann::json)> handler;
        {
            std::lock_guard lock(_mutex);
            handler = _onAttribution;
        }
        if (handler) handler(attribution);
    });
}

}  // namespace monetization
