#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/natsserver/nats_roles.h"
#include "engine/natsserver/node_ports.h"

namespace engine {

// A user as the server's configuration holds it: a bcrypt hash, never the password.
struct HashedUser {
    std::string name;
    std::string passwordHash;
    NatsRole role = NatsRole::operator_;
};

// One node of the local server, listening on the loopback only.
struct NodeConfig {
    std::string name;  // the server_name, unique in the cluster
    NodePorts ports;
    std::filesystem::path storeDir;  // JetStream's files
    // The cluster ports of every node, this one's among them; empty for a single node.
    std::vector<int> routes;
};

// The node's nats-server configuration (JSON, which nats-server reads as its own format):
// JetStream, the monitoring endpoint, the cluster when there are routes, and two accounts: the
// players' (the bucket, the operator and the matchmaker with their permissions on bucket) and
// the sign-in service's. Every connection that is none of users is signed in by that service,
// whose answers signinIssuer (an account's public key) signs.
std::string ServerConfigText(const NodeConfig& node, const std::vector<HashedUser>& users,
                             const std::string& bucket, const std::string& signinIssuer);

}  // namespace engine
