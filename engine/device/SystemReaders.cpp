/*
 * Reads the machine's total memory and network interfaces and turns them into simple values.
 * System calls fill plain records or text, and separate functions without system access judge
 * them: interface records become a reachability value, and the meminfo text becomes megabytes.
 * Failure to read memory is reported as an empty optional, and failure to list interfaces as an
 * empty list.
 */
#include "engine/device/SystemReaders.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace engine {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsCellularName(std::string_view name) {
    return StartsWith(name, "wwan") || StartsWith(name, "rmnet") || StartsWith(name, "ppp") ||
           StartsWith(name, "ccmni");
}

}  // namespace

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrierDataNetwork:
            return "ViaCarrierDataNetwork";
        case NetworkReachability::ViaLocalAreaNetwork:
            return "ViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// The first usable interface without a cellular name settles the answer at once; a cellular one is
// only remembered, since a local network may still follow. For wwan0 then wlan0, both usable, the
// result is ViaLocalAreaNetwork in either order.
NetworkReachability ReachabilityFromInterfaces(std::span<const NetworkInterfaceInfo> interfaces) {
    bool carrier = false;
    for (const NetworkInterfaceInfo& info : interfaces) {
        if (!info.up || info.loopback || info.linkLocal || info.family == NetworkInterfaceInfo::Family::None) continue;
        if (!IsCellularName(info.name)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
    std::vector<NetworkInterfaceInfo> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("Network interfaces cannot be listed: " + std::string(std::strerror(errno)) + ".");
        return result;
    }
    // getifaddrs gives one entry per address, so an interface name can occur several times. An
    // entry may have no address at all; its family then stays None, and ReachabilityFromInterfaces
    // skips it.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        NetworkInterfaceInfo info;
        info.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        info.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        info.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            info.family = NetworkInterfaceInfo::Family::IPv4;
            sockaddr_in address{};
            // Copying into a properly typed local avoids reading the generic sockaddr through
            // another pointer type.
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            const std::uint32_t host = ntohl(address.sin_addr.s_addr);
            info.linkLocal = (host >> 16) == 0xA9FEu;  // 169.254.x.x
        } else if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET6) {
            info.family = NetworkInterfaceInfo::Family::IPv6;
            sockaddr_in6 address{};
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            const std::uint8_t* bytes = address.sin6_addr.s6_addr;
            // The prefix is ten bits long, so only the top two bits of the second byte count: 0x80
            // to 0xBF match, 0xC0 does not.
            info.linkLocal = bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80;  // fe80::/10
        }
        result.push_back(std::move(info));
    }
    // The records own copies of the names, so the system's list can be released here.
    freeifaddrs(list);
    return result;
}

std::optional<int> ParseMemTotalMegabytes(std::string_view text) {
    constexpr std::string_view key = "MemTotal:";
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a newline makes find return npos, which min cuts to the text's end;
        // the next start then lies past the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!StartsWith(line, key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long long kilobytes = 0;
        // from_chars does not skip leading blanks, hence the trimming before it. For "MemTotal:
        // 16303428 kB" it stops after the digits, the unit check sees "kB", and 16303428 / 1024
        // gives 15921.
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // The first matching line decides: a bad number ends the search instead of trying later
        // lines.
        if (error != std::errc{} || kilobytes <= 0) return std::nullopt;
        std::string_view unit(rest, static_cast<std::size_t>(line.data() + line.size() - rest));
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        if (!StartsWith(unit, "kB")) return std::nullopt;
        const long long megabytes = kilobytes / 1024;
        if (megabytes > INT32_MAX) return std::nullopt;
        return static_cast<int>(megabytes);
    }
    return std::nullopt;
}

std::optional<int> ReadSystemMemoryMegabytes() {
    std::ifstream file("/proc/meminfo");
    if (file) {
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (std::optional<int> megabytes = ParseMemTotalMegabytes(text)) return megabytes;
    }
    // Reached when the file cannot be opened or its text does not parse.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    // Widening before the multiplication keeps the byte count from overflowing where long has 32
    // bits. For example, 4194304 pages of 4096 bytes give 16384 MB.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    if (megabytes <= 0 || megabytes > INT32_MAX) return std::nullopt;
    return static_cast<int>(megabytes);
}

}  // namespace engine
