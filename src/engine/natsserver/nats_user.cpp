/*
 * Builds the default users, one for each role but player, and tests names against a fixed ASCII
 * alphabet.
 */
#include "engine/natsserver/nats_user.h"

#include <algorithm>

namespace engine {

std::vector<NatsUser> DefaultNatsUsers() {
    std::vector<NatsUser> users;
    for (NatsRole role : {NatsRole::operator_, NatsRole::matchmaker, NatsRole::signin}) {
        users.push_back(NatsUser{std::string(RoleName(role)), "", role});
    }
    return users;
}

bool IsPlainName(const std::string& name) {
    // The empty name needs its own test, since all_of is true of no characters.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace engine
