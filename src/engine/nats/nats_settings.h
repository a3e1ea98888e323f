#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// Where the tree database's NATS servers are and how to sign in: the app's settings file says.
// The password is a secret: it is never logged or shown.
struct NatsSettings {
    // "nats://host:port" (or "tls://..."), one per node of the cluster; the client moves to
    // another when the one it is on goes.
    std::vector<std::string> servers;
    std::string user;
    std::string password;
    // The key-value bucket that holds the tree.
    std::string bucket = "vorlin";
    // A CA certificate file: when set, the connection is TLS and the servers must present a
    // certificate it signed.
    std::string caFile;
    // How long an operation may wait for the servers before it fails as unavailable.
    std::chrono::milliseconds operationTimeout{3000};
    // A watch that has brought nothing for this long is renewed: after a fail-over a watch can
    // stop delivering without saying so. The renewed watch brings the current value again, and a
    // listener hears of it only if it changed.
    std::chrono::milliseconds watchRenewal{30000};
};

}  // namespace engine
