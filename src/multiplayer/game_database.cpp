#include "multiplayer/game_database.h"

#include "stats/fb_database_manager.h"

namespace vorlin {

namespace {
GameDatabaseOpener& Opener() {
    static GameDatabaseOpener opener;
    return opener;
}
}  // namespace

std::optional<engine::DatabaseReference> GameDatabaseRoot(const FBDatabaseManager& appDatabase,
                                                          const std::string& gameId) {
    if (!appDatabase.reference) return std::nullopt;
    if (const GameDatabaseOpener& open = Opener()) return open(gameId);
    return appDatabase.reference;
}

void SetGameDatabaseOpener(GameDatabaseOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace vorlin
