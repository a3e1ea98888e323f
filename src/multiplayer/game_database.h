#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/db/database.h"
#include "stats/fb_database_manager.h"

namespace vorlin {

// The database on which an online game's deck and moves are read and written. On the online
// database it is a connection of the game's own: its sign-in names the game, and the servers
// give it that game's deck and moves only when the game's playersIds list the player. On the
// embedded tree it is the app's database. The queue entry, the presence and the playersIds (which
// every player may read) stay on the app's database. Absent until the app's database is open,
// and when the game's connection cannot be made.
// How a game's connection is made: the app has one when it uses the online database (an empty
// one: the app's database serves every game). Called on the main thread.
using GameDatabaseOpener =
    std::function<std::optional<engine::DatabaseReference>(const std::string& gameId)>;
std::optional<engine::DatabaseReference> GameDatabaseRoot(const FBDatabaseManager& appDatabase,
                                                          const GameDatabaseOpener& open,
                                                          const std::string& gameId);

}  // namespace vorlin
