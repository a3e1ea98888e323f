#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/db/database.h"
#include "stats/fb_database_manager.h"

namespace vorlin {

// One app's side of matchmaking: it puts itself into the queue under its player id, says that
// it is still waiting, and hears the game id the matchmaking service writes into its entry.
class MPManager {
  public:
    using GameIdCallback = std::function<void(const std::string& gameId)>;
    using Fallback = std::function<void(const engine::DatabaseError&)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The app's database manager, which outlives this; its root is read at each join.
    explicit MPManager(const FBDatabaseManager& database);
    // Stops a wait under way, without leaving the queue: the app is ending.
    ~MPManager();
    MPManager(const MPManager&) = delete;
    MPManager& operator=(const MPManager&) = delete;

    // Writes the queue entry ("placeholder") and the player's presence, and calls callback once
    // a game id has arrived (on the database's thread). A second join replaces the first (and
    // removes the first's entry when it was another player's). Every failure goes to fallback;
    // a failed queue write ends the wait, and so does a join before the app's
    // FBDatabaseManager::InitFirebase (at once, as unavailable). The wait, its presence and its
    // leaving are on the root that database has then. Called on the main thread.
    void JoinMatchmakingQueue(const std::string& playerId, GameIdCallback callback,
                              Fallback fallback);
    // Rewrites the waiting player's presence with the time now (whole seconds since the epoch);
    // nothing when no join waits. The home screen calls it every few seconds while waiting.
    void RefreshPresence();
    // Stops waiting: the listener goes and the queue entry and the presence are removed.
    // Nothing when no join waits (a game id that has arrived stays in the entry).
    void LeaveMatchmakingQueue();
    // Whether a join is waiting for its game id.
    bool IsWaiting() const;

    // The clock of the presence: the system's unless a test sets one (an empty one restores
    // it). Returns the previous.
    Clock SetClock(Clock clock);

    // The join under way, shared with the handlers on the database's threads.
    struct QueueState;

  private:
    const FBDatabaseManager& database_;
    std::shared_ptr<QueueState> state_;
};

}  // namespace vorlin
