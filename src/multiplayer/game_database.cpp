#include "multiplayer/game_database.h"

#include "stats/fb_database_manager.h"

namespace vorlin {

std::optional<engine::DatabaseReference> GameDatabaseRoot(const std::string& /*gameId*/) {
    return FBDatabaseManager::reference;
}

}  // namespace vorlin
