/*
 * Reads a server's signed request to let a connection in, and writes the signed answer.
 * ReadCalloutRequest takes the ids and the sign-in fields out of the token; the caller reaches a
 * verdict on them; CalloutAnswer turns the verdict into a response token. An acceptance carries a
 * second token inside the first, the user's own, and the same issuer signs both.
 */
#include "engine/natsserver/callout_exchange.h"

#include <nlohmann/json.hpp>

#include "engine/natsserver/nats_jwt.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr int kClaimsVersion = 2;
constexpr int kNoLimit = -1;

// A missing field and one that is not a string both read as empty, so the callers test for
// emptiness instead of catching exceptions.
std::string Text(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

json PermissionClaims(const NatsPermissions& permissions) {
    json pub = {{"allow", permissions.publishAllow}};
    // The deny list is written only when it has entries; a token without one has no "deny" claim
    // at all.
    if (!permissions.publishDeny.empty()) pub["deny"] = permissions.publishDeny;
    return {{"pub", pub}, {"sub", {{"allow", permissions.subscribeAllow}}}};
}

std::string UserToken(const CalloutRequest& request, const NatsPermissions& permissions,
                      const Nkey& issuer) {
    json nats = PermissionClaims(permissions);
    nats["subs"] = kNoLimit;
    nats["data"] = kNoLimit;
    nats["payload"] = kNoLimit;
    nats["type"] = "user";
    nats["version"] = kClaimsVersion;
    // The audience here is the account the user is placed in, while the answer around this token
    // names the server that asked.
    const json claims = {{"sub", request.userKey},
                         {"name", request.signIn.user},
                         {"aud", std::string(kPlayersAccount)},
                         {"nats", nats}};
    return EncodeJwt(claims, issuer);
}

}  // namespace

std::optional<CalloutRequest> ReadCalloutRequest(std::string_view token) {
    const auto claims = DecodeJwt(token, NkeyKind::server);
    if (!claims) return std::nullopt;
    const auto nats = claims->find("nats");
    if (nats == claims->end() || !nats->is_object()) return std::nullopt;
    // The json value() call throws on anything but an object, hence the check above. A missing
    // server_id becomes an empty object, whose empty id is refused below; missing connect_opts
    // only leave the sign-in fields empty, and the request still stands.
    const json server = nats->value("server_id", json::object());
    const json connect = nats->value("connect_opts", json::object());
    CalloutRequest request;
    request.serverId = server.is_object() ? Text(server, "id") : "";
    request.userKey = Text(*nats, "user_nkey");
    if (request.serverId.empty() || !IsPublicNkey(request.userKey, NkeyKind::user) ||
        !connect.is_object()) {
        return std::nullopt;
    }
    request.signIn = {Text(connect, "user"), Text(connect, "pass"), Text(connect, "auth_token")};
    return request;
}

std::string CalloutAnswer(const CalloutRequest& request, const SignInVerdict& verdict,
                          const Nkey& issuer) {
    // The answer holds either "jwt" or "error", not both: which one depends on whether the verdict
    // has permissions.
    json nats = {{"type", "authorization_response"}, {"version", kClaimsVersion}};
    if (verdict.permissions) {
        nats["jwt"] = UserToken(request, *verdict.permissions, issuer);
    } else {
        nats["error"] = verdict.refusal;
    }
    const json claims = {{"sub", request.userKey}, {"aud", request.serverId}, {"nats", nats}};
    return EncodeJwt(claims, issuer);
}

}  // namespace engine
