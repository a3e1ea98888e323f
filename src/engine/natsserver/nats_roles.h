#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who may do what with the tree's bucket. The first three are users of the server's own
// configuration; every player signs in as itself, and the sign-in service gives that connection
// the player's rights (PlayerPermissions).
enum class NatsRole {
    operator_,   // everything: creates the bucket, and is the only one who may delete it
    matchmaker,  // writes every key, reads and watches; leaves the stream itself alone
    signin,      // the sign-in service, alone in an account of its own with the players' sign-ins
    player,      // its own queue entry and presence, the games that list it, the statistics
};

// "operator", "matchmaker", "signin", "player".
std::string_view RoleName(NatsRole role);

// The subjects a user may publish and subscribe to. A denied subject stays denied whatever the
// allow list says. An unrestricted user has no limits at all.
struct NatsPermissions {
    bool unrestricted = false;
    std::vector<std::string> publishAllow;
    std::vector<std::string> publishDeny;
    std::vector<std::string> subscribeAllow;
};

// The permissions of a configured role on the bucket named bucket. A key-value put is a publish
// to "$KV.<bucket>.<key>", so publish permissions say which keys a user writes.
NatsPermissions PermissionsFor(NatsRole role, std::string_view bucket);

// A signed-in player's: player and game are single tokens (IsPlainToken), checked by the
// caller; game is the one game whose deck and moves it may read and write, when the game lists
// the player.
NatsPermissions PlayerPermissions(std::string_view bucket, std::string_view player,
                                  const std::optional<std::string>& game);

// Where a connection's replies and watched changes arrive: below "_INBOX.<user>", so that a
// player may listen to its own inbox and to nobody else's.
std::string InboxPrefix(std::string_view user);

// Letters and digits only, 1 to 64 of them: a player's or a game's name that stands for exactly
// one token of a subject.
bool IsPlainToken(std::string_view name);

}  // namespace engine
