#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/natsserver/nkeys.h"

namespace engine {

// The signed tokens the server and the sign-in service exchange: a header, the claims and an
// ed25519 signature of the two, each in unpadded base64url, joined by ".".

// Signs claims as issuer: sets "iss", "iat" (seconds since 1970, now) and "jti" (a digest of the
// claims) before signing.
std::string EncodeJwt(nlohmann::json claims, const Nkey& issuer);

// The claims of token when it is well formed and signed by its own "iss", a key of issuerKind;
// none otherwise. The caller decides whether it trusts that issuer.
std::optional<nlohmann::json> DecodeJwt(std::string_view token, NkeyKind issuerKind);

}  // namespace engine
