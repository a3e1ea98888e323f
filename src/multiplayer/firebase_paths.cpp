/*
 * Builds database paths by joining a node, an id and, for the parts of a game, a fixed suffix.
 */
#include "multiplayer/firebase_paths.h"

#include "settings/player_prefs_utils.h"

namespace vorlin {

namespace {
// No trailing slash, so each suffix brings its own: id "g1" gives "MULTIPLAYER/games/g1", then
// "/deck".
std::string GameNode() {
    return FirebasePaths::gamesNode + "/" + MPPrefs::GetGameID();
}
}  // namespace

std::string FirebasePaths::GetPlayersIdsPath() {
    return GameNode() + "/playersIds";
}

std::string FirebasePaths::GetDeckPath() {
    return GameNode() + "/deck";
}

std::string FirebasePaths::GetMovesPath() {
    return GameNode() + "/moves";
}

std::string FirebasePaths::GetQueueEntryPath(const std::string& playerId) {
    return matchmakingNode + "/" + playerId;
}

std::string FirebasePaths::GetPresencePath(const std::string& playerId) {
    return presenceNode + "/" + playerId;
}

}  // namespace vorlin
