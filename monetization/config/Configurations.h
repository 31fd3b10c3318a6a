/*
 * Declares plain structs for the configuration records, the paths they are read from and the
 * tables the engine's loader needs. LoadConfiguration takes a path and a type, and the type's
 * AssetSchema ties keys to members, with EnumNames giving the text of enum values. The member
 * initialisers matter: they are what a caller gets when the file is missing. A new record needs
 * its struct, path and schema here and an instantiation line beside LoadConfiguration's body.
 */
#pragma once
// The package's configuration records, read from data files under the asset root. Keys, tokens and
// unit ids live in these files only; the code never logs or writes them.

#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "engine/assets/EnumNames.h"

namespace monetization {

struct SDKConfiguration {
    // Read by OnGameInitialized. True here means the package starts by itself even with no file.
    bool AutoInitialize = true;
};

enum class AdjustEnvironment { Sandbox, Production };
// Without explicit numbers the values follow the order of the list, so inserting a level in the
// middle shifts those after it. The name table below is matched by enumerator and is not affected.
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AdjustConfiguration {
    std::string AppToken;
    // Without a record the environment is Sandbox; Production has to be asked for in the file.
    AdjustEnvironment Environment = AdjustEnvironment::Sandbox;
    AdjustLogLevel LogLevel = AdjustLogLevel::Info;
};

struct AppMetricaConfiguration {
    std::string ApiKey;
    bool Logs = false;
    bool CrashReporting = true;
    bool NativeCrashReporting = true;
    bool SessionsAutoTracking = true;
    // The schema below sets zero as the lower bound.
    int SessionTimeout = 10;
};

enum class DebugGeography { Disabled = 0, GDPR = 1, Other = 2 };

struct ConsentConfiguration {
    int UMPLoadingTimeout = 10;
    DebugGeography Geography = DebugGeography::Disabled;
    // This default list is not empty, so a missing file still yields device ids. A debug geography
    // is a separate setting, and that one is off by default.
    std::vector<std::string> DeviceIds{"EMULATOR", "33BE2250B43518CCDA7DE426D04EE231",
                                       "5A4C9E1B7D2F3068A1B2C3D4E5F60718"};
};

// ViaCode is the default, so the watcher that MonetizationHost ticks needs a record that names
// UpdateLoop.
enum class PanelVisibility { ViaCode = 0, UpdateLoop = 1 };

struct InternetPanelConfiguration {
    PanelVisibility Visibility = PanelVisibility::ViaCode;
    bool PauseTimeScale = true;
    bool MuteAudioListener = true;
    std::string PanelPath;
};

struct PrivacyConfiguration {
    std::string PrivacyPolicyLink;
    // The name of a registered template, such as "Monetization/PrivacyPanel", not of a file. It is
    // empty by default, and ShowPrivacyPanel then logs an error and leaves start-up waiting, so a
    // first run needs this record.
    std::string PanelPath;
};

// Used in two forms: read from its file, and written by ToJson as the default text of the remote
// "AdsSettings" value. A new field therefore needs a line in ToJson as well as in the schema.
struct RemoteConfiguration {
    bool ShowInternetPopup = true;
    bool UseAdmobCollapsible = true;
    bool DelayInterstitialOnRewardedAd = true;
    bool DisableMaxOn2GBDevices = true;
    int NextInterstitialDelay = 10;
};

// The fixed paths of the records (relative to the asset root, without ".json").
namespace MonetizationConfigurationsPath {
// The file name does not always follow the type's name: AdjustConfiguration is read from
// "AdjustToken" and PrivacyConfiguration from "PrivacyPolicyPanel". SDK resolves to
// "Configurations/SDKConfiguration.json" under the asset root.
inline constexpr const char* SDK = "Configurations/SDKConfiguration";
inline constexpr const char* Adjust = "Configurations/AdjustToken";
inline constexpr const char* AdUnits = "Configurations/AdUnitsSettings";
inline constexpr const char* Consent = "Configurations/ConsentDebugging";
inline constexpr const char* Internet = "Configurations/InternetPopupSettings";
inline constexpr const char* Privacy = "Configurations/PrivacyPolicyPanel";
inline constexpr const char* Remote = "Configurations/DefaultRemoteSettings";
inline constexpr const char* AppMetrica = "Configurations/AppMetricaSettings";
inline constexpr const char* InApps = "Configurations/InAppPurchasing";
// The second network's published sample units, used when the ad units configuration asks for test ads.
inline constexpr const char* AdmobTestAds = "Configurations/AdmobTestAds";
}  // namespace MonetizationConfigurationsPath

// A record exists at `path`.
bool ConfigurationExists(const char* path);
// Loads the record at `path` (a missing or bad file logs an error, tag SDK, and gives the defaults).
template <class T>
T LoadConfiguration(const char* path);

// The record written as one compact JSON object, its fields in declaration order.
std::string ToJson(const RemoteConfiguration& configuration);

}  // namespace monetization

// Each enumerator needs a row in its table. The compiler does not report one that is left out,
// since the array takes its length from the rows given.
template <>
struct engine::EnumNames<monetization::AdjustEnvironment> {
    static constexpr engine::EnumEntry<monetization::AdjustEnvironment> entries[] = {
        {monetization::AdjustEnvironment::Sandbox, "Sandbox"},
        {monetization::AdjustEnvironment::Production, "Production"}};
};
template <>
struct engine::EnumNames<monetization::AdjustLogLevel> {
    static constexpr engine::EnumEntry<monetization::AdjustLogLevel> entries[] = {
        {monetization::AdjustLogLevel::Verbose, "Verbose"},  {monetization::AdjustLogLevel::Debug, "Debug"},
        {monetization::AdjustLogLevel::Info, "Info"},        {monetization::AdjustLogLevel::Warn, "Warn"},
        {monetization::AdjustLogLevel::Error, "Error"},      {monetization::AdjustLogLevel::Assert, "Assert"},
        {monetization::AdjustLogLevel::Suppress, "Suppress"}};
};
template <>
struct engine::EnumNames<monetization::DebugGeography> {
    static constexpr engine::EnumEntry<monetization::DebugGeography> entries[] = {
        {monetization::DebugGeography::Disabled, "Disabled"},
        {monetization::DebugGeography::GDPR, "GDPR"},
        {monetization::DebugGeography::Other, "Other"}};
};
template <>
struct engine::EnumNames<monetization::PanelVisibility> {
    static constexpr engine::EnumEntry<monetization::PanelVisibility> entries[] = {
        {monetization::PanelVisibility::ViaCode, "ViaCode"}, {monetization::PanelVisibility::UpdateLoop, "UpdateLoop"}};
};

// Even a record with a single switch needs a schema, as LoadConfiguration loads it the same way as
// the larger ones.
template <>
struct engine::AssetSchema<monetization::SDKConfiguration> {
    static void Describe(engine::AssetFields<monetization::SDKConfiguration>& f) {
        f.Field("AutoInitialize", &monetization::SDKConfiguration::AutoInitialize);
    }
};
template <>
struct engine::AssetSchema<monetization::AdjustConfiguration> {
    static void Describe(engine::AssetFields<monetization::AdjustConfiguration>& f) {
        f.Field("AppToken", &monetization::AdjustConfiguration::AppToken);
        // This field and LogLevel are enums, so their text comes from the EnumNames tables above,
        // "Production" for example.
        f.Field("Environment", &monetization::AdjustConfiguration::Environment);
        f.Field("LogLevel", &monetization::AdjustConfiguration::LogLevel);
    }
};
template <>
struct engine::AssetSchema<monetization::AppMetricaConfiguration> {
    static void Describe(engine::AssetFields<monetization::AppMetricaConfiguration>& f) {
        using C = monetization::AppMetricaConfiguration;
        f.Field("ApiKey", &C::ApiKey);
        f.Field("Logs", &C::Logs);
        f.Field("CrashReporting", &C::CrashReporting);
        f.Field("NativeCrashReporting", &C::NativeCrashReporting);
        f.Field("SessionsAutoTracking", &C::SessionsAutoTracking);
        // A negative timeout is outside the declared range; there is no upper bound.
        f.Field("SessionTimeout", &C::SessionTimeout).Min(0);
    }
};
template <>
struct engine::AssetSchema<monetization::ConsentConfiguration> {
    static void Describe(engine::AssetFields<monetization::ConsentConfiguration>& f) {
        using C = monetization::ConsentConfiguration;
        // The same lower bound as the session timeout above.
        f.Field("UMPLoadingTimeout", &C::UMPLoadingTimeout).Min(0);
        f.Field("Geography", &C::Geography);
        f.Field("DeviceIds", &C::DeviceIds);
    }
};
template <>
struct engine::AssetSchema<monetization::InternetPanelConfiguration> {
    static void Describe(engine::AssetFields<monetization::InternetPanelConfiguration>& f) {
        using C = monetization::InternetPanelConfiguration;
        f.Field("Visibility", &C::Visibility);
        f.Field("PauseTimeScale", &C::PauseTimeScale);
        f.Field("MuteAudioListener", &C::MuteAudioListener);
        // Only the text is described here; whether a template of that name exists is not part of
        // the schema.
        f.Field("PanelPath", &C::PanelPath);
    }
};
template <>
struct engine::AssetSchema<monetization::PrivacyConfiguration> {
    static void Describe(engine::AssetFields<monetization::PrivacyConfiguration>& f) {
        f.Field("PrivacyPolicyLink", &monetization::PrivacyConfiguration::PrivacyPolicyLink);
        f.Field("PanelPath", &monetization::PrivacyConfiguration::PanelPath);
    }
};
// The five keys are the same as those ToJson writes, so the file and the "AdsSettings" text share
// one layout. Change a key in both places.
template <>
struct engine::AssetSchema<monetization::RemoteConfiguration> {
    static void Describe(engine::AssetFields<monetization::RemoteConfiguration>& f) {
        using C = monetization::RemoteConfiguration;
        f.Field("ShowInternetPopup", &C::ShowInternetPopup);
        f.Field("UseAdmobCollapsible", &C::UseAdmobCollapsible);
        f.Field("DelayInterstitialOnRewardedAd", &C::DelayInterstitialOnRewardedAd);
        f.Field("DisableMaxOn2GBDevices", &C::DisableMaxOn2GBDevices);
        f.Field("NextInterstitialDelay", &C::NextInterstitialDelay);
    }
};
