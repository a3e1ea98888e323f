#include "multiplayer/online_seat.h"

#include <utility>

#include "engine/platform/log.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/move_validation.h"
#include "rules/delays.h"
#include "rules/game_params.h"

namespace vorlin {

int OnlineSeat::OpponentMoveWaitMs() {
    return GameParams::timeForThinkingInSeconds.value_or(0) * 1000 + Delays::onlineMoveSlack;
}

OnlineSeat::OnlineSeat(engine::DatabaseReference tree, OnlineGame game, const Match& match,
                       engine::Scheduler& scheduler, Poster toMainThread, EndHandler onEnded)
    : tree_(std::move(tree)),
      game_(std::move(game)),
      match_(match),
      toMainThread_(std::move(toMainThread)),
      onEnded_(std::move(onEnded)),
      dealtDecks_(scheduler),
      opponentMoves_(scheduler) {}

OnlineSeat::~OnlineSeat() {
    StopListening();
}

void OnlineSeat::Start() {
    ListenToTheMoves();
    if (!game_.deals) ListenToTheDeck();
}

engine::DatabaseReference OnlineSeat::Node(const std::string& path) const {
    return tree_.Child(path);
}

void OnlineSeat::BeginSingleGame() {
    ++singleGame_;
    if (!game_.deals) return;
    FBDatabaseManager::PostToNode(Node(FirebasePaths::GetDeckPath(game_.gameId)), "");
    FBDatabaseManager::PostToNode(Node(FirebasePaths::GetMovesPath(game_.gameId)), "");
}

// --- the deck ---

void OnlineSeat::PublishDeck(const Cards& deck, GameType variant) {
    FBDatabaseManager::PostToNode(Node(FirebasePaths::GetDeckPath(game_.gameId)),
                                  DeckString(deck, variant));
}

void OnlineSeat::ListenToTheDeck() {
    deckListener_ = FBDatabaseManager::ListenForValueChanged(
        Node(FirebasePaths::GetDeckPath(game_.gameId)),
        [post = toMainThread_, this](const engine::ValueChange& change) {
            if (!change.snapshot.Exists() || !change.snapshot.Value().is_string()) return;
            post([this, text = change.snapshot.Value().get<std::string>()] { OnDeckString(text); });
        },
        [](const engine::DatabaseError& error) { engine::Log::Info(error.message); });
}

// Between two single games the dealer empties the node before it publishes the next deck. A
// deck that takes the place of the one being played without that is refused: the two devices
// would play different cards.
void OnlineSeat::OnDeckString(const std::string& text) {
    if (ended_) return;
    if (text.empty()) {
        deckEmptied_ = true;
        return;
    }
    if (text == heardDeck_) return;
    if (!heardDeck_.empty() && !deckEmptied_ && SingleGameInPlay()) {
        engine::Log::Error(
            "online: refused the deck: it replaced the deck of the single game "
            "in play");
        End(OnlineEnding::badDeck);
        return;
    }
    std::string error;
    std::optional<PublishedDeck> deck = ReadDeckString(text, &error);
    if (!deck) {
        engine::Log::Error("online: refused the deck: " + error);
        End(OnlineEnding::badDeck);
        return;
    }
    heardDeck_ = text;
    deckEmptied_ = false;
    if (!dealtDecks_.Send(*deck)) nextDeck_ = std::move(*deck);
}

// From the deck's adoption until its last move is played.
bool OnlineSeat::SingleGameInPlay() const {
    return !match_.GetDeck().empty() || !match_.AreHandCardsUsed();
}

engine::Async<PublishedDeck> OnlineSeat::AwaitDeck(engine::StepContext flow) {
    if (nextDeck_) co_return *std::exchange(nextDeck_, std::nullopt);
    EndIfTheWaitRunsOut(++waits_, deckWaitMs, flow);
    PublishedDeck deck = co_await dealtDecks_.Receive(flow.token);
    ++waits_;
    co_return deck;
}

// --- the opponent's moves ---

void OnlineSeat::ListenToTheMoves() {
    movesListener_ = FBDatabaseManager::ListenForValueChanged(
        Node(FirebasePaths::GetMovesPath(game_.gameId)),
        [post = toMainThread_, this](const engine::ValueChange& change) {
            engine::Log::Info("=====MOVES VALUE CHANGED");
            if (!change.snapshot.Exists() || !change.snapshot.Value().is_string()) return;
            post(
                [this, text = change.snapshot.Value().get<std::string>()] { OnMovesString(text); });
        },
        [](const engine::DatabaseError& error) { engine::Log::Info(error.message); });
}

void OnlineSeat::OnMovesString(const std::string& text) {
    if (ended_) return;
    if (text == heardMoves_) {
        engine::Log::Info("NOTHING CHANGED");
        return;
    }
    // Within a single game the text only grows; emptied or rewritten, it is the next one's.
    if (!heardMoves_.empty() && !text.starts_with(heardMoves_)) ++movesSingleGame_;
    heardMoves_ = text;
    engine::Log::Info("NEW MOVES STRING: " + text);
    const std::optional<MoveEntry> last = LastMoveEntry(text);
    if (last && last->left && last->playerId == game_.opponentId) {
        End(OnlineEnding::opponentLeft);
        return;
    }
    if (!opponentMoves_.IsWaiting()) return;
    if (std::optional<HeardEntry> heard = EntryInPlace(awaitedMoveIndex_)) {
        opponentMoves_.Send(std::move(*heard));
    }
}

std::optional<OnlineSeat::HeardEntry> OnlineSeat::EntryInPlace(std::size_t index) const {
    // The last single game's moves, heard late: the deck and moves nodes are heard apart.
    if (movesSingleGame_ != singleGame_) return std::nullopt;
    std::optional<std::string> text = EntryTextAt(heardMoves_, index);
    if (!text) return std::nullopt;
    return HeardEntry{*text, MoveEntryAt(heardMoves_, index)};
}

engine::Async<std::optional<MoveEntry>> OnlineSeat::AwaitOpponentMove(engine::StepContext flow) {
    awaitedMoveIndex_ = match_.GetMoves().size();
    std::optional<HeardEntry> heard = EntryInPlace(awaitedMoveIndex_);
    if (!heard) {
        EndIfTheWaitRunsOut(++waits_, OpponentMoveWaitMs(), flow);
        heard = co_await opponentMoves_.Receive(flow.token);
        ++waits_;
    }
    if (heard->entry && heard->entry->left) {
        End(OnlineEnding::opponentLeft);
        co_return std::nullopt;
    }
    if (const std::optional<std::string> refusal = RefuseOpponentEntry(
            match_, awaitedMoveIndex_, heard->text, heard->entry, game_.opponentId)) {
        engine::Log::Error("online: refused the opponent's move: " + *refusal);
        End(OnlineEnding::illegalMove);
        co_return std::nullopt;
    }
    co_return heard->entry;
}

// --- the user's moves ---

void OnlineSeat::PostMove(Move move, std::size_t index, engine::StepContext flow) {
    PostMoveNow(move, index, 1, std::move(flow));
}

// Appends with compare-and-set: an entry another writer added in between is read first. The
// entry goes in only where it belongs, so a write that landed although it was told as failed is
// not appended twice. The place is the move's own, kept across the tries: by a later try the
// other device may have answered a move that landed, and the match have grown.
void OnlineSeat::PostMoveNow(const Move& move, std::size_t index, int attempt,
                             engine::StepContext flow) {
    const std::string entry = MoveEntryText(game_.myId, move);
    Node(FirebasePaths::GetMovesPath(game_.gameId))
        .RunTransaction(
            [index, entry](const engine::Json& current) -> std::optional<engine::Json> {
                const std::string old = current.is_string() ? current.get<std::string>() : "";
                engine::Log::Info("Old value" + old);
                if (MoveEntryCount(old) != index) return std::nullopt;
                engine::Log::Info("NEW MOVE STRING: " + old + entry);
                return old + entry;
            },
            [post = toMainThread_, this, index, entry](const engine::Snapshot& value, bool) {
                const std::string text =
                    value.Value().is_string() ? value.Value().get<std::string>() : std::string();
                // Landed, by this call or by an earlier one whose answer was lost.
                if (EntryTextAt(text, index) == entry) return;
                // Fewer entries than the move's place: the dealer has emptied the node for the
                // next single game, which it starts only once it has every move of this one.
                if (MoveEntryCount(text) < index) return;
                post([this] { End(OnlineEnding::moveNotSent); });
            },
            [post = toMainThread_, this, move, index, attempt,
             flow](const engine::DatabaseError& error) {
                engine::Log::Error("online: the move was not appended: " + error.message);
                post([this, move, index, attempt, flow] {
                    if (attempt >= postAttempts) {
                        End(OnlineEnding::moveNotSent);
                    } else {
                        PostMoveAgainLater(move, index, attempt + 1, flow);
                    }
                });
            });
}

engine::Task OnlineSeat::PostMoveAgainLater(Move move, std::size_t index, int attempt,
                                            engine::StepContext flow) {
    co_await flow.WaitFor(postRetryMs);
    PostMoveNow(move, index, attempt, flow);
}

// --- waiting for the other device, and the end of the online game ---

engine::Task OnlineSeat::EndIfTheWaitRunsOut(std::uint64_t wait, int ms, engine::StepContext flow) {
    co_await flow.WaitFor(ms);
    if (wait == waits_) End(OnlineEnding::opponentLost);
}

void OnlineSeat::End(OnlineEnding ending) {
    if (ended_) return;
    ended_ = true;
    StopListening();
    // The other device is told, unless it is the one that left.
    if (ending != OnlineEnding::opponentLeft) PostLeftEntry();
    if (onEnded_) onEnded_(ending);
}

void OnlineSeat::Leave() {
    if (ended_) return;
    ended_ = true;
    StopListening();
    PostLeftEntry();
}

// Appended like a move, so that the other device reads it however far it got.
void OnlineSeat::PostLeftEntry() {
    Node(FirebasePaths::GetMovesPath(game_.gameId))
        .RunTransaction([entry = LeftEntryText(game_.myId)](const engine::Json& current) {
            const std::string old = current.is_string() ? current.get<std::string>() : "";
            return std::optional<engine::Json>(old + entry);
        });
}

void OnlineSeat::StopListening() {
    if (deckListener_) FBDatabaseManager::StopListeningForValueChanged(*deckListener_);
    if (movesListener_) FBDatabaseManager::StopListeningForValueChanged(*movesListener_);
    deckListener_.reset();
    movesListener_.reset();
}

}  // namespace vorlin
