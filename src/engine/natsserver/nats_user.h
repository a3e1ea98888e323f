#pragma once

#include <string>
#include <vector>

#include "engine/natsserver/nats_roles.h"

namespace engine {

// A user of the local server. The password is a secret: never logged, and the server's
// configuration holds only its hash.
struct NatsUser {
    std::string name;  // [A-Za-z0-9_-]+
    // Empty: the one the server's folder keeps for this user, else a new one.
    std::string password;
    NatsRole role = NatsRole::operator_;
};

// "operator", "matchmaker" and "signin", one of each role, their passwords to be found or made.
// Players are no users of the configuration: each signs in as itself.
std::vector<NatsUser> DefaultNatsUsers();

// Whether name is fit for a user (and its credentials file) or a bucket: [A-Za-z0-9_-]+.
bool IsPlainName(const std::string& name);

}  // namespace engine
