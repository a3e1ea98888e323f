#pragma once

#include <string>
#include <string_view>

namespace vorlin::matchmaker {

// Where the devices and the service meet in the tree. A queue entry holds the placeholder while
// its player waits and the game id once the service has paired it; a presence holds whatever the
// waiting device last wrote there (it rewrites it every few seconds). A claim is a matchmaker's
// hold on a player while it pairs it; no player may read or write it.
inline constexpr std::string_view kQueueNode = "MULTIPLAYER/matchmaking";
inline constexpr std::string_view kPresenceNode = "MULTIPLAYER/presence";
inline constexpr std::string_view kClaimsNode = "MULTIPLAYER/claims";
inline constexpr std::string_view kGamesNode = "MULTIPLAYER/games";
inline constexpr std::string_view kPlaceholder = "placeholder";

// node + "/" + child, appended in place (GCC 12 at -O3 warns falsely about the temporaries of
// a chain of +).
inline std::string PathUnder(std::string_view node, std::string_view child) {
    std::string path;
    path.reserve(node.size() + 1 + child.size());
    path.append(node).append("/").append(child);
    return path;
}

inline std::string QueueEntryPath(std::string_view playerId) {
    return PathUnder(kQueueNode, playerId);
}
inline std::string PresencePath(std::string_view playerId) {
    return PathUnder(kPresenceNode, playerId);
}
inline std::string ClaimPath(std::string_view playerId) {
    return PathUnder(kClaimsNode, playerId);
}
// Child "0" is the dealer's id, child "1" the other player's.
inline std::string PlayersIdsPath(std::string_view gameId) {
    return PathUnder(PathUnder(kGamesNode, gameId), "playersIds");
}
inline std::string MovesPath(std::string_view gameId) {
    return PathUnder(PathUnder(kGamesNode, gameId), "moves");
}

}  // namespace vorlin::matchmaker
