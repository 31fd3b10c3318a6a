#pragma once
// DevicePlatform: the few things the game asks of the device itself: a vibration, a short toast message,
// an outside web page, the system's network-settings picker. One small interface with two
// implementations: HeadlessDevicePlatform (tests and the headless runner: nothing leaves the process;
// toasts are logged) and DesktopDevicePlatform (a desktop has no vibrator; toasts are logged for the
// desktop overlay to draw; web pages open in the user's browser).
//
// Calls arrive already checked by DeviceServices (see DeviceServices.h), on the main thread.

#include <sys/types.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ToastLength { Short, Long };

class DevicePlatform {
public:
    virtual ~DevicePlatform() = default;

    // "headless", "desktop": for logs.
    virtual std::string_view name() const = 0;
    // One pulse of `milliseconds` (1..10000).
    virtual void Vibrate(int milliseconds) = 0;
    // Alternating off/on durations in milliseconds, starting with a wait; `repeat` is the index to loop
    // back to, or -1 to play once.
    virtual void VibratePattern(std::span<const int> patternMilliseconds, int repeat) = 0;
    virtual void CancelVibration() = 0;
    virtual void ShowToast(std::string_view message, ToastLength length) = 0;
    // An http, https or mailto address. False when it could not be handed to the system.
    virtual bool OpenUrl(std::string_view url) = 0;
    // The system's network (Wi-Fi) settings. False when the platform has none to show.
    virtual bool OpenNetworkSettings() = 0;
};

// Everything stays inside the process: the services' journal is the only trace; toasts are logged.
class HeadlessDevicePlatform final : public DevicePlatform {
public:
    std::string_view name() const override { return "headless"; }
    void Vibrate(int) override {}
    void VibratePattern(std::span<const int>, int) override {}
    void CancelVibration() override {}
    void ShowToast(std::string_view message, ToastLength length) override;
    bool OpenUrl(std::string_view) override { return true; }
    bool OpenNetworkSettings() override { return true; }
};

// The desktop: web pages go to `urlOpener` (xdg-open by default), started directly with the address as
// its single argument, never through a shell. No vibrator, no network picker (logged once each).
class DesktopDevicePlatform final : public DevicePlatform {
public:
    explicit DesktopDevicePlatform(std::string urlOpener = "xdg-open");
    ~DesktopDevicePlatform() override;

    std::string_view name() const override { return "desktop"; }
    void Vibrate(int milliseconds) override;
    void VibratePattern(std::span<const int> patternMilliseconds, int repeat) override;
    void CancelVibration() override {}
    void ShowToast(std::string_view message, ToastLength length) override;
    bool OpenUrl(std::string_view url) override;
    bool OpenNetworkSettings() override;

private:
    void ReapChildren();  // collects finished openers without waiting

    std::string _urlOpener;
    std::vector<pid_t> _children;
    bool _noVibratorLogged = false;
};

}  // namespace engine
