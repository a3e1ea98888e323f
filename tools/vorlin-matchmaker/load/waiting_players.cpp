/*
 * Simulates devices that wait for a partner. One thread spreads the joins over the window, another
 * keeps rewriting the presence of those not yet paired, and each entry's listener reports the game
 * id to Heard. One mutex guards the players, and one condition variable signals both a new pairing
 * and the stop. The ids seen are kept for the pairing check after Stop.
 */
#include "load/waiting_players.h"

#include <cstdio>

#include "core/tree_layout.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A waiting device rewrites its presence this often.
constexpr auto kPresenceEvery = std::chrono::seconds(3);

// Index 7 gives "p0007"; the zeros keep ids up to 9999 in numerical order when sorted as text.
std::string PlayerId(int index) {
    char id[16];
    std::snprintf(id, sizeof id, "p%04d", index);
    return id;
}

void LogFailure(const std::string& what, const engine::DatabaseError& error) {
    engine::Log::Error("load run: " + what + ": " + error.message);
}

}  // namespace

WaitingPlayers::WaitingPlayers(std::vector<engine::Database> connections, int count)
    : connections_(std::move(connections)) {
    for (int i = 0; i < count; ++i) {
        auto player = std::make_unique<Player>();
        player->id = PlayerId(i);
        // Deals the players out in turn: with 4 connections, player 5 uses connection 1. There
        // must be at least one connection.
        player->connection = i % static_cast<int>(connections_.size());
        players_.push_back(std::move(player));
    }
}

WaitingPlayers::~WaitingPlayers() {
    Stop();
}

// To be called once: assigning to a thread that is still joinable ends the program.
void WaitingPlayers::Join(std::chrono::milliseconds window) {
    joiner_ = std::thread([this, window] { JoinAll(window); });
    presences_ = std::thread([this] {
        while (!Stopping(SteadyClock::now() + kPresenceEvery)) RewritePresences();
    });
}

void WaitingPlayers::JoinAll(std::chrono::milliseconds window) {
    const auto start = SteadyClock::now();
    const auto count = static_cast<long>(players_.size());
    for (long i = 0; i < count; ++i) {
        // Player 500 of 1000 is due 1000 ms into a window of 2000 ms. Counting from the fixed
        // start keeps delays from adding up, and multiplying first keeps a share below one
        // millisecond from rounding to zero.
        if (Stopping(start + window * i / count)) return;
        JoinOne(*players_[static_cast<std::size_t>(i)]);
    }
}

// As the app joins: the presence, the entry, and once the entry is written, its listener.
void WaitingPlayers::JoinOne(Player& player) {
    const engine::DatabaseReference root = connections_[player.connection].Root();
    {
        std::lock_guard lock(mutex_);
        // Set before the writes, so that the pairing time covers them as well. The other fields
        // are set under the same lock because the presence thread reads them.
        player.joined = SteadyClock::now();
        player.joinedYet = true;
        player.presence = 1;
    }
    root.Child(PresencePath(player.id)).SetValue(1, {}, [&player](const auto& error) {
        LogFailure("the presence of " + player.id, error);
    });
    const engine::DatabaseReference entry = root.Child(QueueEntryPath(player.id));
    entry.SetValue(
        std::string(kPlaceholder),
        [this, &player, entry] {
            // Added only after the write has completed, so the listener does not start on an entry
            // left from before. The lock is taken afterwards, since Heard needs it too.
            const engine::ListenerId id = entry.AddValueListener(
                [this, &player](const engine::ValueChange& change) { Heard(player, change); });
            std::lock_guard lock(mutex_);
            player.listener = id;
        },
        [&player](const auto& error) { LogFailure("the entry of " + player.id, error); });
}

void WaitingPlayers::Heard(Player& player, const engine::ValueChange& change) {
    const engine::Json& value = change.snapshot.Value();
    // The player's own placeholder comes back through the listener as well and is no game.
    if (change.error || !value.is_string() || value == std::string(kPlaceholder)) return;
    std::lock_guard lock(mutex_);
    // Every id is kept, even after the first, because a second one is what the pairing check must
    // find. Only the first is timed and counted, so paired_ cannot pass the number of players.
    player.games.push_back(value.get<std::string>());
    if (player.games.size() > 1) return;
    pairingTimes_.Add(SteadyClock::now() - player.joined);
    ++paired_;
    changed_.notify_all();
}

void WaitingPlayers::RewritePresences() {
    std::lock_guard lock(mutex_);
    for (const auto& player : players_) {
        if (!player->joinedYet || !player->games.empty()) continue;
        // The number rises each time because the waiting room takes only a changed presence as a
        // sign of life. The first rewrite writes 2, after the 1 from joining.
        connections_[player->connection]
            .Root()
            .Child(PresencePath(player->id))
            .SetValue(++player->presence);
    }
}

// Serves as a sleep that a stop cuts short: true as soon as stopping_ is set, false once until has
// passed. A pairing also wakes the wait, but the condition sends it back to sleep.
bool WaitingPlayers::Stopping(SteadyClock::time_point until) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, until, [this] { return stopping_; });
}

bool WaitingPlayers::WaitUntilPaired(SteadyClock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return paired_ == players_.size(); });
}

std::size_t WaitingPlayers::PairedCount() const {
    std::lock_guard lock(mutex_);
    return paired_;
}

// The order matters: the threads end first, so that no new write begins, then the connections
// finish their writes, and only then are the listener ids complete enough to collect. The joins
// run without the lock, which both threads need to end.
void WaitingPlayers::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    if (joiner_.joinable()) joiner_.join();
    if (presences_.joinable()) presences_.join();
    // The entries' completions add listeners: they have all run once the connections are idle.
    for (const engine::Database& connection : connections_) connection.WaitUntilIdle();
    std::vector<std::pair<int, engine::ListenerId>> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& player : players_) {
            if (player->listener != 0) listeners.emplace_back(player->connection, player->listener);
        }
    }
    for (const auto& [connection, id] : listeners) {
        connections_[connection].Root().RemoveValueListener(id);
    }
}

std::map<std::string, std::vector<std::string>> WaitingPlayers::GamesSeen() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::vector<std::string>> seen;
    // A player without a game is included with an empty list, so the check can report it.
    for (const auto& player : players_) seen[player->id] = player->games;
    return seen;
}

// Needs no lock, as ids and connections do not change after the constructor. An unknown id gives
// connection 0.
int WaitingPlayers::ConnectionOf(const std::string& playerId) const {
    for (const auto& player : players_) {
        if (player->id == playerId) return player->connection;
    }
    return 0;
}

}  // namespace vorlin::matchmaker
