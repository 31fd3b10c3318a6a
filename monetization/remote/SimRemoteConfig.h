#pragma once
// Stand-in of the remote key-value configuration service ("RemoteConfig"). In-app defaults, one fetch of
// the server's document, activation, and typed reads with the source of each value.
//
// The server's document is a JSON object of key -> text (other member types are skipped with a warning),
// fetched from the setting "address": "http://127.0.0.1:PORT/path" or a local file (a relative one under the
// asset root); by default the file "sim/remote_config.json" under the asset root, so a fresh machine needs no
// server. Setting "timeout"
// (seconds, default 5) bounds the request; documents above 1 MB are refused. Call "Fetch" scripts the
// task itself ("fail": the task faults, "never": it never ends); setting "status" ("Success", "Failure",
// "Pending") overrides the fetch status a completed fetch reports.
//
// Conversions (fixed here, as the service documents them): a boolean reads "true"/"false"/"1"/"0" in any
// case; a long reads integer text; a double reads number text; anything else is a conversion failure.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/StandIn.h"

namespace monetization {

enum class ValueSource { Static = 0, Remote = 1, Default = 2 };
enum class LastFetchStatus { Success, Failure, Pending };
std::string_view LastFetchStatusName(LastFetchStatus status);

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
    // Throw std::invalid_argument when the text does not convert.
    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const { return text; }
};

class SimRemoteConfig final : public engine::StandIn {
public:
    static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

    explicit SimRemoteConfig(engine::ServicePlatform& platform);
    ~SimRemoteConfig() override { Shutdown(); }

    // Each answers on the worker. `completed` false: the task faulted.
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(bool completed)> onDone);
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> onDone);
    void ActivateAsync(std::function<void(bool activated)> onDone);

    // Any thread.
    LastFetchStatus lastFetchStatus() const;
    std::string fetchTime() const;
    ConfigValue GetValue(const std::string& key) const;
    // The address the fetch reads (settings "address", else the default file).
    std::string address() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    LastFetchStatus _status = LastFetchStatus::Pending;
    double _fetchTime = 0.0;
};

}  // namespace monetization
