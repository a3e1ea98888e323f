/*
 * Turns what the platform reports about the device, network and version, and a given time, into
 * short texts. Nothing is cached, so each call asks the platform again. The version and the date
 * serve as node names in the database, so a change of their format changes where records are
 * stored.
 */
#include "stats/statistics_texts.h"

#include <chrono>
#include <ctime>

#include "engine/platform/platform.h"

namespace vorlin {

std::string StatisticsTexts::GetDeviceInfo() {
    return engine::Platform::DeviceName() + ", " + engine::Platform::DeviceModel();
}

bool StatisticsTexts::HasInternetConnection() {
    return engine::Platform::Reachability() != engine::NetworkReachability::notReachable;
}

std::string StatisticsTexts::GetNetworkConnectionType() {
    switch (engine::Platform::Reachability()) {
        case engine::NetworkReachability::notReachable:
            return "NO NET";
        case engine::NetworkReachability::viaCarrierData:
            return "PHONE NET";
        case engine::NetworkReachability::viaLocalAreaNetwork:
            return "WIFI NET";
    }
    // Reached only when the platform reports a value outside the three cases.
    return "NO NET INFO";
}

std::string StatisticsTexts::GetBundleVersion() {
    std::string version = engine::Platform::AppVersion();
    for (char& c : version) {
        if (c == '.') c = '_';
    }
    return version;
}

std::string StatisticsTexts::GetDateString(std::chrono::system_clock::time_point time) {
    const std::time_t now = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // Fills the caller's own struct, unlike gmtime with its shared one, so threads do not disturb
    // each other.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace vorlin
