/*
 * Turns calls on the simulated Firebase, AppMetrica and Adjust services into records that can be
 * inspected later. Events, revenue, exceptions and attributions go through Emit, which journals
 * the call, appends a line to the service's file and sends a trace entry. Setup and consent calls
 * use Record alone, so they leave no line in that file. Answers to the caller, such as the
 * dependency status or a new attribution, are handed to the base class's Answer and Post, and the
 * attribution callback is shared between threads under a mutex.
 */
#include "monetization/analytics/AnalyticsStandIns.h"

#include "engine/services/ServicePlatform.h"

namespace monetization {

namespace {

// An empty data folder gives an empty path. Joining it anyway would give the relative path
// "analytics/Adjust.jsonl" for the service "Adjust", which lands in the working directory.
std::filesystem::path FileOf(const engine::ServicePlatform& platform, const std::string& service) {
    if (platform.dataFolder().empty()) return {};
    return platform.dataFolder() / "analytics" / (service + ".jsonl");
}

std::string_view AdTypeName(AppMetricaAdType type) {
    switch (type) {
        case AppMetricaAdType::Interstitial:
            return "Interstitial";
        case AppMetricaAdType::Rewarded:
            return "Rewarded";
        case AppMetricaAdType::Banner:
            return "Banner";
        case AppMetricaAdType::Mrec:
            return "Mrec";
        case AppMetricaAdType::Native:
            return "Native";
        case AppMetricaAdType::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // switch has no default, so a compiler can warn when a new enumerator is left out.
    return "Other";
}

}  // namespace

// The name is copied into the base, not moved, because FileOf reads it afterwards: bases are
// initialized before members.
AnalyticsStandIn::AnalyticsStandIn(std::string name, engine::ServicePlatform& platform)
    : StandIn(name, platform), _file(FileOf(platform, name)) {}

void AnalyticsStandIn::Emit(const std::string& call, const std::string& name, const nlohmann::ordered_json& params) {
    // Converts the ordered object to the sorted kind that the journal and the trace take, so
    // {"b":1,"a":2} becomes {"a":2,"b":1}. The replace handler swaps invalid UTF-8 for a
    // replacement character; the default handler would throw here.
    const nlohmann::json unordered =
        nlohmann::json::parse(params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    Record(call, {{"name", name}, {"params", unordered}});
    // Only these two calls feed Events(), so revenue, exceptions and attributions never appear
    // there. The lock covers just the append and is released before the file is written.
    if (call == "LogEvent" || call == "ReportEvent") {
        std::lock_guard lock(_eventsMutex);
        _events.emplace_back(name, params);
    }
    _file.Append(
        nlohmann::ordered_json{{"t", platform().runTime()}, {"call", call}, {"name", name}, {"params", params}});
    platform().Trace("analytics", {{"service", this->name()}, {"name", name}, {"params", unordered}});
}

// Returns a copy made under the lock, so the caller can walk it while further events are added.
std::vector<std::pair<std::string, nlohmann::ordered_json>> AnalyticsStandIn::Events() const {
    std::lock_guard lock(_eventsMutex);
    return _events;
}

void SimFirebaseApp::CheckAndFixDependencies(std::function<void(std::string status)> onDone) {
    Record("CheckDependencies");
    const std::string status = settings().value("status", std::string("Available"));
    // Success and failure handlers both need the one callback, so they share it by pointer. The
    // status was read above, at the time of the call, so a later change of the setting does not
    // affect this answer.
    auto done = std::make_shared<std::function<void(std::string)>>(std::move(onDone));
    Answer(
        "CheckDependencies", [done, status] { (*done)(status); },
        [done](const engine::ServiceOutcome&) { (*done)("UnavailableOther"); });
}

void SimFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void SimFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    for (const FirebaseParameter& p : parameters) params[p.name] = p.value;
    Emit("LogEvent", name, params);
}

void SimFirebaseAnalytics::SetConsent(const nlohmann::json& consent) {
    Record("SetConsent", consent);
}

void SimAppMetrica::Activate(const AppMetricaActivation& c) {
    Record("Activate", {{"ApiKey", Redacted(c.ApiKey)},
                        {"SessionsAutoTracking", c.SessionsAutoTracking},
                        {"NativeCrashReporting", c.NativeCrashReporting},
                        {"CrashReporting", c.CrashReporting},
                        {"SessionTimeout", c.SessionTimeout},
                        {"Logs", c.Logs},
                        {"FirstActivationAsUpdate", c.FirstActivationAsUpdate}});
}

void SimAppMetrica::ReportEvent(const std::string& name) {
    Emit("ReportEvent", name, nlohmann::ordered_json::object());
}

void SimAppMetrica::ReportEvent(const std::string& name, const std::string& json) {
    // With exceptions switched off, bad text gives a discarded value instead of throwing. Valid
    // JSON that is not an object, such as [1,2], is also counted as a parse failure, since event
    // parameters must be named.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Record("ParseFailure", {{"name", name}, {"text", json}});
        return;
    }
    Emit("ReportEvent", name, parsed);
}

void SimAppMetrica::ReportAdRevenue(const AppMetricaAdRevenue& r) {
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    // Pairs keep their order; for a duplicate key the last value wins.
    for (const auto& [key, value] : r.Payload) payload[key] = value;
    Emit("ReportAdRevenue", "ad_revenue",
         nlohmann::ordered_json{{"Revenue", r.Revenue},
                                {"Currency", r.Currency},
                                {"AdNetwork", r.AdNetwork},
                                {"AdUnitId", r.AdUnitId},
                                {"PlacementName", r.PlacementName},
                                {"AdType", AdTypeName(r.AdType)},
                                {"Payload", payload}});
}

// The price is already in millionths of the currency unit, so 4.99 arrives as 4990000; nothing is
// converted here.
void SimAppMetrica::ReportRevenue(std::int64_t priceMicros, const std::string& currency, const std::string& productId) {
    Emit("ReportRevenue", "revenue",
         nlohmann::ordered_json{{"PriceMicros", priceMicros}, {"Currency", currency}, {"ProductId", productId}});
}

void SimAppMetrica::ReportUnhandledException(std::string_view message, std::string_view stackTrace) {
    Emit("ReportUnhandledException", "unhandled_exception",
         nlohmann::ordered_json{{"message", message}, {"stack", stackTrace}});
}

void SimAppMetrica::ReportExternalAttribution(const std::string& source, const nlohmann::json& attribution) {
    // Dumping and parsing again converts the attribution to the ordered type that Emit takes.
    Emit(
        "ReportExternalAttribution", "external_attribution",
        nlohmann::ordered_json{{"source", source}, {"attribution", nlohmann::ordered_json::parse(attribution.dump())}});
}

void SimAdjust::InitSdk(const std::string& appToken, const std::string& environment, const std::string& logLevel,
                        std::function<void(nlohmann::json)> onAttribution) {
    Record("InitSdk", {{"AppToken", Redacted(appToken)}, {"Environment", environment}, {"LogLevel", logLevel}});
    // The callback is read on another thread, so it is stored under the lock. A second call
    // replaces the earlier callback.
    std::lock_guard lock(_mutex);
    _onAttribution = std::move(onAttribution);
}

void SimAdjust::TrackAdRevenue(const AdjustAdRevenue& r) {
    // A missing source is written as null, so the "Source" key is present in each record.
    Emit("TrackAdRevenue", "ad_revenue",
         nlohmann::ordered_json{{"Source", r.Source ? nlohmann::ordered_json(*r.Source) : nlohmann::ordered_json()},
                                {"Revenue", r.Revenue},
                                {"Currency", r.Currency},
                                {"AdRevenueNetwork", r.AdRevenueNetwork},
                                {"AdRevenueUnit", r.AdRevenueUnit},
                                {"AdRevenuePlacement", r.AdRevenuePlacement}});
}

void SimAdjust::TrackThirdPartySharing(const nlohmann::json& record) {
    Record("TrackThirdPartySharing", record);
}

void SimAdjust::SimulateAttributionChanged(nlohmann::json attribution) {
    // The callback is looked up when the task runs, not when it is posted, so one registered in
    // between still receives the attribution.
    Post(0.0, [this, attribution = std::move(attribution)] {
        std::function<void(nlohmann::json)> handler;
        {
            std::lock_guard lock(_mutex);
            // Copied under the lock and called after its release, so a handler that calls InitSdk
            // does not deadlock on this non-recursive mutex. With no callback registered the
            // attribution is dropped.
            handler = _onAttribution;
        }
        if (handler) handler(attribution);
    });
}

}  // namespace monetization
