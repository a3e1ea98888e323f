#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/db/database.h"
#include "load/device_match.h"
#include "load/durations.h"
#include "load/move_timer.h"
#include "load/pairing_check.h"

namespace vorlin::matchmaker {

// Games played at the same time by simulated devices, as the app plays them (OnlineSeat): the
// dealer empties the deck and moves nodes and publishes its deck, the other adopts the first deck
// it hears; each device appends its moves to the moves string with a transaction that writes the
// entry only at its own index, and listens to the string for the other's, which it checks and
// applies (DeviceMatch). Both devices of a game must end with the same match (MatchDigest).
// A player thinks before each move, as long as thinking says on average (from half to one and a
// half times it), so that the games load the servers as players do rather than as fast as the
// machine can append. Delivery is timed from the start of an append to the other device's
// listener hearing it.
class SimulatedGames {
  public:
    // connections: the database each player plays its game on.
    SimulatedGames(std::map<std::string, engine::Database> connections,
                   std::vector<GameSeats> games, std::size_t moveLimit,
                   std::chrono::milliseconds thinking);
    // Stops listening.
    ~SimulatedGames();
    SimulatedGames(const SimulatedGames&) = delete;
    SimulatedGames& operator=(const SimulatedGames&) = delete;

    // Starts every device's listeners; whether all have heard the nodes' current values by
    // deadline. The games may start before: a listener late to start brings what it missed.
    bool Listen(std::chrono::steady_clock::time_point deadline);
    // The listeners that have heard their nodes, of all.
    std::pair<std::size_t, std::size_t> ListenersStarted() const;
    // Every dealer deals and publishes its deck, at once.
    void Play();
    // Whether every game has ended (both devices at the end, or a failure) by deadline.
    bool WaitUntilOver(std::chrono::steady_clock::time_point deadline);
    void Stop();

    std::size_t GamesOver() const;
    // The games that failed, with why (at most a few).
    std::size_t GamesFailed() const;
    std::vector<std::string> Failures(std::size_t most) const;
    const Durations& DeliveryTimes() const { return deliveryTimes_; }

  private:
    struct Seat {
        Seat(DeviceMatch device, engine::Database database)
            : device(std::move(device)), database(std::move(database)) {}
        DeviceMatch device;
        engine::Database database;
        RandomEngine random;
        std::string heardMoves;
        bool movesHeard = false;  // the first event of each listener
        bool deckHeard = false;
        engine::ListenerId movesListener = 0;
        engine::ListenerId deckListener = 0;
        bool over = false;
    };
    struct Game {
        GameSeats seats;
        std::unique_ptr<Seat> seat[2];
        std::vector<std::chrono::steady_clock::time_point> appended;  // by move index
        std::mutex mutex;
        bool over = false;
    };
    // An append to make once the game's lock is let go.
    struct PendingAppend {
        std::size_t index = 0;
        std::string entry;
    };

    engine::DatabaseReference Node(const Game& game, int seat, const std::string& path) const;
    void HeardFirst();
    void HeardDeck(Game& game, int seat, const engine::ValueChange& change);
    void HeardMoves(Game& game, int seat, const engine::ValueChange& change);
    // Applies the other's entries heard so far; the own move to append next, if it is due.
    std::optional<PendingAppend> CatchUpLocked(Game& game, int seat);
    std::optional<PendingAppend> NextMoveLocked(Game& game, int seat);
    // The move after the player's thinking time, timed from then.
    void Send(Game& game, int seat, PendingAppend append);
    void Append(Game& game, int seat, PendingAppend append, int attempt);
    void EndSeatLocked(Game& game, int seat);
    void FailLocked(Game& game, const std::string& why);
    void EndGameLocked(Game& game, const std::string& failure);

    std::vector<std::unique_ptr<Game>> games_;
    const std::size_t moveLimit_;
    const std::chrono::milliseconds thinking_;
    std::mutex randomMutex_;
    std::minstd_rand thinkingRandom_;
    mutable std::mutex mutex_;  // the counts below
    std::condition_variable changed_;
    std::size_t listening_ = 0;
    std::size_t toListen_ = 0;
    std::size_t over_ = 0;
    std::vector<std::string> failures_;
    bool stopped_ = false;
    Durations deliveryTimes_;
    MoveTimer timer_;  // last: its work uses the fields above
};

}  // namespace vorlin::matchmaker
