#pragma once

#include <string>

namespace vorlin {

// The online mode's part of the tree. The builders without a game id read the stored one at each
// call, so they follow the game that matchmaking stored last.
struct FirebasePaths {
    static inline const std::string rootNode = "MULTIPLAYER/";
    static inline const std::string gamesNode = "MULTIPLAYER/games";
    static inline const std::string matchmakingNode = "MULTIPLAYER/matchmaking";
    static inline const std::string gameIDPlaceholder = "placeholder";
    // Where a waiting player says, every few seconds, that it still waits: the matchmaking
    // service pairs only players it has heard from lately.
    static inline const std::string presenceNode = "MULTIPLAYER/presence";

    // "MULTIPLAYER/games/" + the game id + "/playersIds", "/deck", "/moves".
    static std::string GetPlayersIdsPath(const std::string& gameId);
    static std::string GetDeckPath(const std::string& gameId);
    static std::string GetMovesPath(const std::string& gameId);
    // "MULTIPLAYER/matchmaking/" + the player id: the player's queue entry.
    static std::string GetQueueEntryPath(const std::string& playerId);
    // "MULTIPLAYER/presence/" + the player id.
    static std::string GetPresencePath(const std::string& playerId);
};

}  // namespace vorlin
