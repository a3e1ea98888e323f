// The device, network, version and time texts of the statistics records.
#include <chrono>
#include <ctime>

#include "engine/platform/platform.h"
#include "shell/utils.h"

namespace vorlin {

std::string Utils::GetDeviceInfo() {
    return engine::Platform::DeviceName() + ", " + engine::Platform::DeviceModel();
}

bool Utils::HasInternetConnection() {
    return engine::Platform::Reachability() != engine::NetworkReachability::notReachable;
}

std::string Utils::GetNetworkConnectionType() {
    switch (engine::Platform::Reachability()) {
        case engine::NetworkReachability::notReachable:
            return "NO NET";
        case engine::NetworkReachability::viaCarrierData:
            return "PHONE NET";
        case engine::NetworkReachability::viaLocalAreaNetwork:
            return "WIFI NET";
    }
    return "NO NET INFO";
}

std::string Utils::GetBundleVersion() {
    std::string version = engine::Platform::AppVersion();
    for (char& c : version) {
        if (c == '.') c = '_';
    }
    return version;
}

std::string Utils::GetDateString() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace vorlin
