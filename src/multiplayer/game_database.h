#pragma once

#include <optional>
#include <string>

#include "engine/db/database.h"

namespace vorlin {

// The database on which an online game's own nodes are read and written: its playersIds, its
// deck and its moves. For now it is the app's database; a connection of the game's own takes
// its place here. The queue entry and the presence stay on the app's database whatever this
// gives. Absent until the app's database is open.
std::optional<engine::DatabaseReference> GameDatabaseRoot(const std::string& gameId);

}  // namespace vorlin
