#pragma once
// DeviceServices: the engine subsystem through which game code reaches the device: vibration, toasts,
// web pages, the network-settings picker, total memory, network reachability, and the app's focus and
// pause. It checks every request (bad ones are logged and refused), writes it to a journal (what tests
// and the headless runner read), and hands it to its DevicePlatform: headless unless another is given.
//
// Memory and reachability are read from the machine itself on both platforms (SystemReaders.h) and can
// be overridden for tests and for the runner's scripted scenarios. Focus and pause come from the front
// end: the desktop program calls NotifyFocusChanged / NotifyPauseChanged from its window events; the
// services raise focusChanged / pauseChanged when the state really changes.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/device/DevicePlatform.h"
#include "engine/device/SystemReaders.h"

namespace engine {

enum class DeviceCallKind { Vibrate, VibratePattern, CancelVibration, Toast, OpenUrl, OpenNetworkSettings };

// One request as the services received it.
struct DeviceCall {
    DeviceCallKind kind = DeviceCallKind::Vibrate;
    int milliseconds = 0;           // Vibrate
    std::vector<int> pattern = {};  // VibratePattern
    int repeat = -1;                // VibratePattern
    std::string text = {};          // Toast message, OpenUrl address
    ToastLength length = ToastLength::Short;
    bool accepted = true;  // false: refused as invalid (and logged)
};

class DeviceServices final : public EngineSubsystem {
public:
    static constexpr int kMaxVibrationMilliseconds = 10000;

    // Takes the platform; none: a HeadlessDevicePlatform.
    explicit DeviceServices(std::unique_ptr<DevicePlatform> platform = nullptr);
    ~DeviceServices() override;

    // The current Engine's services, or nullptr (logged once per process).
    static DeviceServices* Current();

    DevicePlatform& platform() const { return *_platform; }

    // A pulse of `milliseconds` (1..10000; longer is cut to 10000, shorter refused, both logged).
    void Vibrate(int milliseconds);
    // Off/on durations in ms (each 0..10000, at least one); `repeat` -1 or an index into the pattern.
    void VibratePattern(std::span<const int> patternMilliseconds, int repeat = -1);
    void CancelVibration();
    // A short text shown for a moment over the game (an empty text is refused).
    void ShowToast(std::string_view message, ToastLength length = ToastLength::Short);
    // Opens an http, https or mailto address outside the game. Anything else (another scheme, spaces or
    // control characters, more than 2048 bytes) is refused with a logged error. True when handed over.
    bool OpenUrl(std::string_view url);
    // Shows the system's network (Wi-Fi) picker; true when the platform could.
    bool OpenNetworkSettings();

    // Total memory of the device in MB, as the system reports it (read once); 0 when unknown (logged).
    int systemMemoryMegabytes();
    void SetSystemMemoryOverride(std::optional<int> megabytes);
    // Whether the device could reach a network, from its interfaces (read at each call; no traffic).
    NetworkReachability internetReachability() const;
    void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // The app has the input focus / is paused (sent to the background). Start: focused, not paused.
    bool hasFocus() const { return _hasFocus; }
    bool isPaused() const { return _paused; }
    void NotifyFocusChanged(bool hasFocus);
    void NotifyPauseChanged(bool paused);
    Event<bool> focusChanged;  // the new focus state
    Event<bool> pauseChanged;  // the new pause state
    // The system is low on memory (raised by the platform; tests call NotifyLowMemory).
    void NotifyLowMemory() { lowMemory.Invoke(); }
    Event<> lowMemory;
    // Every accepted toast, for the desktop overlay.
    Event<const std::string&, ToastLength> toastShown;

    // Every request so far, in order (refused ones too).
    const std::vector<DeviceCall>& journal() const { return _journal; }
    std::size_t Count(DeviceCallKind kind) const;
    void ClearJournal() { _journal.clear(); }

private:
    std::unique_ptr<DevicePlatform> _platform;
    std::vector<DeviceCall> _journal;
    std::optional<int> _memoryOverride;
    std::optional<int> _memoryRead;
    std::optional<NetworkReachability> _reachabilityOverride;
    bool _hasFocus = true;
    bool _paused = false;
};

}  // namespace engine
