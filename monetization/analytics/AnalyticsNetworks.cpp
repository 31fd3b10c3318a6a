/*
 * Translates event, ad revenue and purchase reports into the form each analytics service takes.
 * Firebase needs a dependency check and then Initialize, and until both are done it caches events,
 * though not revenue; AppMetrica works from Create and Adjust from Initialize. Firebase and Adjust
 * register their consent settings as they start. FirebaseTaichiCampaign adds up ad revenue in
 * PlayerPrefs and reports totals by amount and by impression count. Answers from the services pass
 * through the dispatcher before they touch the networks' state.
 */
#include "monetization/analytics/AnalyticsNetworks.h"

#include <charconv>
#include <cmath>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ThreadDispatcher.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/config/Configurations.h"
#include "monetization/consent/ConsentServices.h"
#include "monetization/core/Message.h"
#include "monetization/core/Version.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MRec:
            return "MRec";
        case AdFormat::CollapsibleBanner:
            return "CollapsibleBanner";
    }
    return "Banner";
}

std::string AdRevenueInfo::ToString() const {
    // The shortest form of a double that reads back exactly needs at most 24 characters, so 32
    // hold it and the error code needs no check.
    char revenue[32];
    const auto written = std::to_chars(revenue, revenue + sizeof revenue, Revenue);
    return "AdFormat : " + std::string(AdFormatName(Format)) + " Platform : " + Platform + " AdSource : " + AdSource +
           " AdUnitName : " + AdUnitName + " Currency : " + Currency +
           " Revenue : " + std::string(revenue, written.ptr) + " AdPlacement : " + AdPlacement;
}

// Gives the shortest text that reads back to the same double, with a point in any locale; small
// values may come out in scientific form, as 0.0001 gives "1e-04". ParseInvariantNumber reads both
// forms, so totals kept as text lose no precision.
std::string InvariantNumber(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The whole text must be one finite number, otherwise the result is 0: "1.5" gives 1.5, while "",
// "1,5", "1.5x" and "inf" give 0. A damaged stored total thus restarts from zero.
double ParseInvariantNumber(const std::string& text) {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value : 0.0;
}

// ---- Firebase ------------------------------------------------------------------------------------------

FirebaseAnalyticsNetwork::FirebaseAnalyticsNetwork(SimFirebaseAnalytics& service, SimFirebaseApp& app,
                                                   engine::ThreadDispatcher& dispatcher)
    : _service(service), _app(app), _dispatcher(dispatcher) {}

void FirebaseAnalyticsNetwork::CheckAndFixDependenciesAsync(std::function<void()> onAvailable) {
    _check = DependencyCheck::Pending;
    Message::Log(Tag::Firebase, "CheckAndFixDependenciesAsync");
    // The answer comes on the service's thread; everything it touches is the main thread's.
    _app.CheckAndFixDependencies([this, onAvailable = std::move(onAvailable)](std::string status) {
        _dispatcher.Enqueue([this, onAvailable, status] {
            Message::Log(Tag::Firebase, "DependencyStatus: " + status);
            // Any other answer discards the cache, and SendEvent stops filling it.
            if (status != "Available") {
                _check = DependencyCheck::Unavailable;
                _cache.clear();
                return;
            }
            _check = DependencyCheck::Available;
            // onAvailable runs before a start that was asked for while the check was pending, so
            // what it sets up is in place when cached events go out.
            if (onAvailable) onAvailable();
            if (_initializeRequested) StartNow();
        });
    });
}

// A request during the check is remembered and carried out when the answer arrives. In any state
// other than pending or available the call has no effect and is not remembered, so
// CheckAndFixDependenciesAsync must come first.
void FirebaseAnalyticsNetwork::Initialize() {
    if (_initialized) return;
    if (_check == DependencyCheck::Pending) {
        _initializeRequested = true;
        return;
    }
    if (_check != DependencyCheck::Available) return;
    StartNow();
}

void FirebaseAnalyticsNetwork::StartNow() {
    if (_initialized) return;
    _initialized = true;
    _service.SetAnalyticsCollectionEnabled(true);
    Message::Log(Tag::Firebase, "Analytics collection enabled");
    ConsentManager::AddAndUpdateConsentService(std::make_shared<FirebaseConsentSettings>(_service));
    // Consent is registered before the backlog goes out. Swapping the cache empties it first, and
    // with _initialized already set an event sent meanwhile goes straight to the service, so the
    // loop's list cannot change under it.
    std::deque<CachedEvent> cached;
    cached.swap(_cache);
    for (CachedEvent& event : cached) {
        Message::Log(Tag::Firebase, "Sending cached event '" + event.name + "'");
        Send(event.name, event.params ? &*event.params : nullptr);
    }
}

void FirebaseAnalyticsNetwork::SendEvent(const std::string& name, const EventParams* params) {
    // ReportAdRevenue logs this name itself, so one arriving as an ordinary event is dropped.
    if (name == "ad_impression") return;
    if (_initialized) {
        Send(name, params);
        return;
    }
    if (_check == DependencyCheck::Unavailable) {
        if (!_toldNotCaching) {
            _toldNotCaching = true;
            Message::LogWarning(Tag::Firebase, "Dependencies unavailable: events are no longer cached");
        }
        return;
    }
    if (_cache.size() >= kCacheLimit) {
        Message::LogWarning(Tag::Firebase, "Event cache full: dropped cached event '" + _cache.front().name + "'");
        _cache.pop_front();
    }
    Message::Log(Tag::Firebase, "Cached event '" + name + "'");
    // The parameters are copied because the caller's pointer need not outlive the call; a missing
    // set stays distinct from an empty one.
    _cache.push_back({name, params ? std::optional<EventParams>(*params) : std::nullopt});
}

// Turns a JSON object into typed parameters: whole numbers, fractions and text keep their kind,
// true becomes the text "True", and an array becomes its JSON text, as [1,2]. Nulls and nested
// objects are left out with a warning; input that is not an object gives an empty list.
std::vector<FirebaseParameter> FirebaseAnalyticsNetwork::Convert(const EventParams& params) const {
    std::vector<FirebaseParameter> converted;
    if (!params.is_object()) return converted;
    converted.reserve(params.size());
    for (const auto& [key, value] : params.items()) {
        if (value.is_null() || value.is_object()) {
            Message::LogWarning(Tag::Firebase, "Parameter '" + key +
                                                   "' is a dictionary, and will be ignored. See error code '21' at "
                                                   "https://firebase.google.com/docs/analytics/errors");
        } else if (value.is_number_integer()) {
            converted.push_back({key, value.get<std::int64_t>()});
        } else if (value.is_number_float()) {
            converted.push_back({key, value.get<double>()});
        } else if (value.is_boolean()) {
            converted.push_back({key, value.get<bool>() ? "True" : "False"});
        } else if (value.is_string()) {
            converted.push_back({key, value});
        } else {
            converted.push_back({key, value.dump()});
        }
    }
    return converted;
}

void FirebaseAnalyticsNetwork::Send(const std::string& name, const EventParams* params) {
    if (params && params->is_object() && !params->empty()) {
        std::vector<FirebaseParameter> converted = Convert(*params);
        // The parameters may all have been left out, as with {"a": null}; the event is then still
        // logged, by name alone.
        if (!converted.empty()) {
            _service.LogEvent(name, converted);
            return;
        }
    }
    _service.LogEvent(name);
}

void FirebaseAnalyticsNetwork::ReportAdRevenue(const AdRevenueInfo& info) {
    // Unlike events, revenue is not cached: impressions paid before the start are not reported to
    // Firebase.
    if (!_initialized) return;
    const std::vector<FirebaseParameter> parameters = {
        {"ad_platform", info.Platform},    {"ad_source", info.AdSource},
        {"ad_unit_name", info.AdUnitName}, {"ad_format", std::string(AdFormatName(info.Format))},
        {"value", info.Revenue},           {"currency", info.Currency},
        {"ad_placement", info.AdPlacement}};
    _service.LogEvent("ad_impression", parameters);
    _service.LogEvent("paid_ad_impression", parameters);
}

void FirebaseAnalyticsNetwork::SendInAppPurchaseEvent(const InAppRevenueInfo& info) {
    if (!_initialized) return;
    _service.LogEvent("purchase", {{"currency", info.Currency},
                                   {"value", info.Price},
                                   {"item_category", info.ProductType},
                                   {"item_name", info.ItemName},
                                   {"item_id", info.ItemId}});
}

// ---- AppMetrica ----------------------------------------------------------------------------------------

AppMetricaAnalyticsNetwork::AppMetricaAnalyticsNetwork(SimAppMetrica& service, std::function<int()> globalLevel)
    : _service(service), _globalLevel(std::move(globalLevel)) {}

void AppMetricaAnalyticsNetwork::Create() {
    const auto config = LoadConfiguration<AppMetricaConfiguration>(MonetizationConfigurationsPath::AppMetrica);
    _service.Activate({.ApiKey = config.ApiKey,
                       .SessionsAutoTracking = config.SessionsAutoTracking,
                       .NativeCrashReporting = config.NativeCrashReporting,
                       .CrashReporting = config.CrashReporting,
                       .SessionTimeout = config.SessionTimeout,
                       .Logs = config.Logs,
                       .FirstActivationAsUpdate = false});
    _initialized = true;
}

void AppMetricaAnalyticsNetwork::SendEvent(const std::string& name, const EventParams* params) {
    if (!_initialized) return;
    if (!params) {
        _service.ReportEvent(name);
        return;
    }
    // The library escapes texts and writes NaN and infinities as null; bad UTF-8 is replaced.
    _service.ReportEvent(name, params->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AppMetricaAnalyticsNetwork::SendEvent(const std::string& name, const std::vector<std::string>& nested) {
    if (nested.empty()) {
        Message::LogWarning(Tag::Appmetrica, "Event '" + name + "' with no values was not sent");
        return;
    }
    EventParams value = nested.back();
    // Wraps from the innermost outward: for a, b, c the value starts as "c", i runs 1 then 0, and
    // it becomes {"b":"c"}, then {"a":{"b":"c"}}. With one string size() - 1 is 0 and the loop
    // does not run. An empty list must be turned away first, as the subtraction would wrap.
    for (std::size_t i = nested.size() - 1; i-- > 0;) value = EventParams{{nested[i], std::move(value)}};
    if (!value.is_object()) value = EventParams::object();  // one string: no member to hold it
    SendEvent(name, &value);
}

void AppMetricaAnalyticsNetwork::ReportAdRevenue(const AdRevenueInfo& info) {
    if (!_initialized) return;
    // App-open ads are reported as Other, which also serves a value outside the enum; a
    // collapsible banner counts as a plain banner.
    AppMetricaAdType type = AppMetricaAdType::Other;
    switch (info.Format) {
        case AdFormat::Interstitial:
            type = AppMetricaAdType::Interstitial;
            break;
        case AdFormat::Rewarded:
            type = AppMetricaAdType::Rewarded;
            break;
        case AdFormat::AppOpen:
            type = AppMetricaAdType::Other;
            break;
        case AdFormat::Banner:
        case AdFormat::CollapsibleBanner:
            type = AppMetricaAdType::Banner;
            break;
        case AdFormat::MRec:
            type = AppMetricaAdType::Mrec;
            break;
    }
    const int level = _globalLevel ? _globalLevel() : 0;
    // The level goes into the payload's key, with an empty value: level 5 gives the key "Level_5".
    _service.ReportAdRevenue(
        {.Revenue = info.Revenue,
         .Currency = info.Currency,
         .AdNetwork = info.AdSource,
         .AdUnitId = info.AdUnitName,
         .PlacementName = info.AdPlacement,
         .AdType = type,
         .Payload = {
             {engine::Format("Level_{0}", level), ""}, {"SDK_Version", kVersion}, {"Ad_Platform", info.Platform}}});
}

void AppMetricaAnalyticsNetwork::SendInAppPurchaseEvent(const InAppRevenueInfo& info) {
    if (!_initialized) return;
    // Ties to even, as the service's own rounding does.
    const auto micros = static_cast<std::int64_t>(std::nearbyint(info.Price * 1000000.0));
    _service.ReportRevenue(micros, info.Currency, info.ItemId);
}

// ---- Adjust --------------------------------------------------------------------------------------------

AdjustAnalyticsNetwork::AdjustAnalyticsNetwork(SimAdjust& service, SimAppMetrica& appMetrica,
                                               engine::ThreadDispatcher& dispatcher)
    : _service(service), _appMetrica(appMetrica), _dispatcher(dispatcher) {}

void AdjustAnalyticsNetwork::Initialize() {
    if (_initialized) return;
    Message::Log(Tag::Adjust, "Initiazling...");
    const auto config = LoadConfiguration<AdjustConfiguration>(MonetizationConfigurationsPath::Adjust);
    _service.InitSdk(config.AppToken, std::string(engine::EnumName(config.Environment)),
                     std::string(engine::EnumName(config.LogLevel)), [this](nlohmann::json attribution) {
                         // The dispatcher brings the attribution to the main thread before it is
                         // passed on to AppMetrica.
                         _dispatcher.Enqueue([this, attribution = std::move(attribution)] {
                             _appMetrica.ReportExternalAttribution("Adjust", attribution);
                         });
                     });
    ConsentManager::AddAndUpdateConsentService(std::make_shared<AdjustConsentSettings>(_service));
    _initialized = true;
}

void AdjustAnalyticsNetwork::ReportAdRevenue(const AdRevenueInfo& info) {
    if (!_initialized) return;
    // Stays empty for a platform other than these two; the comparison is case-sensitive, so
    // "Applovin" would not match.
    std::optional<std::string> source;
    if (info.Platform == "AppLovin") source = "applovin_max_sdk";
    if (info.Platform == "Admob") source = "admob_sdk";
    _service.TrackAdRevenue({.Source = source,
                             .Revenue = info.Revenue,
                             .Currency = info.Currency,
                             .AdRevenueNetwork = info.AdSource,
                             .AdRevenueUnit = info.AdUnitName,
                             .AdRevenuePlacement = info.AdPlacement});
}

// ---- revenue thresholds ----------------------------------------------------------------------------------

void FirebaseTaichiCampaign::ReportAdRevenue(const AdRevenueInfo& info) {
    // Once Firebase has been seen started the flag stays set. Impressions before that count toward
    // neither total.
    if (!_firebaseInitialized) {
        _firebaseInitialized = _firebase.IsInitialized();
        if (!_firebaseInitialized) return;
    }
    // Switched off, the campaign leaves the stored totals as they are, so they resume if it is
    // enabled again.
    if (!RemoteConfigManager::GetRemoteValue<bool>("Taichi_Enabled").Value) return;

    // Held as a float and widened: 0.15 reads 0.15000000596..., which the reports depend on.
    const float thresholdFloat = RemoteConfigManager::GetRemoteValue<float>("Taichi_MaxValue").Value;
    const double threshold = static_cast<double>(thresholdFloat);
    const double accumulated = ParseInvariantNumber(engine::PlayerPrefs::GetString("revenue_add", "0")) + info.Revenue;
    engine::Log::Info("RevenueAds: accumulated " + InvariantNumber(accumulated) + " of " + InvariantNumber(threshold));
    // With a limit of 0.15 a total of 0.15 stays below the widened 0.15000000596 and is only
    // stored; 0.16 is reported whole and the total restarts at 0, with no excess carried over.
    if (accumulated >= threshold) {
        _firebase.service().LogEvent("custom_ad_impression", {{"value", accumulated}, {"currency", "USD"}});
        // This second report goes through the manager, so it reaches AppMetrica as well as
        // Firebase, while the one above goes to Firebase alone.
        AnalyticsManager::SendEvent("Monetization",
                                    EventParams{{"custom_ad_impression", InvariantNumber(accumulated)}});
        engine::PlayerPrefs::SetString("revenue_add", "0");
        engine::Log::Info("RevenueAds!: custom_ad_impression " + InvariantNumber(accumulated));
    } else {
        engine::PlayerPrefs::SetString("revenue_add", InvariantNumber(accumulated));
    }

    const int target = RemoteConfigManager::GetRemoteValue<int>("Taichi_AdImpressionCount").Value;
    // A second total, independent of the first: with a target of 3, impressions 1 and 2 are stored
    // and the third sends the sum of the three. A target of 1 or less reports each impression.
    const int count = engine::PlayerPrefs::GetInt("ImpressionCount", 0) + 1;
    const double accumulated2 =
        ParseInvariantNumber(engine::PlayerPrefs::GetString("revenue_add_OnImpression", "0")) + info.Revenue;
    if (count < target) {
        engine::PlayerPrefs::SetString("revenue_add_OnImpression", InvariantNumber(accumulated2));
        engine::PlayerPrefs::SetInt("ImpressionCount", count);
        engine::Log::Info(engine::Format("RevenueAds: impression {0} of {1}", count, target));
        return;
    }
    _firebase.service().LogEvent("count_ad_impression", {{"value", accumulated2}, {"currency", "USD"}});
    AnalyticsManager::SendEvent("Monetization", EventParams{{"st", InvariantNumber(accumulated2)}});
    // Sum and count are cleared together, so the next report's value covers just the impressions
    // it counts.
    engine::PlayerPrefs::SetString("revenue_add_OnImpression", "0");
    engine::PlayerPrefs::SetInt("ImpressionCount", 0);
    engine::Log::Info("RevenueAds!: count_ad_impression " + InvariantNumber(accumulated2));
}

}  // namespace monetization
