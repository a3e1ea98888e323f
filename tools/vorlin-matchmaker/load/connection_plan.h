#pragma once

#include <optional>

namespace vorlin::matchmaker {

// What one process may still take of this machine: threads (they count against the machine's
// pid_max, and each one's stack is two memory maps of the process), and open files.
struct ProcessRoom {
    long threads = 0;
    long files = 0;
};

// What a simulated device costs at the peak, while it plays. A connection is the backend's
// worker, the library's reader and flusher and its requests' reply thread, and one socket; a
// listener is a thread. A device of its own has two connections (its own and its game's) and up
// to two listeners (the game's moves, and the deck when it does not deal); a device on a shared
// connection only its listeners.
struct DeviceCosts {
    long threadsPerConnection = 4;
    long listenersPerDevice = 2;
    long filesPerConnection = 1;
    // The server's launcher, the matchmakers, the observer, the monitor and the library.
    long fixedThreads = 200;
    long fixedFiles = 200;
};

// How the devices are spread: the first ownDevices have connections of their own, the rest
// share sharedConnections connections signed in as the operator.
struct ConnectionPlan {
    int ownDevices = 0;
    int sharedConnections = 0;
};

// As many devices with connections of their own as fit in room beside sharedConnections
// connections for the rest (no shared connection when all fit), at most ownCap when given.
ConnectionPlan PlanConnections(int devices, int sharedConnections, const ProcessRoom& room,
                               std::optional<int> ownCap = std::nullopt,
                               const DeviceCosts& costs = {});

// This machine's room for this process now: pid_max less the threads that run already and a
// reserve for the other users of the machine, within half the process's memory-map limit; the
// open-file limit (raised to its hard limit first) less the files open now.
ProcessRoom ReadProcessRoom();

// The threads of this process now.
long ThreadsOfThisProcess();

}  // namespace vorlin::matchmaker
