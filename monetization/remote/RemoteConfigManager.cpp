/*
 * Serves typed configuration values from a remote service, with locally registered defaults behind
 * it, and keeps one RemoteConfiguration record filled from them. Initialize hands the defaults to
 * the service, then fetches, activates and raises the completion events; each step starts when the
 * previous one has been answered. The answers are queued to the dispatcher with the generation
 * they belong to, and Dispose raises that number so that late ones are ignored. Defaults have to
 * be added before Initialize to reach the service; later ones are still found by the local lookup.
 * The free functions at the end forward to the current context's state.
 */
#include "monetization/remote/RemoteConfigManager.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/core/MonetizationContext.h"

namespace monetization {

namespace {

// Text for the logs, and for the non-bool defaults given to the service. Floats use to_chars for
// the shortest text that reads back as the same value: 0.1f gives "0.1", where std::to_string
// would give "0.100000".
template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, float>) {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return error == std::errc() ? std::string(buffer, end) : std::string("0");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else {
        return std::to_string(value);
    }
}

// The text the service keeps for a default.
std::string ServiceText(const RemoteDefault& value) {
    // Differs from ValueText only for bool, which is written in lower case here: "true" instead of
    // "True".
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return ValueText(v);
        },
        value);
}

// Reads a service value as T. Failures leave as exceptions, which GetRemoteValue catches before
// trying its next source.
template <class T>
T Convert(const ConfigValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.BooleanValue();
    } else if constexpr (std::is_same_v<T, int>) {
        // Read as 64 bits and checked before narrowing: 3000000000 is above the int maximum of
        // 2147483647 and throws instead of turning into another number.
        const std::int64_t wide = value.LongValue();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            throw std::out_of_range("'" + value.text + "' does not fit 32 bits");
        }
        return static_cast<int>(wide);
    } else if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(value.DoubleValue());
    } else {
        return value.StringValue();
    }
}

// A default of the requested type is returned as it is. Otherwise it goes through its text, as a
// service value would: an int 5 asked for as float becomes "5" and is read with DoubleValue. This
// can throw, so the caller guards it.
template <class T>
T FromDefault(const RemoteDefault& value) {
    if (const T* same = std::get_if<T>(&value)) return *same;
    return Convert<T>(ConfigValue{ServiceText(value), ValueSource::Default});
}

void LogRead(const char* step, const std::string& key, const std::string& text, FetchSource source) {
    Message::Log(Tag::Firebase, engine::Format("{0} RemoteValue of key '{1}' is '{2}' with source '{3}'", step, key,
                                               text, FetchSourceName(source)));
}

}  // namespace

std::string_view FetchSourceName(FetchSource source) {
    switch (source) {
        case FetchSource::StaticValue:
            return "StaticValue";
        case FetchSource::RemoteValue:
            return "RemoteValue";
        case FetchSource::DefaultValue:
            return "DefaultValue";
    }
    // Reached by a number outside the enum, which is possible because GetRemoteValue casts the
    // service's source from an int.
    return "StaticValue";
}

RemoteConfigManagerState::RemoteConfigManagerState(MonetizationContext& context)
    : _context(context), _service(std::make_unique<Service>(context.platform())) {}

RemoteConfigManagerState::~RemoteConfigManagerState() = default;

bool RemoteConfigManagerState::DependenciesAvailable() const {
    return _context.analytics().firebase().dependenciesAvailable();
}

// Replaces an existing default of the same key, even one of another type. The service's own copy
// is made in Initialize and is not touched here.
void RemoteConfigManagerState::AddOrUpdateValue(const std::string& key, RemoteDefault value) {
    _context.CheckMainThread("RemoteConfigManager::AddOrUpdateValue off the main thread");
    auto& defaults = _service->defaults;
    if (defaults.contains(key)) {
        Message::LogWarning(Tag::Firebase, "RemoteKey Updated : " + key);
    } else {
        Message::Log(Tag::Firebase, "RemoteKey Added : " + key);
    }
    defaults[key] = std::move(value);
    engine::Log::Info("defaults length " + std::to_string(defaults.size()));
}

// Tries the service, then the local default, then an empty result, and logs which step answered as
// 1st, 2nd or 3rd. Conversion errors are caught here, so a malformed value leads to the next step
// rather than to the caller.
template <class T>
RemoteValue<T> RemoteConfigManagerState::GetRemoteValue(const std::string& key) {
    _context.CheckMainThread("RemoteConfigManager::GetRemoteValue off the main thread");
    const auto& defaults = _service->defaults;
    auto local = defaults.find(key);
    if (DependenciesAvailable()) {
        try {
            const ConfigValue value = _service->sim.GetValue(key);
            // The cast goes by number, so both enums must keep the same values for the same
            // sources.
            const auto source = static_cast<FetchSource>(static_cast<int>(value.source));
            // A key the service does not know but registered here later: the local default, not zero.
            if (!(source == FetchSource::StaticValue && local != defaults.end())) {
                // A static source here means that neither side knows the key; T{} is returned
                // without conversion. Had the key a local default of 3, this block would be
                // skipped and the second step would return 3 as DefaultValue.
                RemoteValue<T> result{source == FetchSource::StaticValue ? T{} : Convert<T>(value), source};
                LogRead("1st", key, ValueText(result.Value), result.Source);
                return result;
            }
        } catch (const std::exception& error) {
            Message::LogError(Tag::Firebase, "1st RemoteValue of key '" + key + "' failed!");
            Message::LogException(Tag::Firebase, error);
        }
    }
    // Also reached when the service's value could not be converted, so a bad remote text falls
    // back to the registered default.
    if (local != defaults.end()) {
        try {
            RemoteValue<T> result{FromDefault<T>(local->second), FetchSource::DefaultValue};
            LogRead("2nd", key, ValueText(result.Value), result.Source);
            return result;
        } catch (const std::exception& error) {
            Message::LogException(Tag::Firebase, error);
        }
    }
    RemoteValue<T> result{};
    LogRead("3rd", key, ValueText(result.Value), result.Source);
    return result;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here; a new value type needs its own line, and another among the free functions
// below.
template RemoteValue<bool> RemoteConfigManagerState::GetRemoteValue<bool>(const std::string&);
template RemoteValue<int> RemoteConfigManagerState::GetRemoteValue<int>(const std::string&);
template RemoteValue<float> RemoteConfigManagerState::GetRemoteValue<float>(const std::string&);
template RemoteValue<std::string> RemoteConfigManagerState::GetRemoteValue<std::string>(const std::string&);

// Built on first use, so it can be read before any fetch. The reference stays valid across
// updates, which write into the same record, but not across Dispose.
RemoteConfiguration& RemoteConfigManagerState::Configuration() {
    if (!_configuration) CreateAndUpdateConfig();
    return *_configuration;
}

// An existing record is kept and overwritten in place, so members absent from the new text hold
// their previous values.
void RemoteConfigManagerState::CreateAndUpdateConfig() {
    if (!_configuration) _configuration = std::make_unique<RemoteConfiguration>();
    Overwrite(*_configuration, GetRemoteValue<std::string>(REMOTE_KEY).Value);
}

// Applies the JSON text member by member; one bad member does not stop the others. Empty text
// returns without a warning.
void RemoteConfigManagerState::Overwrite(RemoteConfiguration& record, const std::string& text) {
    if (text.empty()) return;
    // The last argument turns parse exceptions off; broken text gives a discarded value, tested
    // next.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Message::LogWarning(Tag::Firebase, "AdsSettings is not a JSON object; the remote configuration is kept");
        return;
    }
    struct BoolField {
        const char* name;
        bool RemoteConfiguration::*field;
    };
    static constexpr BoolField kBools[] = {
        {"ShowInternetPopup", &RemoteConfiguration::ShowInternetPopup},
        {"UseAdmobCollapsible", &RemoteConfiguration::UseAdmobCollapsible},
        {"DelayInterstitialOnRewardedAd", &RemoteConfiguration::DelayInterstitialOnRewardedAd},
        {"DisableMaxOn2GBDevices", &RemoteConfiguration::DisableMaxOn2GBDevices}};
    auto wrongType = [](const char* name) {
        Message::LogWarning(Tag::Firebase, std::string("AdsSettings member '") + name + "' has the wrong type; kept");
    };
    for (const BoolField& f : kBools) {
        auto it = json.find(f.name);
        if (it == json.end()) continue;
        // No conversion is made: a 1 in place of true counts as the wrong type, and the old value
        // stays.
        if (it->is_boolean())
            record.*f.field = it->get<bool>();
        else
            wrongType(f.name);
    }
    if (auto it = json.find("NextInterstitialDelay"); it != json.end()) {
        // A whole number is required: 30 is accepted, while 30.0 is a float in JSON and is
        // refused. 3000000000 is an integer but fails the range test.
        if (it->is_number_integer() && it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            it->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            record.NextInterstitialDelay = it->get<int>();
        } else {
            wrongType("NextInterstitialDelay");
        }
    }
}

void RemoteConfigManagerState::Initialize() {
    // The flag belongs to the service, so a repeated call does nothing until Dispose has replaced
    // that service.
    if (_service->initialized) return;
    _service->initialized = true;
    // Subscribed before the fetch starts, so the first result already updates the record. The
    // handler ignores the success flag and reads the values again after a failure too.
    if (!_ownHandler) {
        _ownHandler = _service->onFetchCompleteWithSuccess.Subscribe(
            [this](bool, const std::string&) { CreateAndUpdateConfig(); });
    }
    engine::Log::Info("Enabling firebase RemoteConfig");
    std::map<std::string, std::string> defaults;
    for (const auto& [key, value] : _service->defaults) defaults[key] = ServiceText(value);
    engine::ThreadDispatcher& dispatcher = _context.dispatcher();
    // Compared again when the queued work runs. If Dispose came in between, a captured 4 meets a
    // current 5 and the fetch is not started for the new service.
    const std::uint64_t generation = _generation;
    _service->sim.SetDefaultsAsync(std::move(defaults), [this, &dispatcher, generation](bool) {
        dispatcher.Enqueue([this, generation] {
            if (generation == _generation) Fetch();
        });
    });
}

void RemoteConfigManagerState::Fetch() {
    engine::Log::Info("RemoteConfig Fetching remote data...");
    engine::ThreadDispatcher& dispatcher = _context.dispatcher();
    const std::uint64_t generation = _generation;
    // The callback only queues work; the generation and the service are looked at on the
    // dispatcher's side, where Dispose cannot run in the middle of it.
    _service->sim.FetchAsync(0.0, [this, &dispatcher, generation](bool completed) {
        dispatcher.Enqueue([this, generation, completed] {
            if (generation == _generation) FetchEnded(completed);
        });
    });
}

// Both failure paths raise the event with false and return before activation, so onFetchComplete
// is raised for successful fetches only.
void RemoteConfigManagerState::FetchEnded(bool completed) {
    if (!completed) {
        const std::string message = "RemoteConfig Retrieval hasn't finished.";
        Message::LogError(Tag::Firebase, message);
        Raise(false, message);
        return;
    }
    const LastFetchStatus status = _service->sim.lastFetchStatus();
    if (status != LastFetchStatus::Success) {
        const std::string message = engine::Format(
            "RemoteConfig FetchComplete was unsuccessful info.LastFetchStatus : {0}", LastFetchStatusName(status));
        Message::LogError(Tag::Firebase, message);
        Raise(false, message);
        return;
    }
    engine::ThreadDispatcher& dispatcher = _context.dispatcher();
    const std::uint64_t generation = _generation;
    // Fetched values are put to use by activation, so success is announced from its callback and
    // not right after the fetch. The callback's own argument is unused.
    _service->sim.ActivateAsync([this, &dispatcher, generation](bool) {
        dispatcher.Enqueue([this, generation] {
            if (generation != _generation) return;
            const std::string message = engine::Format(
                "RemoteConfig data loaded and ready for use. Last fetch time {0}.", _service->sim.fetchTime());
            engine::Log::Info(message);
            // Raised before the second event, whose handler refreshes the record; a listener here
            // that reads an existing Configuration() still sees the earlier values.
            _service->onFetchComplete.Invoke();
            Raise(true, message);
        });
    });
}

void RemoteConfigManagerState::Raise(bool success, const std::string& message) {
    _service->onFetchCompleteWithSuccess.Invoke(success, message);
}

// Returns to the state before Initialize. The defaults and event subscriptions held by the old
// service go with it and have to be added again.
void RemoteConfigManagerState::Dispose() {
    _configuration.reset();
    // Cleared because the subscription belonged to the old service; otherwise the next Initialize
    // would skip subscribing and the record would no longer follow fetches.
    _ownHandler = 0;
    // Makes answers still queued for the old service fail their generation check.
    ++_generation;
    _service = std::make_unique<Service>(_context.platform());
}

namespace RemoteConfigManager {
namespace {
// Looked up on each call and not kept, so the functions below follow a change of the current
// context.
RemoteConfigManagerState& State() {
    return MonetizationContext::Current().remote();
}
}  // namespace
void AddOrUpdateValue(const std::string& key, RemoteDefault value) {
    State().AddOrUpdateValue(key, std::move(value));
}
template <class T>
RemoteValue<T> GetRemoteValue(const std::string& key) {
    return State().GetRemoteValue<T>(key);
}
template RemoteValue<bool> GetRemoteValue<bool>(const std::string&);
template RemoteValue<int> GetRemoteValue<int>(const std::string&);
template RemoteValue<float> GetRemoteValue<float>(const std::string&);
template RemoteValue<std::string> GetRemoteValue<std::string>(const std::string&);
RemoteConfiguration& Configuration() {
    return State().Configuration();
}
SafeEvent<bool, const std::string&>& OnFetchCompleteWithSuccess() {
    return State().OnFetchCompleteWithSuccess();
}
SafeEvent<>& OnFetchComplete() {
    return State().OnFetchComplete();
}
void Initialize() {
    State().Initialize();
}
void Dispose() {
    State().Dispose();
}
}  // namespace RemoteConfigManager

}  // namespace monetization
