#pragma once
// What the machine itself says about its memory and its network, read without side effects: total
// memory from /proc/meminfo (or the C library's page counts), and reachability from the network
// interfaces' flags and addresses. Nothing here sends a packet or resolves a name; "reachable" means
// "has a usable network interface", the same judgement a phone makes before any request.
//
// The parsing rules are pure functions over plain data so they can be tested on made-up inputs.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the device could reach the network, as a phone reports it.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

std::string_view NetworkReachabilityName(NetworkReachability reachability);

// One address of one network interface, as the system lists it.
struct NetworkInterfaceInfo {
    std::string name;  // "eth0", "wlan0", "lo", "wwan0", …
    bool up = false;   // administratively up and running
    bool loopback = false;
    enum class Family { None, IPv4, IPv6 } family = Family::None;
    bool linkLocal = false;  // 169.254.0.0/16 or fe80::/10: no network was configured
};

// Reachable when some interface is up, not loopback, and has an IPv4 or IPv6 address that is not
// link-local. Cellular interface names (wwan*, rmnet*, ppp*, ccmni*) count as carrier data, any other
// as a local network; a local network wins when both exist.
NetworkReachability ReachabilityFromInterfaces(std::span<const NetworkInterfaceInfo> interfaces);

// The machine's interfaces right now (empty when they cannot be listed, which logs a warning).
std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();

// The "MemTotal:" line of /proc/meminfo's text in whole megabytes (kB / 1024, rounded down); none when
// the line is missing or malformed.
std::optional<int> ParseMemTotalMegabytes(std::string_view meminfoText);

// Total physical memory in megabytes: /proc/meminfo, else the C library's page counts; none when
// neither answers.
std::optional<int> ReadSystemMemoryMegabytes();

}  // namespace engine
