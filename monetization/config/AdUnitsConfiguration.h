/*
 * Defines the ad units record as plain structs, with the tables that tie them to data files. Each
 * AssetSchema pairs a struct's fields with their keys, and each EnumNames pairs enumerators with
 * their text. AdUnitsConfiguration nests the banner settings and two network records, whose lists
 * hold the unit entries, so the nested types have schemas too. A new field or enumerator needs its
 * line in the matching table as well.
 */
#pragma once
// The ad units' configuration record: per network its app key and one unit id per format, the banner and
// rectangle placement, and the two switches. Ids live in the data files only and are never logged.

#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "engine/assets/EnumNames.h"
#include "monetization/analytics/AnalyticsTypes.h"

namespace monetization {

enum class BannerPosition {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
// The first seven values match BannerPosition in name and number; CenterLeft and CenterRight exist
// only here, so the two types are kept apart.
enum class MRecPosition {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    CenterLeft = 7,
    CenterRight = 8,
};
enum class BannerSize { Adaptive = 0, Simple_320x50 = 1 };

struct BannerInfo {
    BannerSize bannerSize = BannerSize::Adaptive;
    // The member has the same name as its type, so the type is written with its namespace. The
    // unqualified name would change its meaning inside the struct.
    monetization::BannerPosition BannerPosition = monetization::BannerPosition::Bottom;
    MRecPosition MrecPosition = MRecPosition::Center;
};

struct AdUnitIdInfo {
    // An entry cleared by TryGetAdUnitInfo also reads Interstitial, so only the return value tells
    // whether a unit was found.
    AdFormat AdType = AdFormat::Interstitial;
    std::string AdUnitId;
};

// Used for both networks inside AdUnitsConfiguration, and also loadable as a record of its own
// through LoadConfiguration.
struct AdNetworkInfo {
    std::string AppKey;
    std::vector<AdUnitIdInfo> AdUnitsInfo;

    // The first entry of that format; false (and an empty entry) when there is none.
    bool TryGetAdUnitInfo(AdFormat type, AdUnitIdInfo& info) const;
};

struct AdUnitsConfiguration {
    bool ShowAppopenOnLoad = true;
    bool TestAds = false;
    BannerInfo BannerSettings;
    // Both networks start with no units, so without a file TryGetAdUnitInfo returns false for any
    // format.
    AdNetworkInfo Applovin;
    AdNetworkInfo Admob;
};

namespace AdPlatforms {
// Network names for use in code, not record keys: the schema below spells this network's key
// "Applovin".
inline constexpr const char* APPLOVIN = "AppLovin";
inline constexpr const char* ADMOB = "Admob";
}  // namespace AdPlatforms

}  // namespace monetization

// These specialisations stand outside the monetization namespace, because a template of the engine
// namespace can only be specialised from a scope that encloses it.
template <>
struct engine::EnumNames<monetization::AdFormat> {
    static constexpr engine::EnumEntry<monetization::AdFormat> entries[] = {
        {monetization::AdFormat::Interstitial, "Interstitial"},
        {monetization::AdFormat::Rewarded, "Rewarded"},
        {monetization::AdFormat::AppOpen, "AppOpen"},
        {monetization::AdFormat::Banner, "Banner"},
        {monetization::AdFormat::MRec, "MRec"},
        {monetization::AdFormat::CollapsibleBanner, "CollapsibleBanner"}};
};
// The names repeat those of MRecPosition, but each enum needs its own table since the lookup goes
// by type.
template <>
struct engine::EnumNames<monetization::BannerPosition> {
    static constexpr engine::EnumEntry<monetization::BannerPosition> entries[] = {
        {monetization::BannerPosition::Top, "Top"},
        {monetization::BannerPosition::TopLeft, "TopLeft"},
        {monetization::BannerPosition::TopRight, "TopRight"},
        {monetization::BannerPosition::Bottom, "Bottom"},
        {monetization::BannerPosition::BottomLeft, "BottomLeft"},
        {monetization::BannerPosition::BottomRight, "BottomRight"},
        {monetization::BannerPosition::Center, "Center"}};
};
template <>
struct engine::EnumNames<monetization::MRecPosition> {
    static constexpr engine::EnumEntry<monetization::MRecPosition> entries[] = {
        {monetization::MRecPosition::Top, "Top"},
        {monetization::MRecPosition::TopLeft, "TopLeft"},
        {monetization::MRecPosition::TopRight, "TopRight"},
        {monetization::MRecPosition::Bottom, "Bottom"},
        {monetization::MRecPosition::BottomLeft, "BottomLeft"},
        {monetization::MRecPosition::BottomRight, "BottomRight"},
        {monetization::MRecPosition::Center, "Center"},
        {monetization::MRecPosition::CenterLeft, "CenterLeft"},
        {monetization::MRecPosition::CenterRight, "CenterRight"}};
};
template <>
struct engine::EnumNames<monetization::BannerSize> {
    static constexpr engine::EnumEntry<monetization::BannerSize> entries[] = {
        {monetization::BannerSize::Adaptive, "Adaptive"}, {monetization::BannerSize::Simple_320x50, "Simple_320x50"}};
};
// Keys are given as literal text, so renaming a member does not rename its key. Note the small
// first letter of "bannerSize", unlike the other two.
template <>
struct engine::AssetSchema<monetization::BannerInfo> {
    static void Describe(engine::AssetFields<monetization::BannerInfo>& f) {
        f.Field("bannerSize", &monetization::BannerInfo::bannerSize);
        f.Field("BannerPosition", &monetization::BannerInfo::BannerPosition);
        f.Field("MrecPosition", &monetization::BannerInfo::MrecPosition);
    }
};
template <>
struct engine::AssetSchema<monetization::AdUnitIdInfo> {
    static void Describe(engine::AssetFields<monetization::AdUnitIdInfo>& f) {
        f.Field("AdType", &monetization::AdUnitIdInfo::AdType);
        f.Field("AdUnitId", &monetization::AdUnitIdInfo::AdUnitId);
    }
};
// AdUnitsInfo is a list, and its elements are described by the AdUnitIdInfo schema above.
template <>
struct engine::AssetSchema<monetization::AdNetworkInfo> {
    static void Describe(engine::AssetFields<monetization::AdNetworkInfo>& f) {
        f.Field("AppKey", &monetization::AdNetworkInfo::AppKey);
        f.Field("AdUnitsInfo", &monetization::AdNetworkInfo::AdUnitsInfo);
    }
};
// Applovin and Admob share one type, so both sections of the file have the same layout.
template <>
struct engine::AssetSchema<monetization::AdUnitsConfiguration> {
    static void Describe(engine::AssetFields<monetization::AdUnitsConfiguration>& f) {
        using C = monetization::AdUnitsConfiguration;
        f.Field("ShowAppopenOnLoad", &C::ShowAppopenOnLoad);
        f.Field("TestAds", &C::TestAds);
        f.Field("BannerSettings", &C::BannerSettings);
        f.Field("Applovin", &C::Applovin);
        f.Field("Admob", &C::Admob);
    }
};
