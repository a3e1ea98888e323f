#include "multiplayer/game_database.h"

#include "stats/fb_database_manager.h"

namespace vorlin {

namespace {
GameDatabaseOpener& Opener() {
    static GameDatabaseOpener opener;
    return opener;
}
}  // namespace

std::optional<engine::DatabaseReference> GameDatabaseRoot(const std::string& gameId) {
    if (!FBDatabaseManager::reference) return std::nullopt;
    if (const GameDatabaseOpener& open = Opener()) return open(gameId);
    return FBDatabaseManager::reference;
}

void SetGameDatabaseOpener(GameDatabaseOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace vorlin
