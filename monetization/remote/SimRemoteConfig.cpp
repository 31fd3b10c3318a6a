#include "monetization/remote/SimRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/services/DocumentFetch.h"
#include "engine/services/ServicePlatform.h"
#include "monetization/core/Message.h"

namespace monetization {

std::string_view LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

bool ConfigValue::BooleanValue() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    throw std::invalid_argument("'" + text + "' is not a boolean");
}

std::int64_t ConfigValue::LongValue() const {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("'" + text + "' is not an integer");
    }
    return value;
}

double ConfigValue::DoubleValue() const {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw std::invalid_argument("'" + text + "' is not a number");
    }
    return value;
}

SimRemoteConfig::SimRemoteConfig(engine::ServicePlatform& platform) : StandIn("RemoteConfig", platform) {}

std::string SimRemoteConfig::address() const {
    auto it = settings().find("address");
    if (it != settings().end() && it->is_string()) {
        const std::string address = it->get<std::string>();
        // A relative file is one of the data's own documents (a run's script can name it wherever it runs).
        const bool file = address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0;
        if (!file || std::filesystem::path(address).is_absolute()) return address;
        return (std::filesystem::path(engine::Assets::Root()) / address).string();
    }
    return (std::filesystem::path(engine::Assets::Root()) / "sim" / "remote_config.json").string();
}

void SimRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(bool)> onDone) {
    Record("SetDefaults", {{"count", defaults.size()}});
    {
        std::lock_guard lock(_mutex);
        _defaults = std::move(defaults);
    }
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onDone));
    Answer(
        "SetDefaults", [done] { (*done)(true); }, [done](const engine::ServiceOutcome&) { (*done)(false); });
}

void SimRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(bool)> onDone) {
    Record("Fetch", {{"cacheExpiration", cacheExpirationSeconds}});
    const double timeout = settings().value("timeout", 5.0);
    std::optional<LastFetchStatus> scripted;
    if (auto it = settings().find("status"); it != settings().end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "Success") scripted = LastFetchStatus::Success;
        if (name == "Failure") scripted = LastFetchStatus::Failure;
        if (name == "Pending") scripted = LastFetchStatus::Pending;
    }
    // The moment of the answer on the run's clock (not the worker's reading of it, which races the frames).
    const double answeredAt = platform().runTime() + OutcomeOf("Fetch").delaySeconds;
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onDone));
    Answer(
        "Fetch",
        [this, done, timeout, scripted, answeredAt, where = address()] {
            const engine::FetchResult result =
                engine::FetchDocument({.address = where, .timeoutSeconds = timeout, .maxBytes = kMaxDocumentBytes});
            std::map<std::string, std::string> values;
            LastFetchStatus status = LastFetchStatus::Failure;
            if (!result.ok) {
                Message::LogWarning(Tag::Firebase, "RemoteConfig server: " + result.error);
            } else {
                nlohmann::json document = nlohmann::json::parse(result.body, nullptr, false);
                if (document.is_discarded() || !document.is_object()) {
                    Message::LogWarning(Tag::Firebase, "RemoteConfig server: the document is not a JSON object");
                } else {
                    status = LastFetchStatus::Success;
                    for (const auto& [key, value] : document.items()) {
                        if (value.is_string()) {
                            values[key] = value.get<std::string>();
                        } else {
                            Message::LogWarning(Tag::Firebase,
                                                "RemoteConfig server: value of '" + key + "' is not a text; skipped");
                        }
                    }
                }
            }
            {
                std::lock_guard lock(_mutex);
                _status = scripted.value_or(status);
                if (_status == LastFetchStatus::Success) _fetched = std::move(values);
                _fetchTime = answeredAt;
            }
            (*done)(true);
        },
        [done](const engine::ServiceOutcome&) { (*done)(false); });
}

void SimRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    Record("Activate");
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onDone));
    Answer(
        "Activate",
        [this, done] {
            bool changed = false;
            {
                std::lock_guard lock(_mutex);
                changed = _active != _fetched;
                _active = _fetched;
            }
            (*done)(changed);
        },
        [done](const engine::ServiceOutcome&) { (*done)(false); });
}

LastFetchStatus SimRemoteConfig::lastFetchStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

std::string SimRemoteConfig::fetchTime() const {
    std::lock_guard lock(_mutex);
    return engine::Format("{0:0.000}s", _fetchTime);
}

ConfigValue SimRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::Remote};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

}  // namespace monetization
