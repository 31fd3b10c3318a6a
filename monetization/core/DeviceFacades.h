#pragma once
// The package's reach into the device: toasts, the browser, the network picker, reachability, the system
// language and the platform identity. Each goes through the current Engine's device services.

#include <string>
#include <string_view>

namespace monetization {

namespace MobileToast {
// Short (2 s) or long (3.5 s). Without device services: nothing.
void Show(std::string_view message, bool isLong);
}  // namespace MobileToast

namespace DevicePlatformInfo {
// The device can reach a network by any means; read from the machine's interfaces, no request is made.
bool InternetReachable();
std::string SystemLanguage();
// True when the sim configuration switches the editor mode on (the device otherwise).
bool IsEditor();
// Opens an http or https address in the system's browser (anything else is refused with an error).
bool OpenUrl(std::string_view url);
// The system's Wi-Fi picker; false when it could not be shown.
bool OpenWifiPicker();
}  // namespace DevicePlatformInfo

namespace MonetizationConstants {
// Verbose logging of the services: always in the editor; on a device when the preference "UseLogs" is 1.
bool UseLogs();
// Toast "Logs Enabled", "UseLogs" = 1, store flushed.
void EnableLogs();
}  // namespace MonetizationConstants

}  // namespace monetization
