/*
 * Builds one node's nats-server configuration as a JSON tree and returns it as indented text
 * ending in a newline. ServerConfigText sets the node's own addresses and store folder first, then
 * adds the cluster, the accounts and the sign-in callout. The accounts and the callout come from
 * the same user list, so a user placed in an account is also named in auth_users. Nothing is kept
 * between calls or written to disk.
 */
#include "engine/natsserver/server_config.h"

#include <nlohmann/json.hpp>

#include "engine/natsserver/callout_exchange.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kClusterName = "vorlin";

std::string Address(int port) {
    return std::string(kHost) + ":" + std::to_string(port);
}

json UserEntry(const HashedUser& user, const std::string& bucket) {
    json entry = {{"user", user.name}, {"password", user.passwordHash}};
    const NatsPermissions permissions = PermissionsFor(user.role, bucket);
    // Without a permissions entry nats-server lets the user publish and subscribe to everything in
    // its own account.
    if (permissions.unrestricted) return entry;
    json publish = {{"allow", permissions.publishAllow}};
    if (!permissions.publishDeny.empty()) publish["deny"] = permissions.publishDeny;
    entry["permissions"] = {{"publish", publish},
                            {"subscribe", {{"allow", permissions.subscribeAllow}}}};
    return entry;
}

json ClusterBlock(const NodeConfig& node) {
    json routes = json::array();
    for (int port : node.routes) routes.push_back("nats-route://" + Address(port));
    return {{"name", kClusterName}, {"listen", Address(node.ports.cluster)}, {"routes", routes}};
}

json Accounts(const std::vector<HashedUser>& users, const std::string& bucket) {
    json players = json::array();
    json signin = json::array();
    // Only the signin role goes to the sign-in account; a user of another role lands among the
    // players.
    for (const HashedUser& user : users) {
        (user.role == NatsRole::signin ? signin : players).push_back(UserEntry(user, bucket));
    }
    return {{std::string(kPlayersAccount), {{"jetstream", "enabled"}, {"users", players}}},
            {std::string(kSignInAccount), {{"jetstream", "enabled"}, {"users", signin}}}};
}

json SignInCallout(const std::vector<HashedUser>& users, const std::string& issuer) {
    json ownUsers = json::array();
    // The server checks users named in auth_users by their own password. Left out, the service's
    // own user would need the callout that it has to connect first to answer.
    for (const HashedUser& user : users) ownUsers.push_back(user.name);
    return {{"issuer", issuer}, {"auth_users", ownUsers}, {"account", std::string(kSignInAccount)}};
}

}  // namespace

std::string ServerConfigText(const NodeConfig& node, const std::vector<HashedUser>& users,
                             const std::string& bucket, const std::string& signinIssuer) {
    json config = {
        {"server_name", node.name},
        {"listen", Address(node.ports.client)},
        {"http", Address(node.ports.monitor)},
        {"jetstream", {{"store_dir", node.storeDir.string()}}},
    };
    // Even an empty cluster block would make a single node run as part of a cluster.
    if (!node.routes.empty()) config["cluster"] = ClusterBlock(node);
    config["accounts"] = Accounts(users, bucket);
    config["authorization"] = {{"auth_callout", SignInCallout(users, signinIssuer)}};
    return config.dump(2) + "\n";
}

}  // namespace engine
