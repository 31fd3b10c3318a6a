/*
 * Checks the device layer at three levels: pure functions that turn system data into answers, the
 * DeviceServices subsystem running inside an engine, and the desktop platform starting a real
 * process. The subsystem tests share a fixture that owns the engine and a log capture, so a
 * request can be followed through its return value, its journal entry, its event and its log
 * lines. The process test writes its own small opener script and reads back what that script
 * received. Stderr logging is a global switch, turned off around the noisy tests and turned back
 * on afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/SystemReaders.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Family = NetworkInterfaceInfo::Family;

// The interfaces differ from the working ethernet entry in one respect or two: down, loopback,
// link-local address, no address at all, or a cellular name. An interface that fails one of these
// conditions adds nothing, so a list made up of such entries gives NotReachable.
TEST(SystemReaders, ReachabilityComesFromUsableInterfacesOnly) {
    const NetworkInterfaceInfo loopback{"lo", true, true, Family::IPv4, false};
    const NetworkInterfaceInfo ethernet{"eth0", true, false, Family::IPv4, false};
    const NetworkInterfaceInfo ethernetDown{"eth0", false, false, Family::IPv4, false};
    const NetworkInterfaceInfo linkLocalOnly{"wlan0", true, false, Family::IPv6, true};
    const NetworkInterfaceInfo noAddress{"wlan0", true, false, Family::None, false};
    const NetworkInterfaceInfo cellular{"rmnet0", true, false, Family::IPv4, false};
    struct Case {
        const char* name;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    // The last case puts cellular first in the list, so the answer has to come from preferring the
    // local network, not from taking the first usable entry.
    const Case cases[] = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {loopback}, NetworkReachability::NotReachable},
        {"cable unplugged", {loopback, ethernetDown}, NetworkReachability::NotReachable},
        {"no configured address", {loopback, linkLocalOnly, noAddress}, NetworkReachability::NotReachable},
        {"ethernet", {loopback, ethernet}, NetworkReachability::ViaLocalAreaNetwork},
        {"cellular", {loopback, cellular}, NetworkReachability::ViaCarrierDataNetwork},
        {"both: the local network wins", {cellular, ethernet}, NetworkReachability::ViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReachabilityFromInterfaces(c.interfaces), c.expected) << c.name;
    }
    // The machine's own list reads without error, and its loopback is recognised as such.
    for (const NetworkInterfaceInfo& info : ListNetworkInterfaces()) {
        // Nothing is asserted when the machine has no interface named "lo", so this part also
        // passes on an empty list.
        if (info.name == "lo") {
            EXPECT_TRUE(info.loopback);
        }
    }
}

// Kilobytes are divided by 1024 and the fraction is dropped: 8048576 / 1024 is 7859.94 and gives
// 7859, while 2097152 / 1024 is exactly 2048.
TEST(SystemReaders, MemoryIsReadFromTheSystemsOwnFigures) {
    EXPECT_EQ(ParseMemTotalMegabytes("MemTotal:        8048576 kB\nMemFree: 1 kB\n"), 7859);
    // The line is found by its label, wherever it stands, and needs no newline at its end.
    EXPECT_EQ(ParseMemTotalMegabytes("MemFree: 1 kB\nMemTotal: 2097152 kB"), 2048);
    // A missing line, a value that is not a number and a unit other than kB each give nullopt, so
    // callers can tell "unknown" from a real amount.
    EXPECT_EQ(ParseMemTotalMegabytes("MemFree: 1 kB\n"), std::nullopt);
    EXPECT_EQ(ParseMemTotalMegabytes("MemTotal: lots kB\n"), std::nullopt);
    EXPECT_EQ(ParseMemTotalMegabytes("MemTotal: 1024 MB\n"), std::nullopt);
    const std::optional<int> real = ReadSystemMemoryMegabytes();
    ASSERT_TRUE(real.has_value());
    // A loose lower bound, since the true figure depends on the machine running the test.
    EXPECT_GT(*real, 64);
}

// Member order matters here: services is a reference obtained from engine, so engine must be
// constructed first. The capture comes last and is destroyed first. It still records with stderr
// switched off, which is what lets the tests count errors quietly.
class DeviceServicesTest : public ::testing::Test {
protected:
    DeviceServicesTest() : services(engine.AddSubsystem<DeviceServices>()) { Log::SetStderrEnabled(false); }
    ~DeviceServicesTest() override { Log::SetStderrEnabled(true); }

    Engine engine;
    DeviceServices& services;
    LogCapture log;
};

// Nine requests give nine journal entries in call order, refused ones included, so the indexes
// below follow the order of the calls.
TEST_F(DeviceServicesTest, RequestsAreCheckedJournaledAndHandedOn) {
    ASSERT_EQ(DeviceServices::Current(), &services);
    std::vector<std::string> overlay;
    services.toastShown.Subscribe([&](const std::string& text, ToastLength) { overlay.push_back(text); });
    services.Vibrate(20);
    services.Vibrate(0);
    // An overlong vibration is shortened to kMaxVibrationMilliseconds, and the journal holds the
    // shortened value, not the 60000 asked for.
    services.Vibrate(60000);
    const int pattern[] = {0, 100, 50, 100};
    // The second argument is accepted as 1 but refused as 4, which is one past the last index of
    // the four-element pattern.
    services.VibratePattern(pattern, 1);
    services.VibratePattern(pattern, 4);
    services.CancelVibration();
    services.ShowToast("Sorry, No Internet Connection!", ToastLength::Long);
    services.ShowToast("");
    EXPECT_TRUE(services.OpenNetworkSettings());

    const std::vector<DeviceCall>& journal = services.journal();
    ASSERT_EQ(journal.size(), 9u);
    EXPECT_EQ(journal[0].milliseconds, 20);
    EXPECT_FALSE(journal[1].accepted);
    EXPECT_EQ(journal[2].milliseconds, DeviceServices::kMaxVibrationMilliseconds);
    EXPECT_TRUE(journal[3].accepted);
    EXPECT_EQ(journal[3].pattern, (std::vector<int>{0, 100, 50, 100}));
    EXPECT_FALSE(journal[4].accepted);
    EXPECT_EQ(journal[6].length, ToastLength::Long);
    EXPECT_FALSE(journal[7].accepted);
    // The count takes in the refused Vibrate(0) but not the two pattern calls, which are journaled
    // under another kind.
    EXPECT_EQ(services.Count(DeviceCallKind::Vibrate), 3u);
    // The empty toast is journaled but never reaches the subscribers.
    EXPECT_EQ(overlay, (std::vector<std::string>{"Sorry, No Internet Connection!"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Sorry, No Internet Connection!"));
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(DeviceServicesTest, OnlyPlainWebAndMailAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy?lang=en&x=1", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"http://exa mple.org", false},
        {"http://example.org/\n--help", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the error count belongs to this address alone: none when
        // opened, exactly one when refused.
        log.Clear();
        EXPECT_EQ(services.OpenUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(log.Count(LogLevel::Error), c.opened ? 0u : 1u) << c.url;
        // A refused address is journaled too, so back() is the entry of the call just made.
        EXPECT_EQ(services.journal().back().accepted, c.opened);
    }
}

// An override replaces the system's figure until nullopt removes it. A negative amount is held at
// 0, so -5 reads as 0 and not as "no override".
TEST_F(DeviceServicesTest, MemoryAndReachabilityCanBeOverridden) {
    EXPECT_GT(services.systemMemoryMegabytes(), 64);
    services.SetSystemMemoryOverride(2048);
    EXPECT_EQ(services.systemMemoryMegabytes(), 2048);
    services.SetSystemMemoryOverride(-5);
    EXPECT_EQ(services.systemMemoryMegabytes(), 0);
    services.SetSystemMemoryOverride(std::nullopt);
    EXPECT_GT(services.systemMemoryMegabytes(), 64);

    services.SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(services.internetReachability(), NetworkReachability::NotReachable);
    services.SetReachabilityOverride(NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(services.internetReachability(), NetworkReachability::ViaCarrierDataNetwork);
    services.SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(services.internetReachability(), ReachabilityFromInterfaces(ListNetworkInterfaces()));
}

// The service starts focused and not paused, which is why the first call raises nothing. Focus and
// pause are tracked separately: losing focus does not pause, and a repeated value is dropped.
TEST_F(DeviceServicesTest, FocusAndPauseEventsFireOnChangesOnly) {
    std::vector<bool> focus;
    std::vector<bool> pause;
    services.focusChanged.Subscribe([&](bool value) { focus.push_back(value); });
    services.pauseChanged.Subscribe([&](bool value) { pause.push_back(value); });
    services.NotifyFocusChanged(true);  // already focused
    services.NotifyFocusChanged(false);
    services.NotifyPauseChanged(true);
    services.NotifyPauseChanged(true);
    services.NotifyPauseChanged(false);
    services.NotifyFocusChanged(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_TRUE(services.hasFocus());
    EXPECT_FALSE(services.isPaused());
}

// The opener is a script that writes its argument count and first argument to a file. One argument
// identical to the address shows that nothing split or expanded it on the way.
TEST(DesktopDevicePlatform, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
    Log::SetStderrEnabled(false);
    LogCapture log;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "h-tween-url-opener-test";
    // Leftovers of an interrupted run would otherwise satisfy the wait for the output file below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path opener = dir / "opener.sh";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before it is made executable and run. The script writes to a temporary name and then renames
    // it, so the output file is complete as soon as it exists.
    std::ofstream(opener)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    DesktopDevicePlatform platform(opener.string());
    // The address is full of characters a shell would act on. If one parsed it, the touch command
    // would create the marker file checked for below.
    const std::string url = "https://example.org/a;touch${IFS}" + (dir / "pwned").string() + "&b='$(id)'|c";
    ASSERT_TRUE(platform.OpenUrl(url));
    const std::filesystem::path output = dir / "opener.sh.out";
    // The opener runs as a separate process, so OpenUrl may return before it has finished. The
    // wait is at most 400 × 5 ms, about two seconds of sleep.
    for (int i = 0; i < 400 && !std::filesystem::exists(output); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    // A program that cannot be started is reported at once, by the return value and an error in
    // the log.
    DesktopDevicePlatform missing((dir / "no-such-opener").string());
    EXPECT_FALSE(missing.OpenUrl("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start"));
    EXPECT_FALSE(platform.OpenNetworkSettings());
    std::filesystem::remove_all(dir);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
