#include "monetization/config/Configurations.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "monetization/core/Message.h"

namespace monetization {

template <class T>
T LoadConfiguration(const char* path) {
    const std::string file = std::string(path) + ".json";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(std::filesystem::path(engine::Assets::Root()) / file, ignored)) {
        Message::LogError(Tag::SDK, "Configuration asset not found at '" + std::string(path) + "'; using defaults");
        return T{};
    }
    return *engine::Assets::Load<T>(file);
}

template SDKConfiguration LoadConfiguration<SDKConfiguration>(const char*);
template AdjustConfiguration LoadConfiguration<AdjustConfiguration>(const char*);
template AppMetricaConfiguration LoadConfiguration<AppMetricaConfiguration>(const char*);
template ConsentConfiguration LoadConfiguration<ConsentConfiguration>(const char*);
template InternetPanelConfiguration LoadConfiguration<InternetPanelConfiguration>(const char*);
template PrivacyConfiguration LoadConfiguration<PrivacyConfiguration>(const char*);
template RemoteConfiguration LoadConfiguration<RemoteConfiguration>(const char*);

std::string ToJson(const RemoteConfiguration& c) {
    nlohmann::ordered_json json = {{"ShowInternetPopup", c.ShowInternetPopup},
                                   {"UseAdmobCollapsible", c.UseAdmobCollapsible},
                                   {"DelayInterstitialOnRewardedAd", c.DelayInterstitialOnRewardedAd},
                                   {"DisableMaxOn2GBDevices", c.DisableMaxOn2GBDevices},
                                   {"NextInterstitialDelay", c.NextInterstitialDelay}};
    return json.dump();
}

}  // namespace monetization
