/*
 * Picks the database for a game; the opener is not called before the app's database exists, and
 * its empty result is returned without falling back to the app's.
 */
#include "multiplayer/game_database.h"

namespace vorlin {

std::optional<engine::DatabaseReference> GameDatabaseRoot(const FBDatabaseManager& appDatabase,
                                                          const GameDatabaseOpener& open,
                                                          const std::string& gameId) {
    if (!appDatabase.reference) return std::nullopt;
    if (open) return open(gameId);
    return appDatabase.reference;
}

}  // namespace vorlin
