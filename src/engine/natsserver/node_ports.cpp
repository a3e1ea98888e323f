/*
 * Picks loopback ports for nodes and keeps them in a JSON file. ReadPortsFile gives the ports
 * stored earlier, ChoosePorts keeps such a list or replaces it as a whole, and WritePortsFile
 * stores a list. A port is tested by binding it and letting go again, so nothing is reserved: it
 * can be taken between the choice and its use.
 */
#include "engine/natsserver/node_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/natsserver/private_files.h"
#include "engine/platform/bounded_json.h"

namespace engine {

namespace {

using nlohmann::json;

// Linux hands out 32768-60999 to outgoing connections by default.
constexpr int kFirstPort = 20000;
constexpr int kLastPort = 32000;
// Tries for one port, not for the whole list.
constexpr int kAttempts = 2000;

bool AllFree(const std::vector<NodePorts>& ports) {
    std::set<int> seen;
    for (const NodePorts& node : ports) {
        for (int port : {node.client, node.monitor, node.cluster}) {
            // insert reports false for a port already seen, so a list that names one port twice is
            // refused even when that port is free.
            if (!seen.insert(port).second || !IsPortFree(port)) return false;
        }
    }
    return true;
}

// 0 stands for a missing or non-integer port. IsPortFree refuses 0, so ChoosePorts drops a list
// that holds one.
int Port(const json& node, const char* key) {
    const auto found = node.find(key);
    return found != node.end() && found->is_number_integer() ? found->get<int>() : 0;
}

}  // namespace

bool IsPortFree(int port) {
    // Port 0 would bind to a port the system picks and look free, and the cast below would wrap
    // 65537 to 1.
    if (port <= 0 || port > 65535) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // As nats-server binds: connections of an earlier server lingering in TIME_WAIT do not keep
    // it from listening again, only a socket that listens does.
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

std::vector<NodePorts> ChoosePorts(std::size_t count, const std::vector<NodePorts>& previous) {
    if (previous.size() == count && AllFree(previous)) return previous;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> any(kFirstPort, kLastPort);
    std::set<int> taken;
    auto next = [&]() {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const int port = any(random);
            // IsPortFree has closed its socket again, so a port just handed out still tests free;
            // taken keeps it from coming up twice.
            if (!taken.contains(port) && IsPortFree(port)) {
                taken.insert(port);
                return port;
            }
        }
        throw std::runtime_error("no free port on 127.0.0.1 between " + std::to_string(kFirstPort) +
                                 " and " + std::to_string(kLastPort));
    };
    std::vector<NodePorts> ports(count);
    for (NodePorts& node : ports) node = NodePorts{next(), next(), next()};
    return ports;
}

std::vector<NodePorts> ReadPortsFile(const std::filesystem::path& file) {
    const TextRead read = ReadText(file);
    if (read.missing || !read.error.empty()) return {};
    const json document = ParseBoundedJson(read.text).value;
    if (!document.is_array()) return {};
    std::vector<NodePorts> ports;
    for (const json& node : document) {
        // One entry that is no object voids the whole list, rather than shifting the ports of
        // later nodes.
        if (!node.is_object()) return {};
        ports.push_back(
            NodePorts{Port(node, "client"), Port(node, "monitor"), Port(node, "cluster")});
    }
    return ports;
}

std::string WritePortsFile(const std::filesystem::path& file, const std::vector<NodePorts>& ports) {
    json document = json::array();
    for (const NodePorts& node : ports) {
        document.push_back(
            {{"client", node.client}, {"monitor", node.monitor}, {"cluster", node.cluster}});
    }
    return WritePrivateFile(file, document.dump(2) + "\n");
}

}  // namespace engine
