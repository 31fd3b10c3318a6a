/*
 * Forwards the package's device requests to the device services and service platform that are
 * current at the moment of each call, keeping no state of its own. Calls that need device services
 * check for them first and fall back to a fixed result. The log switch combines the editor mode
 * with a stored preference, so EnableLogs shows in the next UseLogs call.
 */
#include "monetization/core/DeviceFacades.h"

#include "engine/device/DeviceServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServicePlatform.h"
#include "monetization/core/Message.h"

namespace monetization {

namespace MobileToast {
void Show(std::string_view message, bool isLong) {
    if (auto* device = engine::DeviceServices::Current()) {
        device->ShowToast(message, isLong ? engine::ToastLength::Long : engine::ToastLength::Short);
    }
}
}  // namespace MobileToast

namespace DevicePlatformInfo {
bool InternetReachable() {
    // Without device services the answer is true, so such a host is not treated as offline.
    auto* device = engine::DeviceServices::Current();
    return !device || device->internetReachability() != engine::NetworkReachability::NotReachable;
}
std::string SystemLanguage() {
    return engine::ServicePlatform::Current().systemLanguage();
}
bool IsEditor() {
    return engine::ServicePlatform::Current().editorMode();
}
bool OpenUrl(std::string_view url) {
    // Checked before the device is looked up, so a refused address logs its error even without
    // device services.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Message::LogError(Tag::SDK, "Only http and https addresses are opened");
        return false;
    }
    auto* device = engine::DeviceServices::Current();
    return device && device->OpenUrl(url);
}
bool OpenWifiPicker() {
    auto* device = engine::DeviceServices::Current();
    return device && device->OpenNetworkSettings();
}
}  // namespace DevicePlatformInfo

namespace MonetizationConstants {
bool UseLogs() {
    return DevicePlatformInfo::IsEditor() || engine::PlayerPrefs::GetInt("UseLogs", 0) == 1;
}
void EnableLogs() {
    MobileToast::Show("Logs Enabled", false);
    engine::PlayerPrefs::SetInt("UseLogs", 1);
    engine::PlayerPrefs::Save();
}
}  // namespace MonetizationConstants

}  // namespace monetization
