/*
 * Turns platform queries and the current time into short texts. The platform is asked again at
 * every call, and the replaceable clock is the one piece of state kept here. GetDateString reaches
 * it through Now, SetClock swaps it, and both take the same mutex.
 */
#include "stats/statistics_texts.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

#include "engine/platform/platform.h"

namespace vorlin {

namespace {
struct CurrentClock {
    std::mutex mutex;
    StatisticsTexts::Clock clock;
};

CurrentClock& Current() {
    static CurrentClock current;
    return current;
}

// Copies the clock under the lock but calls it after the release: the mutex is not recursive, so a
// clock that itself called SetClock would otherwise deadlock.
std::chrono::system_clock::time_point Now() {
    StatisticsTexts::Clock clock;
    {
        std::lock_guard lock(Current().mutex);
        clock = Current().clock;
    }
    return clock ? clock() : std::chrono::system_clock::now();
}
}  // namespace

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
    return "NO NET INFO";
}

// For example "1.4.2" becomes "1_4_2".
std::string StatisticsTexts::GetBundleVersion() {
    std::string version = engine::Platform::AppVersion();
    for (char& c : version) {
        if (c == '.') c = '_';
    }
    return version;
}

std::string StatisticsTexts::GetDateString() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The format always fills 19 characters for a four-digit year, plus the terminating null, so
    // 32 are enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

StatisticsTexts::Clock StatisticsTexts::SetClock(Clock clock) {
    std::lock_guard lock(Current().mutex);
    return std::exchange(Current().clock, std::move(clock));
}

}  // namespace vorlin
