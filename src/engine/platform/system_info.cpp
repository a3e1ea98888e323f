/*
 * Asks the system for the host name, the system and machine names, and whether a network interface
 * is usable. Each function gives a fixed answer when its system call fails, so callers see no
 * error.
 */
#include "engine/platform/system_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>

namespace engine {

std::string SystemDeviceName() {
    std::array<char, 256> name{};
    // One byte is held back and the array starts zeroed, so a name cut at 255 bytes still ends in
    // a zero.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "Desktop";
    return name.data();
}

std::string SystemDeviceModel() {
    utsname system{};
    if (uname(&system) != 0) return "Unknown";
    return std::string(system.sysname) + " " + system.machine;
}

NetworkReachability SystemReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::notReachable;
    bool reachable = false;
    for (const ifaddrs* it = interfaces; it != nullptr && !reachable; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        const bool up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0;
        const bool loopback = (flags & IFF_LOOPBACK) != 0;
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        const bool addressed = it->ifa_addr != nullptr && (it->ifa_addr->sa_family == AF_INET ||
                                                           it->ifa_addr->sa_family == AF_INET6);
        reachable = up && !loopback && addressed;
    }
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::viaLocalAreaNetwork : NetworkReachability::notReachable;
}

}  // namespace engine
