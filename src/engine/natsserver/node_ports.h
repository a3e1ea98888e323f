#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The loopback ports of one node: clients, the monitoring endpoint, and the other nodes.
struct NodePorts {
    int client = 0;
    int monitor = 0;
    int cluster = 0;

    friend bool operator==(const NodePorts&, const NodePorts&) = default;
};

// Whether nothing listens on 127.0.0.1:port (nor on every address at that port).
bool IsPortFree(int port);

// Ports for count nodes: previous when it has count entries and every port in it is still free
// (a restarted server keeps its addresses, and the clients configured for them), else new free
// ones. New ports lie below the range the system hands out to outgoing connections, so a
// connection made meanwhile cannot take one. Throws std::runtime_error when none are free.
std::vector<NodePorts> ChoosePorts(std::size_t count, const std::vector<NodePorts>& previous);

// The ports file of a server folder: empty when missing or unreadable.
std::vector<NodePorts> ReadPortsFile(const std::filesystem::path& file);
// Returns an empty text on success, else what failed.
std::string WritePortsFile(const std::filesystem::path& file, const std::vector<NodePorts>& ports);

}  // namespace engine
