#pragma once

#include <string>

#include "engine/platform/platform.h"

namespace engine {

#ifdef VORLIN_VERSION
inline constexpr const char* kAppVersion = VORLIN_VERSION;
#else
inline constexpr const char* kAppVersion = "0.1.0";
#endif

#ifdef __ANDROID__
inline constexpr bool kIsAndroid = true;
#else
inline constexpr bool kIsAndroid = false;
#endif

// What this machine says about itself.
std::string SystemDeviceName();   // the host name
std::string SystemDeviceModel();  // the system and machine, e.g. "Linux x86_64"
// Reachable through a local network while an interface other than loopback is up with an
// address; the desktop has no carrier data.
NetworkReachability SystemReachability();

}  // namespace engine
