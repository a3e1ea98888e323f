#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/db/database.h"
#include "load/durations.h"

namespace vorlin::matchmaker {

// One game's two players, the dealer first, and the connection each uses.
struct GameSeats {
    std::string gameId;
    std::string players[2];
    int connections[2] = {0, 0};
};

// Games played at the same time by simulated devices: the players take turns, the dealer first,
// each appending its move to the game's moves string with compare-and-set and listening to the
// string for the other's. Delivery is timed from the start of an append to the other player's
// listener hearing it.
class SimulatedGames {
  public:
    SimulatedGames(std::vector<engine::Database> connections, std::vector<GameSeats> games,
                   int moves);
    // Stops listening.
    ~SimulatedGames();
    SimulatedGames(const SimulatedGames&) = delete;
    SimulatedGames& operator=(const SimulatedGames&) = delete;

    // Starts every player's listener; whether all have heard the current moves by deadline.
    bool Listen(std::chrono::steady_clock::time_point deadline);
    // Every dealer's first move, at once.
    void Play();
    // Whether every game has ended (all its moves heard, or a failed append) by deadline.
    bool WaitUntilOver(std::chrono::steady_clock::time_point deadline);
    void Stop();

    std::size_t GamesOver() const;
    std::size_t GamesFailed() const;
    const Durations& DeliveryTimes() const { return deliveryTimes_; }

  private:
    struct Game {
        GameSeats seats;
        std::vector<std::chrono::steady_clock::time_point> appended;  // by move number
        int heard[2] = {0, 0};  // the moves each seat's listener has heard
        bool listening[2] = {false, false};
        engine::ListenerId listeners[2] = {0, 0};
        bool over = false;
    };

    void Heard(Game& game, int seat, const engine::ValueChange& change);
    // Appends move number (1-based) as seat's; called without the lock.
    void Append(Game& game, int seat, int number);
    void Failed(Game& game, const std::string& why);
    void EndLocked(Game& game);

    const std::vector<engine::Database> connections_;
    const int moves_;
    std::vector<std::unique_ptr<Game>> games_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t listening_ = 0;
    std::size_t over_ = 0;
    std::size_t failed_ = 0;
    bool stopped_ = false;
    Durations deliveryTimes_;
};

}  // namespace vorlin::matchmaker
