#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "load/durations.h"

namespace vorlin::matchmaker {

// Simulated devices joining the queue as the app joins it: each writes its presence and its
// entry, then listens to the entry, and rewrites its presence every few seconds until a game id
// arrives. Player i ("p0000", "p0001", ...) uses connection i % connections, so that players on
// different connections meet.
class WaitingPlayers {
  public:
    WaitingPlayers(std::vector<engine::Database> connections, int count);
    // Stops joining and listening.
    ~WaitingPlayers();
    WaitingPlayers(const WaitingPlayers&) = delete;
    WaitingPlayers& operator=(const WaitingPlayers&) = delete;

    // Joins them one after the other, evenly over window; returns at once.
    void Join(std::chrono::milliseconds window);
    // Whether every player's entry showed a game id by deadline.
    bool WaitUntilPaired(std::chrono::steady_clock::time_point deadline);
    std::size_t PairedCount() const;
    // Ends the presences and the listeners (pending writes first).
    void Stop();

    // Player id -> the game ids its entry showed, in order.
    std::map<std::string, std::vector<std::string>> GamesSeen() const;
    int ConnectionOf(const std::string& playerId) const;
    // From the start of each join to its listener hearing the game id.
    const Durations& PairingTimes() const { return pairingTimes_; }

  private:
    struct Player {
        std::string id;
        int connection = 0;
        std::chrono::steady_clock::time_point joined;
        bool joinedYet = false;
        int presence = 0;
        engine::ListenerId listener = 0;
        std::vector<std::string> games;
    };

    void JoinAll(std::chrono::milliseconds window);
    void JoinOne(Player& player);
    void Heard(Player& player, const engine::ValueChange& change);
    void RewritePresences();
    bool Stopping(std::chrono::steady_clock::time_point until);

    const std::vector<engine::Database> connections_;
    std::vector<std::unique_ptr<Player>> players_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t paired_ = 0;
    bool stopping_ = false;
    Durations pairingTimes_;
    std::thread joiner_;
    std::thread presences_;
};

}  // namespace vorlin::matchmaker
