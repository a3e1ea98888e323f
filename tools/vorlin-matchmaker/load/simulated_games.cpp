/*
 * Plays many two-player games at once over a database. Listen registers the callbacks and Play
 * lets each dealer deal; from then on a heard deck or moves string leads through CatchUpLocked and
 * NextMoveLocked to Send and Append, whose write the other seat's listener hears in turn. A game's
 * own mutex guards both its seats, and the methods ending in Locked expect it to be held. The
 * counts of the whole run have a separate mutex_, which may be taken while a game's mutex is held
 * but not the other way round.
 */
#include "load/simulated_games.h"

#include <utility>

#include "engine/platform/log.h"
#include "load/match_digest.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/moves_string.h"
#include "rules/deck.h"

namespace vorlin::matchmaker {

namespace {

using SteadyClock = std::chrono::steady_clock;

// As the app tries a move that could not be appended.
constexpr int kAppendAttempts = 5;

// A node that holds nothing reads as an empty string, the same as one that was emptied.
std::string TextOf(const engine::Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

SimulatedGames::SimulatedGames(std::map<std::string, engine::Database> connections,
                               std::vector<GameSeats> games, std::size_t moveLimit,
                               std::chrono::milliseconds thinking)
    : moveLimit_(std::min(moveLimit, DeviceMatch::kMovesPerDeck)), thinking_(thinking) {
    // Each seat gets its own fixed seed, 1 and 2 in the first game, 3 and 4 in the second, so the
    // same list of games brings the same random choices on every run.
    std::uint64_t seed = 1;
    for (GameSeats& seats : games) {
        auto game = std::make_unique<Game>();
        for (int seat = 0; seat < 2; ++seat) {
            const std::string& me = seats.players[seat];
            const std::string& other = seats.players[1 - seat];
            game->seat[seat] = std::make_unique<Seat>(
                DeviceMatch(OnlineGame{seats.gameId, me, other, seat == 0}, moveLimit_),
                connections.at(me));
            game->seat[seat]->random.seed(seed++);
        }
        // Moved only now, because me and other above refer into seats.
        game->seats = std::move(seats);
        // One slot for each possible move, so that the sender can write and the receiver read by
        // move index.
        game->appended.resize(moveLimit_);
        games_.push_back(std::move(game));
    }
}

SimulatedGames::~SimulatedGames() {
    Stop();
}

// Goes through the seat's own database, so that each device reads and writes on its player's
// connection.
engine::DatabaseReference SimulatedGames::Node(const Game& game, int seat,
                                               const std::string& path) const {
    return game.seat[seat]->database.Root().Child(path);
}

// The dealer listens to the moves, the other to the deck as well.
bool SimulatedGames::Listen(SteadyClock::time_point deadline) {
    {
        std::lock_guard lock(mutex_);
        // Two moves listeners and one deck listener a game: 10 games wait for 30 first events.
        toListen_ = games_.size() * 3;
    }
    for (const auto& owned : games_) {
        // The callbacks keep this pointer; it stays good because games_ owns each Game through a
        // unique_ptr.
        Game* game = owned.get();
        for (int seat = 0; seat < 2; ++seat) {
            // The game's mutex is not held while a listener is added, since HeardMoves and
            // HeardDeck take it themselves.
            const engine::ListenerId moves =
                Node(*game, seat, FirebasePaths::GetMovesPath(game->seats.gameId))
                    .AddValueListener([this, game, seat](const engine::ValueChange& change) {
                        HeardMoves(*game, seat, change);
                    });
            engine::ListenerId deck = 0;
            if (seat == 1) {
                deck = Node(*game, seat, FirebasePaths::GetDeckPath(game->seats.gameId))
                           .AddValueListener([this, game, seat](const engine::ValueChange& change) {
                               HeardDeck(*game, seat, change);
                           });
            }
            std::lock_guard lock(game->mutex);
            game->seat[seat]->movesListener = moves;
            game->seat[seat]->deckListener = deck;
        }
    }
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return listening_ == toListen_; });
}

std::pair<std::size_t, std::size_t> SimulatedGames::ListenersStarted() const {
    std::lock_guard lock(mutex_);
    return {listening_, toListen_};
}

void SimulatedGames::HeardFirst() {
    std::lock_guard lock(mutex_);
    ++listening_;
    changed_.notify_all();
}

// As the dealing device begins a single game: the nodes emptied, then its deck.
void SimulatedGames::Play() {
    for (std::size_t i = 0; i < games_.size(); ++i) {
        Game& game = *games_[i];
        // Games 0, 2, 4 and so on play the regular variant, the others the reverse one.
        const GameType variant = i % 2 == 0 ? GameType::regular : GameType::reverse;
        std::string deck;
        std::optional<PendingAppend> first;
        {
            std::lock_guard lock(game.mutex);
            Seat& dealer = *game.seat[0];
            deck = dealer.device.Deal(GetNewDeck(dealer.random), variant);
            // Empty when the dealer is not the one to move first; its first move then comes from
            // CatchUpLocked.
            first = NextMoveLocked(game, 0);
        }
        Node(game, 0, FirebasePaths::GetDeckPath(game.seats.gameId)).SetValue("");
        // The moves must be emptied before the first append: move 0 goes in only when the string
        // holds no entries, so entries left from before would block it.
        Node(game, 0, FirebasePaths::GetMovesPath(game.seats.gameId)).SetValue("");
        Node(game, 0, FirebasePaths::GetDeckPath(game.seats.gameId))
            .SetValue(deck, {}, [this, &game](const engine::DatabaseError& error) {
                std::lock_guard lock(game.mutex);
                FailLocked(game, "the deck was not published: " + error.message);
            });
        if (first) Send(game, 0, std::move(*first));
    }
}

void SimulatedGames::HeardDeck(Game& game, int seat, const engine::ValueChange& change) {
    if (change.error) return;
    std::optional<PendingAppend> next;
    {
        std::lock_guard lock(game.mutex);
        Seat& me = *game.seat[seat];
        // Counts a listener once, at its first event, even when the node is still empty.
        if (!std::exchange(me.deckHeard, true)) HeardFirst();
        const std::string text = TextOf(change.snapshot.Value());
        // An empty text is the node as the dealer emptied it, not a deck. Once a deck is adopted,
        // later events on this node change nothing.
        if (game.over || text.empty() || me.device.HasDeck()) return;
        if (const std::optional<std::string> refusal = me.device.Adopt(text)) {
            FailLocked(game, me.device.Game().myId + " " + *refusal);
            return;
        }
        // Moves may have been heard before the deck; they were kept in heardMoves and are applied
        // now.
        next = CatchUpLocked(game, seat);
    }
    // Sent after the lock is let go: without thinking time Send runs at once on this thread and
    // takes the game's mutex again.
    if (next) Send(game, seat, std::move(*next));
}

void SimulatedGames::HeardMoves(Game& game, int seat, const engine::ValueChange& change) {
    if (change.error) return;
    std::optional<PendingAppend> next;
    {
        std::lock_guard lock(game.mutex);
        Seat& me = *game.seat[seat];
        if (!std::exchange(me.movesHeard, true)) HeardFirst();
        // Kept even when the deck is not there yet, because HeardDeck catches up from this string.
        // Each event brings the whole string, so the newest replaces the one before.
        me.heardMoves = TextOf(change.snapshot.Value());
        if (game.over || !me.device.HasDeck()) return;
        next = CatchUpLocked(game, seat);
    }
    if (next) Send(game, seat, std::move(*next));
}

std::optional<SimulatedGames::PendingAppend> SimulatedGames::CatchUpLocked(Game& game, int seat) {
    Seat& me = *game.seat[seat];
    const std::size_t entries = MoveEntryCount(me.heardMoves);
    // MovesPlayed counts the device's own moves as soon as they are played, so hearing its own
    // entry come back applies nothing. With 5 moves played and 6 entries heard, only entry 5 is
    // applied; an event that brings several new entries is worked off in one go.
    while (!game.over && !me.device.Over() && me.device.MovesPlayed() < entries) {
        const std::size_t index = me.device.MovesPlayed();
        // The device plays its own moves before it sends them, so an entry at an index where it
        // has yet to move cannot be its own.
        if (me.device.MyTurn()) {
            FailLocked(game, "an entry stands where " + me.device.Game().myId + "'s move " +
                                 std::to_string(index) + " belongs");
            return std::nullopt;
        }
        const std::string text = EntryTextAt(me.heardMoves, index).value_or("");
        if (const std::optional<std::string> refusal = me.device.ApplyOpponentEntry(text)) {
            FailLocked(game, me.device.Game().myId + " refused move " + std::to_string(index) +
                                 ": " + *refusal);
            return std::nullopt;
        }
        // Send set this time under the same mutex before the entry went out.
        deliveryTimes_.Add(SteadyClock::now() - game.appended[index]);
    }
    return NextMoveLocked(game, seat);
}

// This device's move when it is due, played on its match at once, as the app records it before
// it sends it.
std::optional<SimulatedGames::PendingAppend> SimulatedGames::NextMoveLocked(Game& game, int seat) {
    Seat& me = *game.seat[seat];
    if (game.over) return std::nullopt;
    std::optional<PendingAppend> next;
    if (me.device.MyTurn()) {
        const std::size_t index = me.device.MovesPlayed();
        next = PendingAppend{index, me.device.PlayMyMove(me.random)};
    }
    // Reached after an own last move as well as after the other's. The seat that plays the last
    // move is over before its entry is sent, so the game ends only when the other seat has heard
    // and applied that entry.
    if (me.device.Over()) EndSeatLocked(game, seat);
    return next;
}

void SimulatedGames::Send(Game& game, int seat, PendingAppend append) {
    auto send = [this, &game, seat, append] {
        {
            std::lock_guard lock(game.mutex);
            // Set once, before the first attempt, so the delivery time includes any retries.
            game.appended[append.index] = SteadyClock::now();
        }
        Append(game, seat, append, 1);
    };
    // With no thinking time the move is appended at once on the calling thread and the timer is
    // not used.
    if (thinking_.count() == 0) return send();
    std::chrono::milliseconds think;
    {
        std::lock_guard lock(randomMutex_);
        // A thinking time of 1000 ms gives 500 to 1500 ms. The generator is shared by all games,
        // hence its own lock.
        think = std::chrono::milliseconds(std::uniform_int_distribution<std::int64_t>(
            thinking_.count() / 2, thinking_.count() * 3 / 2)(thinkingRandom_));
    }
    timer_.After(think, std::move(send));
}

// As OnlineSeat appends: the entry goes in only at its own index, so that a retry after a lost
// answer never appends it twice.
void SimulatedGames::Append(Game& game, int seat, PendingAppend append, int attempt) {
    {
        // Also ends a chain of retries, since each one comes through here again.
        std::lock_guard lock(mutex_);
        if (stopped_) return;
    }
    const std::size_t index = append.index;
    const std::string entry = append.entry;
    Node(game, seat, FirebasePaths::GetMovesPath(game.seats.gameId))
        .RunTransaction(
            [index, entry](const engine::Json& current) -> std::optional<engine::Json> {
                const std::string old = TextOf(current);
                // Move 7 is added only to a string of exactly 7 entries; with any other count
                // nothing is written, and the callback below judges what stands there.
                if (MoveEntryCount(old) != index) return std::nullopt;
                return old + entry;
            },
            [this, &game, index, entry](const engine::Snapshot& value, bool) {
                // An equal entry means the move is in, whether from this attempt or from an
                // earlier one whose answer was lost.
                if (EntryTextAt(TextOf(value.Value()), index) == entry) return;
                std::lock_guard lock(game.mutex);
                FailLocked(game, "move " + std::to_string(index) + " found another in its place");
            },
            [this, &game, seat, append, attempt](const engine::DatabaseError& error) {
                // Attempts count from 1, so the fifth error fails the game. A retry follows at
                // once, without a pause.
                if (attempt < kAppendAttempts) {
                    Append(game, seat, append, attempt + 1);
                    return;
                }
                std::lock_guard lock(game.mutex);
                FailLocked(game, "move " + std::to_string(append.index) +
                                     " was not appended: " + error.message);
            });
}

void SimulatedGames::EndSeatLocked(Game& game, int seat) {
    game.seat[seat]->over = true;
    // The first seat to finish only marks itself; the second compares both matches, which the one
    // game mutex covers.
    if (!game.seat[0]->over || !game.seat[1]->over) return;
    const std::string dealer = MatchDigest(game.seat[0]->device.State());
    const std::string other = MatchDigest(game.seat[1]->device.State());
    EndGameLocked(game, dealer == other ? std::string()
                                        : "the devices ended apart: " + dealer + " | " + other);
}

void SimulatedGames::FailLocked(Game& game, const std::string& why) {
    EndGameLocked(game, why);
}

void SimulatedGames::EndGameLocked(Game& game, const std::string& failure) {
    // The first outcome stands: a later failure, or a seat that ends again on a late event, is
    // neither logged nor counted, so over_ rises once a game.
    if (game.over) return;
    game.over = true;
    if (!failure.empty())
        engine::Log::Error("load run: game " + game.seats.gameId + ": " + failure);
    std::lock_guard lock(mutex_);
    // A failed game counts as over too, so WaitUntilOver does not wait for it in vain.
    ++over_;
    if (!failure.empty()) failures_.push_back(game.seats.gameId + ": " + failure);
    changed_.notify_all();
}

bool SimulatedGames::WaitUntilOver(SteadyClock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return over_ == games_.size(); });
}

void SimulatedGames::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        // Set before the rest, so that Append starts nothing new while the timer drops the moves
        // still being thought over and the listeners are taken away.
        stopped_ = true;
    }
    timer_.Stop();
    std::vector<std::pair<engine::Database, engine::ListenerId>> listeners;
    for (const auto& game : games_) {
        std::lock_guard lock(game->mutex);
        for (const auto& seat : game->seat) {
            for (engine::ListenerId id : {seat->movesListener, seat->deckListener}) {
                // An id of 0 means no listener, as with the dealer's deck.
                if (id != 0) listeners.emplace_back(seat->database, id);
            }
        }
    }
    // Removed after the games' locks are let go, because a callback under way may be waiting for
    // one of them.
    for (const auto& [database, id] : listeners) database.Root().RemoveValueListener(id);
    // The appends under way report into the games.
    for (const auto& game : games_) {
        for (const auto& seat : game->seat) seat->database.WaitUntilIdle();
    }
}

std::size_t SimulatedGames::GamesOver() const {
    std::lock_guard lock(mutex_);
    return over_;
}

std::size_t SimulatedGames::GamesFailed() const {
    std::lock_guard lock(mutex_);
    // Each failed game leaves exactly one line, so the lines count the games.
    return failures_.size();
}

std::vector<std::string> SimulatedGames::Failures(std::size_t most) const {
    std::lock_guard lock(mutex_);
    // With 2 failures and most at 5, both are returned; the smaller number keeps the range inside
    // the vector.
    return {failures_.begin(),
            failures_.begin() + static_cast<std::ptrdiff_t>(std::min(most, failures_.size()))};
}

}  // namespace vorlin::matchmaker
