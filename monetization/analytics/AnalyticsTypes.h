#pragma once
// What the package reports: event parameters (an ordered JSON object whose members are integers, floats,
// booleans, texts or nested objects), ad revenue of one paid impression, and one purchase.

#include <string>

#include <nlohmann/json.hpp>

namespace monetization {

using EventParams = nlohmann::ordered_json;

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec, CollapsibleBanner };
std::string_view AdFormatName(AdFormat format);

struct AdRevenueInfo {
    std::string Platform = {};  // the mediation platform ("AppLovin", "Admob")
    std::string AdSource = {};  // the network that served the ad
    std::string AdUnitName = {};
    AdFormat Format = AdFormat::Banner;
    double Revenue = 0.0;
    std::string Currency = "USD";
    std::string AdPlacement = {};

    // "AdFormat : Banner Platform : AppLovin AdSource : … AdUnitName : … Currency : USD Revenue : 0.0015
    // AdPlacement : none" (the revenue in its shortest exact decimal form).
    std::string ToString() const;
};

struct InAppRevenueInfo {
    std::string Currency = "USD";
    double Price = 0.0;
    std::string ProductType = "Consumable";
    std::string ItemName = {};
    std::string ItemId = {};
};

}  // namespace monetization
