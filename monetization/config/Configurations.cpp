/*
 * Reads configuration records by their path without extension and writes the remote record back
 * out as JSON. LoadConfiguration asks ConfigurationExists first, so a missing file is logged and
 * answered with the struct's own defaults, and only an existing one goes to the asset loader.
 */
#include "monetization/config/Configurations.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "monetization/config/AdUnitsConfiguration.h"
#include "monetization/config/InAppsConfiguration.h"
#include "monetization/core/Message.h"

namespace monetization {

bool ConfigurationExists(const char* path) {
    // With an error code the file test returns false on failure instead of throwing. A directory
    // of that name does not count either.
    std::error_code ignored;
    return std::filesystem::is_regular_file(
        std::filesystem::path(engine::Assets::Root()) / (std::string(path) + ".json"), ignored);
}

template <class T>
T LoadConfiguration(const char* path) {
    const std::string file = std::string(path) + ".json";
    if (!ConfigurationExists(path)) {
        Message::LogError(Tag::SDK, "Configuration asset not found at '" + std::string(path) + "'; using defaults");
        return T{};
    }
    // Returned by value, so what a caller changes stays in its own object.
    return *engine::Assets::Load<T>(file);
}

// The template's body is in this file, so other files can load only the types instantiated here. A
// new record type without its line fails at link time.
template SDKConfiguration LoadConfiguration<SDKConfiguration>(const char*);
template AdjustConfiguration LoadConfiguration<AdjustConfiguration>(const char*);
template AppMetricaConfiguration LoadConfiguration<AppMetricaConfiguration>(const char*);
template ConsentConfiguration LoadConfiguration<ConsentConfiguration>(const char*);
template InternetPanelConfiguration LoadConfiguration<InternetPanelConfiguration>(const char*);
template PrivacyConfiguration LoadConfiguration<PrivacyConfiguration>(const char*);
template RemoteConfiguration LoadConfiguration<RemoteConfiguration>(const char*);
template AdUnitsConfiguration LoadConfiguration<AdUnitsConfiguration>(const char*);
template AdNetworkInfo LoadConfiguration<AdNetworkInfo>(const char*);
template InAppsConfiguration LoadConfiguration<InAppsConfiguration>(const char*);
template InAppProductAsset LoadConfiguration<InAppProductAsset>(const char*);

std::string ToJson(const RemoteConfiguration& c) {
    // The ordered type keeps the fields as listed; the plain json type would sort them by key.
    nlohmann::ordered_json json = {{"ShowInternetPopup", c.ShowInternetPopup},
                                   {"UseAdmobCollapsible", c.UseAdmobCollapsible},
                                   {"DelayInterstitialOnRewardedAd", c.DelayInterstitialOnRewardedAd},
                                   {"DisableMaxOn2GBDevices", c.DisableMaxOn2GBDevices},
                                   {"NextInterstitialDelay", c.NextInterstitialDelay}};
    return json.dump();
}

}  // namespace monetization
