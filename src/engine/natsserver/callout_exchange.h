#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/natsserver/nats_roles.h"
#include "engine/natsserver/nkeys.h"
#include "engine/natsserver/player_sign_in.h"

namespace engine {

// The account the players' connections are placed in, where the bucket is, and the one the
// sign-in service answers from.
inline constexpr std::string_view kPlayersAccount = "APP";
inline constexpr std::string_view kSignInAccount = "AUTH";

// A request of the server to sign a connection in, as the service reads it.
struct CalloutRequest {
    std::string serverId;  // the server that asks, which the answer must name
    std::string userKey;   // the key the server made for the connection, the answer's subject
    PlayerSignInRequest signIn;
};

// The request's claims when token is a request signed by a server; none otherwise.
std::optional<CalloutRequest> ReadCalloutRequest(std::string_view token);

// The answer to request, signed by issuer: the player's user, placed in the players' account
// with permissions, or the refusal.
std::string CalloutAnswer(const CalloutRequest& request, const SignInVerdict& verdict,
                          const Nkey& issuer);

}  // namespace engine
