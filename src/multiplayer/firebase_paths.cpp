/*
 * Joins fixed node names and an id with slashes, using the id exactly as given. A game's paths
 * share GameNode, so they lie under one node: for the id "g1", the moves are at
 * "MULTIPLAYER/games/g1/moves".
 */
#include "multiplayer/firebase_paths.h"

namespace vorlin {

namespace {
std::string GameNode(const std::string& gameId) {
    return FirebasePaths::gamesNode + "/" + gameId;
}
}  // namespace

std::string FirebasePaths::GetPlayersIdsPath(const std::string& gameId) {
    return GameNode(gameId) + "/playersIds";
}

std::string FirebasePaths::GetDeckPath(const std::string& gameId) {
    return GameNode(gameId) + "/deck";
}

std::string FirebasePaths::GetMovesPath(const std::string& gameId) {
    return GameNode(gameId) + "/moves";
}

std::string FirebasePaths::GetQueueEntryPath(const std::string& playerId) {
    return matchmakingNode + "/" + playerId;
}

std::string FirebasePaths::GetPresencePath(const std::string& playerId) {
    return presenceNode + "/" + playerId;
}

}  // namespace vorlin
