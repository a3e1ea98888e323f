/*
 * Splits devices between own and shared connections so that their threads and files fit in what
 * this process can still take. ReadProcessRoom measures that room from /proc and the file limit,
 * which it raises on the way; PlanConnections only calculates with the room it is given. The room
 * is what was left at that moment, so threads or files opened later shrink it.
 */
#include "load/connection_plan.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorlin::matchmaker {

namespace {

// Left to the other users of this machine, and to the servers' own threads.
constexpr long kThreadsReserve = 4000;
// Every thread's stack and its guard are two maps; the libraries and the heap need some more.
constexpr long kMapsPerThread = 2;
constexpr long kMapsReserve = 4000;

long ReadNumber(const std::string& file, long otherwise) {
    std::ifstream in(file);
    long number = 0;
    return in >> number ? number : otherwise;
}

// /proc/loadavg: "0.50 0.40 0.30 2/275 12345": the threads that exist now follow the "/".
long ThreadsOfTheMachine() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c, entities;
    if (!(in >> a >> b >> c >> entities)) return 0;
    const std::size_t slash = entities.find('/');
    return slash == std::string::npos ? 0 : std::stol(entities.substr(slash + 1));
}

long OpenFiles() {
    std::error_code ignored;
    long count = 0;
    // The iterator's own descriptor is in the listing, so the count is one high; an error ends the
    // walk early.
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ignored);
         it != std::filesystem::directory_iterator(); it.increment(ignored)) {
        ++count;
    }
    return count;
}

long RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read again because raising the limit may fail, and then the old one still holds.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<long>(limit.rlim_cur);
}

}  // namespace

ConnectionPlan PlanConnections(int devices, int sharedConnections, const ProcessRoom& room,
                               std::optional<int> ownCap, const DeviceCosts& costs) {
    const long listeners = costs.listenersPerDevice;
    const long ownThreads = 2 * costs.threadsPerConnection + listeners;
    const long ownFiles = 2 * costs.filesPerConnection;
    const int cap = std::min(devices, ownCap.value_or(devices));
    const auto fitsAll = [&](long own, long shared, long connections) {
        const long threads = costs.fixedThreads + own * ownThreads + shared * listeners +
                             connections * costs.threadsPerConnection;
        const long files =
            costs.fixedFiles + own * ownFiles + connections * costs.filesPerConnection;
        return threads <= room.threads && files <= room.files;
    };
    if (cap == devices && fitsAll(devices, 0, 0)) return {devices, 0};
    // The most own devices beside the shared connections: the room left grows by one device's
    // difference per device moved to a shared connection.
    long low = 0;
    long high = cap;
    while (low < high) {
        // Rounding up lets the loop end when high is low + 1. With 3 threads a connection, 1
        // listener, 10 fixed threads, room for 100, 20 devices and 2 shared connections, the need
        // is 36 + 6 * mid: 10 gives 96 and fits, 15, 12 and 11 do not, so 10 devices get their
        // own.
        const long mid = (low + high + 1) / 2;
        if (fitsAll(mid, devices - mid, sharedConnections)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // Zero own devices is not tested by the search, so it also comes out when even that does not
    // fit.
    const int own = static_cast<int>(low);
    return {own, own == devices ? 0 : sharedConnections};
}

ProcessRoom ReadProcessRoom() {
    const long pidMax = ReadNumber("/proc/sys/kernel/pid_max", 32768);
    const long mapLimit = ReadNumber("/proc/sys/vm/max_map_count", 65530);
    const long mine = ThreadsOfThisProcess();
    // This process's threads are among the machine's; adding them back makes this a limit on its
    // total, as byMaps is, before they are taken off below. With 32768 pids and 275 threads, 5 of
    // them here, it is 28498, which leaves 28493 new ones.
    const long byPids = pidMax - ThreadsOfTheMachine() - kThreadsReserve + mine;
    const long byMaps = (mapLimit - kMapsReserve) / kMapsPerThread;
    ProcessRoom room;
    room.threads = std::max(0L, std::min(byPids, byMaps) - mine);
    room.files = std::max(0L, RaiseFileLimit() - OpenFiles());
    return room;
}

long ThreadsOfThisProcess() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("Threads:")) return std::stol(line.substr(8));
    }
    return 0;
}

}  // namespace vorlin::matchmaker
