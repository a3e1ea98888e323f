#pragma once

#include <chrono>
#include <string>

namespace vorlin {

// The device, network, version and time texts of the statistics records. Every screen reaches
// them through Utils, which gathers the screen helpers.
struct StatisticsTexts {
    // The device's name + ", " + its model.
    static std::string GetDeviceInfo();
    // True unless the platform reports the network as not reachable.
    static bool HasInternetConnection();
    // "NO NET", "PHONE NET", "WIFI NET" or "NO NET INFO".
    static std::string GetNetworkConnectionType();
    // The app's version with each "." replaced by "_": the tree takes no dots in node names.
    static std::string GetBundleVersion();
    // The time in UTC as "yyyy-MM-dd HH:mm:ss".
    static std::string GetDateString(std::chrono::system_clock::time_point time);
};

}  // namespace vorlin
