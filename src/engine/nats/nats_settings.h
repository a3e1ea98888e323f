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
    // A player signs in as its player id with its own secret (a password of its own).
    std::string user;
    std::string password;
    // A player's connection for one game: its id, which the sign-in checks the game lists.
    std::string game;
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

// Where a user's replies and watched changes arrive: subjects below "_INBOX.<user>", the only
// ones a player may listen to; "_INBOX" for a connection without a user.
inline std::string InboxPrefixOf(const std::string& user) {
    return user.empty() ? "_INBOX" : "_INBOX." + user;
}

}  // namespace engine
