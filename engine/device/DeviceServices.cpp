/*
 * Checks device requests, records them in a journal and passes the accepted ones to the platform
 * object. The journal entry is written before the platform is called, and a refused request is
 * recorded with accepted set to false and goes no further. Memory and reachability queries answer
 * from an override when one is set, otherwise from the system readers. Focus and pause
 * notifications update stored state and raise an event only when the value differs.
 */
#include "engine/device/DeviceServices.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// The refusal text in UrlProblem spells this number out, so the two must change together.
constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Why the address must not be opened, or empty when it may.
std::string UrlProblem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxUrlLength) return "the address is longer than 2048 bytes";
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test;
        // as unsigned values they pass, so UTF-8 text is not refused here.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return "the address holds spaces or control characters";
    }
    const bool web =
        (StartsWithNoCase(url, "https://") && url.size() > 8) || (StartsWithNoCase(url, "http://") && url.size() > 7);
    if (!web && !(StartsWithNoCase(url, "mailto:") && url.size() > 7)) {
        return "only http, https and mailto addresses are opened";
    }
    return {};
}

}  // namespace

// A null platform is replaced here, which lets the other methods use _platform without a check.
DeviceServices::DeviceServices(std::unique_ptr<DevicePlatform> platform) : _platform(std::move(platform)) {
    if (!_platform) _platform = std::make_unique<HeadlessDevicePlatform>();
}

DeviceServices::~DeviceServices() = default;

DeviceServices* DeviceServices::Current() {
    Engine* engine = Engine::TryCurrent();
    DeviceServices* services = engine != nullptr ? engine->GetSubsystem<DeviceServices>() : nullptr;
    // Being static, the flag limits the error to one line per process, even if several engines
    // lack the subsystem.
    static bool logged = false;
    if (services == nullptr && !logged) {
        logged = true;
        Log::Error("DeviceServices: the current Engine has none; device requests are dropped.");
    }
    return services;
}

void DeviceServices::Vibrate(int milliseconds) {
    // The journal gets the value after clamping: a request for 12000 ms is recorded as 10000 and
    // accepted, while 0 is recorded as 0 and refused.
    DeviceCall call{.kind = DeviceCallKind::Vibrate, .milliseconds = milliseconds};
    if (milliseconds < 1) {
        Log::Error("DeviceServices.Vibrate: " + std::to_string(milliseconds) + " ms is not a vibration; ignored.");
        call.accepted = false;
    } else if (milliseconds > kMaxVibrationMilliseconds) {
        Log::Error("DeviceServices.Vibrate: " + std::to_string(milliseconds) + " ms is too long; vibrating 10000 ms.");
        call.milliseconds = kMaxVibrationMilliseconds;
    }
    _journal.push_back(call);
    if (call.accepted) _platform->Vibrate(call.milliseconds);
}

void DeviceServices::VibratePattern(std::span<const int> patternMilliseconds, int repeat) {
    DeviceCall call{.kind = DeviceCallKind::VibratePattern,
                    .pattern = std::vector<int>(patternMilliseconds.begin(), patternMilliseconds.end()),
                    .repeat = repeat};
    // Zero is allowed in a pattern, unlike in Vibrate, so a pattern can start without a wait.
    const bool badEntry = std::any_of(patternMilliseconds.begin(), patternMilliseconds.end(),
                                      [](int ms) { return ms < 0 || ms > kMaxVibrationMilliseconds; });
    // The size is cast to int because comparing -1 with an unsigned size would turn it into a huge
    // number and refuse every play-once pattern. With three entries, repeat may be -1, 0, 1 or 2.
    if (patternMilliseconds.empty() || badEntry || repeat < -1 ||
        repeat >= static_cast<int>(patternMilliseconds.size())) {
        Log::Error(
            "DeviceServices.VibratePattern: the pattern must hold 0..10000 ms entries and repeat must be -1 "
            "or one of its indexes; ignored.");
        call.accepted = false;
    }
    _journal.push_back(call);
    if (call.accepted) _platform->VibratePattern(patternMilliseconds, repeat);
}

void DeviceServices::CancelVibration() {
    _journal.push_back(DeviceCall{.kind = DeviceCallKind::CancelVibration});
    _platform->CancelVibration();
}

void DeviceServices::ShowToast(std::string_view message, ToastLength length) {
    DeviceCall call{.kind = DeviceCallKind::Toast, .text = std::string(message), .length = length};
    if (message.empty()) {
        Log::Error("DeviceServices.ShowToast: the message is empty; ignored.");
        call.accepted = false;
    }
    _journal.push_back(call);
    if (!call.accepted) return;
    _platform->ShowToast(message, length);
    toastShown.Invoke(_journal.back().text, length);
}

bool DeviceServices::OpenUrl(std::string_view url) {
    DeviceCall call{.kind = DeviceCallKind::OpenUrl, .text = std::string(url)};
    // An empty problem string means the address may be opened. A refused address is still
    // journaled in full, but the error line gives only the reason.
    if (const std::string problem = UrlProblem(url); !problem.empty()) {
        Log::Error("DeviceServices.OpenUrl: " + problem + "; not opened.");
        call.accepted = false;
        _journal.push_back(call);
        return false;
    }
    _journal.push_back(call);
    Log::Info("Device: opening " + std::string(url));
    // The journal entry stays accepted even if the platform returns false; only the return value
    // tells the caller of that failure.
    return _platform->OpenUrl(url);
}

bool DeviceServices::OpenNetworkSettings() {
    _journal.push_back(DeviceCall{.kind = DeviceCallKind::OpenNetworkSettings});
    return _platform->OpenNetworkSettings();
}

int DeviceServices::systemMemoryMegabytes() {
    if (_memoryOverride) return *_memoryOverride;
    if (!_memoryRead) {
        // A failed read is stored as 0, so neither the read nor the warning is repeated on later
        // calls.
        _memoryRead = ReadSystemMemoryMegabytes().value_or(0);
        if (*_memoryRead == 0) Log::Warning("DeviceServices: the device's memory cannot be read; reporting 0 MB.");
    }
    return *_memoryRead;
}

void DeviceServices::SetSystemMemoryOverride(std::optional<int> megabytes) {
    if (megabytes && *megabytes < 0) {
        Log::Error("DeviceServices.SetSystemMemoryOverride: " + std::to_string(*megabytes) +
                   " MB is negative; using 0.");
        megabytes = 0;
    }
    // An empty optional removes the override, and the next query goes back to the machine's own
    // figure.
    _memoryOverride = megabytes;
}

NetworkReachability DeviceServices::internetReachability() const {
    if (_reachabilityOverride) return *_reachabilityOverride;
    const std::vector<NetworkInterfaceInfo> interfaces = ListNetworkInterfaces();
    return ReachabilityFromInterfaces(interfaces);
}

void DeviceServices::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    _reachabilityOverride = reachability;
}

void DeviceServices::NotifyFocusChanged(bool hasFocus) {
    if (hasFocus == _hasFocus) return;
    // The state is stored before the event is raised, so a handler that calls hasFocus() sees the
    // new value.
    _hasFocus = hasFocus;
    focusChanged.Invoke(hasFocus);
}

void DeviceServices::NotifyPauseChanged(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    pauseChanged.Invoke(paused);
}

// Counts refused requests as well, and only those made since the journal was last cleared.
std::size_t DeviceServices::Count(DeviceCallKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(_journal.begin(), _journal.end(), [kind](const DeviceCall& call) { return call.kind == kind; }));
}

}  // namespace engine
