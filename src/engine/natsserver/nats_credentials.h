#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/nats/nats_settings.h"

namespace engine {

// How a client reaches the bucket and signs in: the "onlineDatabase" member of the app's
// settings file. The password is a secret.
struct NatsCredentials {
    std::vector<std::string> servers;  // "nats://127.0.0.1:port", one per node
    std::string user;
    std::string password;
    std::string bucket;
    // A player's connection for one game: that game's id, which its sign-in names.
    std::string game;
};

// The client's settings for these credentials, the rest at their defaults.
NatsSettings SettingsOf(const NatsCredentials& credentials);

// Sets "onlineDatabase" in the JSON object kept in file to credentials (without a user and a
// password when the user is empty: a game then signs in as its own player) and keeps every other
// member; a missing or empty file becomes {"onlineDatabase": ...}. The file is replaced atomically
// with mode 0600. A file that is not a JSON object is left as it is. Returns an empty text on
// success, else what failed (never the password).
std::string WriteOnlineDatabase(const std::filesystem::path& file,
                                const NatsCredentials& credentials);

// The "onlineDatabase" member of file; none when the file is missing, unreadable or has no
// such member with a user and a password.
std::optional<NatsCredentials> ReadOnlineDatabase(const std::filesystem::path& file);

}  // namespace engine
