#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/natsserver/nats_roles.h"

namespace engine {

// What a connection that signs in as a player says: its player id as the user, its own secret
// as the password, and, for a connection that plays a game, the game's id as the token.
struct PlayerSignInRequest {
    std::string user;
    std::string password;  // a secret: never logged
    std::string game;      // empty: no game
};

// What reading a player's digest found: the digest, none (the player never signed in), or
// nothing known (the store did not answer), which is never taken for none.
struct DigestRead {
    bool answered = true;
    std::optional<std::string> digest;
};

// What the decision reads and writes: the digests of the players' secrets, and the players a
// game lists. Each is called on the deciding thread and may block.
struct SignInRecords {
    std::function<DigestRead(const std::string& player)> storedDigest;
    // Keeps digest for player unless one is kept already; false when another was first or the
    // store did not answer (it may have kept it all the same).
    std::function<bool(const std::string& player, const std::string& digest)> keepDigest;
    // The ids the game's playersIds name; none when the game cannot be read.
    std::function<std::optional<std::vector<std::string>>(const std::string& game)> playersOf;
};

struct SignInVerdict {
    // Set when the connection is let in: the player's rights.
    std::optional<NatsPermissions> permissions;
    // Why not, in words fit for the server's log (never the secret).
    std::string refusal;
};

// A player signs in with a secret of its own: the first sign-in of an id keeps its secret's
// digest, and every later one must bring the same secret. A connection that names a game gets
// that game's deck and moves only when the game lists the player, and is refused otherwise.
SignInVerdict DecideSignIn(const PlayerSignInRequest& request, std::string_view bucket,
                           const SignInRecords& records);

// A secret of a player's kind: 32 to 128 characters of base64url (about 190 bits and more).
bool IsSecretShaped(std::string_view secret);
// The SHA-256 of secret in hexadecimal: what the service keeps instead of the secret.
std::string SecretDigest(std::string_view secret);

}  // namespace engine
