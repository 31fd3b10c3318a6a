#pragma once
// RemoteConfigManager: registered defaults, one fetch per launch reported as success or failure, typed
// reads that say where each value came from, and the live RemoteConfiguration filled from the JSON
// under "AdsSettings". Main thread only (subscribing to the events is safe from any thread).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "monetization/config/Configurations.h"
#include "monetization/core/SafeEvent.h"
#include "monetization/remote/SimRemoteConfig.h"

namespace monetization {

class MonetizationContext;

enum class FetchSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
std::string_view FetchSourceName(FetchSource source);

template <class T>
struct RemoteValue {
    T Value{};
    FetchSource Source = FetchSource::StaticValue;
};

using RemoteDefault = std::variant<bool, int, float, std::string>;

class RemoteConfigManagerState {
public:
    static constexpr const char* REMOTE_KEY = "AdsSettings";

    explicit RemoteConfigManagerState(MonetizationContext& context);
    ~RemoteConfigManagerState();

    void AddOrUpdateValue(const std::string& key, RemoteDefault value);
    template <class T>
    RemoteValue<T> GetRemoteValue(const std::string& key);
    RemoteConfiguration& Configuration();
    void Initialize();
    void Dispose();

    SafeEvent<>& OnFetchComplete() { return _service->onFetchComplete; }
    SafeEvent<bool, const std::string&>& OnFetchCompleteWithSuccess() { return _service->onFetchCompleteWithSuccess; }
    SimRemoteConfig& sim() { return _service->sim; }
    std::size_t defaultsCount() const { return _service->defaults.size(); }

    // Overwrites the record from JSON text: members present replace fields, absent ones and unknown ones
    // are left; an empty text changes nothing; invalid JSON or a member of the wrong type is a warning.
    static void Overwrite(RemoteConfiguration& record, const std::string& text);

private:
    struct Service {
        explicit Service(engine::ServicePlatform& platform) : sim(platform) {}
        SimRemoteConfig sim;
        std::map<std::string, RemoteDefault> defaults;
        SafeEvent<> onFetchComplete{Tag::Firebase};
        SafeEvent<bool, const std::string&> onFetchCompleteWithSuccess{Tag::Firebase};
        bool initialized = false;
    };

    void CreateAndUpdateConfig();
    void Fetch();
    void FetchEnded(bool completed);
    void Raise(bool success, const std::string& message);
    bool DependenciesAvailable() const;

    MonetizationContext& _context;
    std::unique_ptr<Service> _service;
    std::unique_ptr<RemoteConfiguration> _configuration;
    std::uint64_t _ownHandler = 0;
    std::uint64_t _generation = 0;  // answers of a disposed service are dropped
};

namespace RemoteConfigManager {
void AddOrUpdateValue(const std::string& key, RemoteDefault value);
// T is bool, int, float or std::string.
template <class T>
RemoteValue<T> GetRemoteValue(const std::string& key);
RemoteConfiguration& Configuration();
SafeEvent<bool, const std::string&>& OnFetchCompleteWithSuccess();
SafeEvent<>& OnFetchComplete();  // obsolete: use OnFetchCompleteWithSuccess
void Initialize();
void Dispose();
}  // namespace RemoteConfigManager

}  // namespace monetization
