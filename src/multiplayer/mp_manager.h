#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/db/database.h"

namespace vorlin {

// The device's side of matchmaking: it puts itself into the queue under its player id, says
// that it is still waiting, and hears the game id the matchmaking service writes into its entry.
struct MPManager {
    using GameIdCallback = std::function<void(const std::string& gameId)>;
    using Fallback = std::function<void(const engine::DatabaseError&)>;

    // Writes the queue entry ("placeholder") and the player's presence, keeps the presence
    // fresh while waiting, and calls callback once a game id has arrived (on the database's
    // thread). A second join replaces the first.
    static void JoinMatchmakingQueue(const std::string& playerId, GameIdCallback callback,
                                     Fallback fallback);
    // Stops waiting: the listener goes and the queue entry and the presence are removed.
    static void LeaveMatchmakingQueue();
    // Whether a join is waiting for its game id.
    static bool IsWaiting();
};

}  // namespace vorlin
