#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/db/database.h"
#include "engine/tasks/async.h"
#include "engine/tasks/mailbox.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "match/match.h"
#include "multiplayer/moves_string.h"
#include "multiplayer/online_ending.h"
#include "multiplayer/online_game.h"
#include "rules/delays.h"
#include "stats/fb_database_manager.h"

namespace vorlin {

// The top seat of an online game: the other device's player, heard through the game's deck and
// moves nodes. The turn loop asks it for the dealer's deck and for the opponent's moves as it
// asks the computer for its choice, and hands it the user's moves to append. It ends the online
// game itself when the other device leaves, goes silent or sends what the match refuses, and
// then tells the game screen why.
//
// The nodes are read and written on the database it is given; the moves are heard from the
// start, so that the other device's leaving is heard even while a deck is awaited. Database
// events are handed to the main thread, where everything here runs.
class OnlineSeat {
  public:
    using Poster = std::function<void(std::function<void()>)>;
    using EndHandler = std::function<void(OnlineEnding)>;

    // How long the other device may take before it counts as gone (Delays holds the timings).
    static constexpr int deckWaitMs = Delays::onlineDeckWait;
    // How often, and how far apart, a move that could not be appended is tried.
    static constexpr int postAttempts = 5;
    static constexpr int postRetryMs = Delays::onlineMoveRetry;
    // The thinking time of a move and the network's slack.
    static int OpponentMoveWaitMs();

    // tree is the root of the database the game is played on; match is the one the moves are
    // checked against, and must outlive the seat.
    OnlineSeat(engine::DatabaseReference tree, OnlineGame game, const Match& match,
               engine::Scheduler& scheduler, Poster toMainThread, EndHandler onEnded);
    ~OnlineSeat();
    OnlineSeat(const OnlineSeat&) = delete;
    OnlineSeat& operator=(const OnlineSeat&) = delete;

    const OnlineGame& Game() const { return game_; }
    bool HasEnded() const { return ended_; }

    // Starts listening: to the moves, and to the deck unless this device deals.
    void Start();
    // The next single game: the dealer empties the deck and moves nodes for it.
    void BeginSingleGame();
    // The dealer's deck of the single game, with the game's variant.
    void PublishDeck(const Cards& deck, GameType variant);
    // The dealer's deck of this single game. No deck within deckWaitMs ends the online game, and
    // the step with it.
    engine::Async<PublishedDeck> AwaitDeck(engine::StepContext flow);
    // The opponent's move at the match's next index, checked against the match; none when the
    // online game ended instead (the opponent left, the entry was refused, the wait ran out).
    engine::Async<std::optional<MoveEntry>> AwaitOpponentMove(engine::StepContext flow);
    // Appends the user's move as the entry at index, tried again postAttempts times in all on
    // errors; the retries wait on flow.
    void PostMove(Move move, std::size_t index, engine::StepContext flow);
    // The user leaves: nothing is heard any more and the other device is told.
    void Leave();
    // Ends the online game: listening stops, the other device is told (unless it left) and the
    // end handler hears why. Only the first end counts.
    void End(OnlineEnding ending);

  private:
    // The entry in the place of the awaited move: its text, and what it reads as.
    struct HeardEntry {
        std::string text;
        std::optional<MoveEntry> entry;
    };

    void ListenToTheDeck();
    void ListenToTheMoves();
    void OnDeckString(const std::string& text);
    void OnMovesString(const std::string& text);
    bool SingleGameInPlay() const;
    std::optional<HeardEntry> EntryInPlace(std::size_t index) const;
    engine::Task EndIfTheWaitRunsOut(std::uint64_t wait, int ms, engine::StepContext flow);
    void PostMoveNow(const Move& move, std::size_t index, int attempt, engine::StepContext flow);
    engine::Task PostMoveAgainLater(Move move, std::size_t index, int attempt,
                                    engine::StepContext flow);
    void PostLeftEntry();
    void StopListening();
    engine::DatabaseReference Node(const std::string& path) const;

    engine::DatabaseReference tree_;
    OnlineGame game_;
    const Match& match_;
    Poster toMainThread_;
    EndHandler onEnded_;
    bool ended_ = false;
    engine::Mailbox<PublishedDeck> dealtDecks_;
    engine::Mailbox<HeardEntry> opponentMoves_;
    std::optional<FBDatabaseManager::Listener> deckListener_;
    std::optional<FBDatabaseManager::Listener> movesListener_;

    // --- the deck (when the other device deals) ---
    std::string heardDeck_;                  // the deck taken last: the node may still hold it
    bool deckEmptied_ = false;               // the node was emptied since: the next deck may come
    std::optional<PublishedDeck> nextDeck_;  // the next single game's, heard before its wait

    // --- the moves ---
    std::string heardMoves_;             // the moves string heard last
    std::uint64_t singleGame_ = 0;       // the single game being played, from 1
    std::uint64_t movesSingleGame_ = 1;  // the single game heardMoves_ belongs to
    std::size_t awaitedMoveIndex_ = 0;   // the opponent's move awaited
    std::uint64_t waits_ = 0;            // counts the waits for the other device
};

}  // namespace vorlin
