#pragma once

#include <string>
#include <string_view>

namespace vorlin::matchmaker {

// Where the devices and the service meet in the tree. A queue entry holds the placeholder while
// its player waits and the game id once the service has paired it; a presence holds whatever the
// waiting device last wrote there (it rewrites it every few seconds).
inline constexpr std::string_view kQueueNode = "MULTIPLAYER/matchmaking";
inline constexpr std::string_view kPresenceNode = "MULTIPLAYER/presence";
inline constexpr std::string_view kGamesNode = "MULTIPLAYER/games";
inline constexpr std::string_view kPlaceholder = "placeholder";

inline std::string QueueEntryPath(std::string_view playerId) {
    return std::string(kQueueNode) + "/" + std::string(playerId);
}
inline std::string PresencePath(std::string_view playerId) {
    return std::string(kPresenceNode) + "/" + std::string(playerId);
}
// Child "0" is the dealer's id, child "1" the other player's.
inline std::string PlayersIdsPath(std::string_view gameId) {
    return std::string(kGamesNode) + "/" + std::string(gameId) + "/playersIds";
}
inline std::string MovesPath(std::string_view gameId) {
    return std::string(kGamesNode) + "/" + std::string(gameId) + "/moves";
}

}  // namespace vorlin::matchmaker
