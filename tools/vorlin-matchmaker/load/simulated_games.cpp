/*
 * Plays many games at once, driven by the listeners. Play appends each dealer's first move; from
 * then on Heard counts the moves in the string, times those of the other player and, when it is
 * its seat's turn, appends the next one. A game ends when the last move reaches the player who did
 * not make it, or when an append fails. One mutex guards the state of all games and is not held
 * while the database is called.
 */
#include "load/simulated_games.h"

#include <algorithm>
#include <optional>

#include "core/tree_layout.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Cards of a few plausible moves, so that the strings grow as real ones do.
constexpr const char* kMoves[] = {"K-S", "8-H>8-C,", "6-C", "A-D>4-D,7-S,"};

// Each move ends with a semicolon, so "p0000:8-H>8-C,;p0001:6-C;" holds two. The texts in kMoves
// must not contain one.
int MovesIn(const std::string& moves) {
    return static_cast<int>(std::count(moves.begin(), moves.end(), ';'));
}

// Anything but a string reads as no moves, so the first append can start from an absent value.
std::string TextOf(const engine::Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The dealer makes the odd-numbered moves.
int MoverOf(int number) {
    return number % 2 == 1 ? 0 : 1;
}

}  // namespace

SimulatedGames::SimulatedGames(std::vector<engine::Database> connections,
                               std::vector<GameSeats> games, int moves)
    : connections_(std::move(connections)), moves_(moves) {
    for (GameSeats& seats : games) {
        auto game = std::make_unique<Game>();
        game->seats = std::move(seats);
        // One more than the moves, because the index is the move number, which starts at 1.
        game->appended.resize(static_cast<std::size_t>(moves) + 1);
        games_.push_back(std::move(game));
    }
}

SimulatedGames::~SimulatedGames() {
    Stop();
}

bool SimulatedGames::Listen(SteadyClock::time_point deadline) {
    for (const auto& game : games_) {
        for (int seat = 0; seat < 2; ++seat) {
            Game* at = game.get();
            const engine::ListenerId id =
                connections_[game->seats.connections[seat]]
                    .Root()
                    .Child(MovesPath(game->seats.gameId))
                    .AddValueListener([this, at, seat](const engine::ValueChange& change) {
                        Heard(*at, seat, change);
                    });
            // Taken only once the listener is added: Heard locks the same mutex and may run before
            // the id is stored.
            std::lock_guard lock(mutex_);
            game->listeners[seat] = id;
        }
    }
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return listening_ == 2 * games_.size(); });
}

void SimulatedGames::Play() {
    for (const auto& game : games_) Append(*game, 0, 1);
}

void SimulatedGames::Heard(Game& game, int seat, const engine::ValueChange& change) {
    if (change.error) return;
    const int count = MovesIn(TextOf(change.snapshot.Value()));
    std::optional<int> next;
    {
        std::lock_guard lock(mutex_);
        // The first value counts as the listener's start, even when it holds no moves; Listen
        // waits for two of these per game.
        if (!game.listening[seat]) {
            game.listening[seat] = true;
            ++listening_;
            changed_.notify_all();
        }
        // A value with no new move is dropped, so no move is timed or answered twice.
        if (game.over || count <= game.heard[seat]) return;
        const auto now = SteadyClock::now();
        // One change can bring several moves. When seat 0 goes from 0 heard moves to 2, move 1 is
        // its own and only move 2 is timed.
        for (int number = game.heard[seat] + 1; number <= count; ++number) {
            if (MoverOf(number) != seat) deliveryTimes_.Add(now - game.appended[number]);
        }
        game.heard[seat] = count;
        // The other seat made the last move after hearing the one before it, so by now every
        // delivery of the game has been timed.
        if (count >= moves_ && MoverOf(moves_) != seat) EndLocked(game);
        if (count < moves_ && MoverOf(count + 1) == seat) next = count + 1;
    }
    // Outside the block above, because Append takes the lock itself.
    if (next) Append(game, seat, *next);
}

void SimulatedGames::Append(Game& game, int seat, int number) {
    const std::string entry = game.seats.players[seat] + ":" +
                              kMoves[static_cast<std::size_t>(number) % std::size(kMoves)] + ";";
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        // Stamped before the transaction starts, so the delivery time includes the write. Heard
        // reads it under the same lock.
        game.appended[static_cast<std::size_t>(number)] = SteadyClock::now();
    }
    connections_[game.seats.connections[seat]]
        .Root()
        .Child(MovesPath(game.seats.gameId))
        .RunTransaction(
            [number, entry](const engine::Json& current) -> std::optional<engine::Json> {
                const std::string moves = TextOf(current);
                // Move 3 is added only to a string that holds exactly 2 moves. Otherwise nothing
                // is written and the game fails in the callback below.
                if (MovesIn(moves) != number - 1) return std::nullopt;
                return moves + entry;
            },
            [this, &game, number](const engine::Snapshot&, bool written) {
                if (!written) Failed(game, "move " + std::to_string(number) + " found another");
            },
            [this, &game, number](const engine::DatabaseError& error) {
                Failed(game, "move " + std::to_string(number) + ": " + error.message);
            });
}

void SimulatedGames::Failed(Game& game, const std::string& why) {
    engine::Log::Error("load run: game " + game.seats.gameId + ": " + why);
    std::lock_guard lock(mutex_);
    // A game counts as failed at most once, and not at all when it had already ended; the error is
    // logged in either case.
    if (game.over) return;
    ++failed_;
    EndLocked(game);
}

// The caller holds the lock and has seen that the game is not over, so over_ counts each game once
// and can reach the number of games exactly.
void SimulatedGames::EndLocked(Game& game) {
    game.over = true;
    ++over_;
    changed_.notify_all();
}

bool SimulatedGames::WaitUntilOver(SteadyClock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return over_ == games_.size(); });
}

void SimulatedGames::Stop() {
    std::vector<std::pair<int, engine::ListenerId>> listeners;
    {
        std::lock_guard lock(mutex_);
        // The destructor calls Stop again after an explicit call; the second one has nothing to
        // do.
        if (stopped_) return;
        stopped_ = true;
        for (const auto& game : games_) {
            for (int seat = 0; seat < 2; ++seat) {
                if (game->listeners[seat] != 0) {
                    listeners.emplace_back(game->seats.connections[seat], game->listeners[seat]);
                }
            }
        }
    }
    // The ids were copied so that the removal runs without the lock, which a Heard under way may
    // need in order to finish.
    for (const auto& [connection, id] : listeners) {
        connections_[connection].Root().RemoveValueListener(id);
    }
    // The appends under way report into the games.
    for (const engine::Database& connection : connections_) connection.WaitUntilIdle();
}

std::size_t SimulatedGames::GamesOver() const {
    std::lock_guard lock(mutex_);
    return over_;
}

std::size_t SimulatedGames::GamesFailed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

}  // namespace vorlin::matchmaker
