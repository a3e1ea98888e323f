// The online game: the dealer's device publishes each deck, the other adopts it; each device
// appends its own moves and plays the other's, checked against the match before anything of
// them is applied. Database events arrive on the database's thread and are handed to the main
// thread, where the match lives.
#include <algorithm>
#include <utility>

#include "engine/platform/log.h"
#include "game/game_vc.h"
#include "game/match_statistics.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/move_validation.h"
#include "multiplayer/session.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "shell/utils.h"

namespace vorlin {

namespace {
// How long the other device may take before it counts as gone: a move has the player's time
// and some slack for the network; the dealer shuffles before it publishes.
constexpr int kDeckWaitMs = 60'000;
constexpr int kMoveSlackMs = 30'000;
// How often, and how far apart, a move that could not be appended is tried again.
constexpr int kPostAttempts = 5;
constexpr int kPostRetryMs = 1000;

int OpponentMoveWaitMs() {
    return GameParams::timeForThinkingInSeconds.value_or(0) * 1000 + kMoveSlackMs;
}
}  // namespace

void GameVC::SetUpOnlineGame() {
    online_ = Session::IsMPGame();
    if (!online_) return;
    // Nothing here is the user's to change while the other device plays along.
    GameTypeButtonGO->SetActive(false);
    RestartButtonGO->SetActive(false);
    RewardButtonGO->SetActive(false);
    // Listened to from the start, so that the other device's leaving is heard even while
    // this one waits for a deck.
    ListenToMultiplayerOpponentMove();
}

void GameVC::StartOnlineSingleGame() {
    ++onlineSingleGame_;
    if (Session::ControlsTheGame()) ResetMultiplayerSingleGameData();
}

// --- the deck ---

void GameVC::PostDeck() {
    FBDatabaseManager::PostToPath(FirebasePaths::GetDeckPath(),
                                  DeckString(match_.deck, match_.variant));
}

void GameVC::ParseDeckFromString(const std::string& deckString) {
    match_.deck = ParseDeckPieces(deckString);
}

void GameVC::ResetMultiplayerSingleGameData() {
    FBDatabaseManager::PostToPath(FirebasePaths::GetDeckPath(), "");
    FBDatabaseManager::PostToPath(FirebasePaths::GetMovesPath(), "");
}

void GameVC::ListenToMultiplayerDeck() {
    if (deckListener_) return;
    deckListener_ = FBDatabaseManager::ListenForValueChanged(
        FirebasePaths::GetDeckPath(),
        [post = toMainThread_, this](const engine::ValueChange& change) {
            if (!change.snapshot.Exists() || !change.snapshot.Value().is_string()) return;
            post([this, text = change.snapshot.Value().get<std::string>()] { OnDeckString(text); });
        },
        [](const engine::DatabaseError& error) { engine::Log::Info(error.message); });
}

// The first deck string that is new: the node may still hold the last single game's deck, and
// holds the empty text between two.
void GameVC::OnDeckString(const std::string& text) {
    if (onlineEnded_ || text.empty() || text == lastDeckString_) return;
    std::string error;
    const std::optional<PublishedDeck> deck = ReadDeckString(text, &error);
    if (!deck) {
        engine::Log::Error("online: refused the deck: " + error);
        EndOnlineGame(TranslationKey::opponentBadDeckMessage);
        return;
    }
    lastDeckString_ = text;
    if (deckListener_) FBDatabaseManager::StopListeningForValueChanged(*deckListener_);
    deckListener_.reset();
    dealtDecks_.Send(*deck);
}

engine::Async<> GameVC::WaitForTheDealersDeck() {
    statusLine_.ShowText(Translations::Get(TranslationKey::waitingForDeck));
    ListenToMultiplayerDeck();
    WatchTheWait(++waits_, kDeckWaitMs, TranslationKey::opponentLostMessage);
    const PublishedDeck deck = co_await dealtDecks_.Receive(flow_->Token());
    ++waits_;
    if (!gameStartCounted_) {
        // The dealer's variant is the game's.
        match_.variant = deck.variant.value_or(GameType::regular);
        MatchStatistics::OnGameStarted(match_.variant);
        gameStartCounted_ = true;
    }
    match_.UseDeck(deck.cards);
}

// --- the opponent's moves ---

void GameVC::ListenToMultiplayerOpponentMove() {
    if (movesListener_) return;
    movesListener_ = FBDatabaseManager::ListenForValueChanged(
        FirebasePaths::GetMovesPath(),
        [post = toMainThread_, this](const engine::ValueChange& change) {
            engine::Log::Info("=====MOVES VALUE CHANGED");
            if (!change.snapshot.Exists() || !change.snapshot.Value().is_string()) return;
            post(
                [this, text = change.snapshot.Value().get<std::string>()] { OnMovesString(text); });
        },
        [](const engine::DatabaseError& error) { engine::Log::Info(error.message); });
}

void GameVC::OnMovesString(const std::string& text) {
    if (onlineEnded_) return;
    if (text == movesMPString) {
        engine::Log::Info("NOTHING CHANGED");
        return;
    }
    // Within a single game the text only grows; emptied or rewritten, it is the next one's.
    if (!movesMPString.empty() && !text.starts_with(movesMPString)) ++movesSingleGame_;
    movesMPString = text;
    engine::Log::Info("NEW MOVES STRING: " + text);
    const std::optional<MoveEntry> last = LastMoveEntry(text);
    if (last && last->left && last->playerId == Session::OpponentName()) {
        EndOnlineGame(TranslationKey::opponentLeftMessage);
        return;
    }
    if (!opponentMoves_.IsWaiting()) return;
    if (std::optional<MoveEntry> entry = OpponentEntryAt(awaitedMoveIndex_)) {
        opponentMoves_.Send(std::move(*entry));
    }
}

std::optional<MoveEntry> GameVC::OpponentEntryAt(std::size_t index) {
    // The last single game's moves, heard late: the deck and moves nodes are heard apart.
    if (movesSingleGame_ != onlineSingleGame_) return std::nullopt;
    if (MoveEntryCount(movesMPString) <= index) return std::nullopt;
    std::optional<MoveEntry> entry = MoveEntryAt(movesMPString, index);
    if (!entry) {
        // An entry that does not read where the opponent's move must be: refused below.
        return MoveEntry{"", Card(), std::nullopt, false};
    }
    return entry;
}

engine::Async<std::optional<Move>> GameVC::PlayOnlineOpponentMove() {
    awaitedMoveIndex_ = match_.moves.size();
    std::optional<MoveEntry> entry = OpponentEntryAt(awaitedMoveIndex_);
    if (!entry) {
        WatchTheWait(++waits_, OpponentMoveWaitMs(), TranslationKey::opponentLostMessage);
        entry = co_await opponentMoves_.Receive(flow_->Token());
        ++waits_;
    }
    if (entry->left) {
        EndOnlineGame(TranslationKey::opponentLeftMessage);
        co_return std::nullopt;
    }
    std::optional<std::string> refusal =
        entry->playerId != Session::OpponentName()
            ? std::optional<std::string>("the move at " + std::to_string(awaitedMoveIndex_) +
                                         " is not the opponent's")
            : RefuseOpponentMove(match_, *entry);
    if (refusal) {
        engine::Log::Error("online: refused the opponent's move: " + *refusal);
        EndOnlineGame(TranslationKey::opponentIllegalMoveMessage);
        co_return std::nullopt;
    }
    if (!entry->takenCards) co_return PutCardOnTable(entry->card, Position::top);
    co_return co_await TakeMultiplayerOpponentCardsFromTable(entry->card, *entry->takenCards);
}

engine::Async<std::optional<Move>> GameVC::TakeMultiplayerOpponentCardsFromTable(
    Card opponentCard, Cards opponentTaken) {
    const Cards& hand = match_.players.top.cards;
    const auto found = std::find(hand.begin(), hand.end(), opponentCard);
    if (found != hand.end()) opponentChosenCardIndex = static_cast<int>(found - hand.begin());
    board_.ReloadPlayerCardsElement(match_, Position::top, opponentChosenCardIndex);
    SelectTableCards(opponentTaken);
    co_await WaitFor(Delays::showingComputerMoveCards);
    opponentChosenCardIndex.reset();
    co_return co_await TakeCardsFromTable(opponentCard, opponentTaken);
}

// --- the user's moves ---

void GameVC::OnMyMoveTimeUp() {
    const Cards& hand = match_.players.bottom.cards;
    if (!userTurnOpen_ || hand.empty()) return;
    isChoosingCardEnabled = false;
    // The marks are the user's unfinished choice: the card is played on its own.
    for (TableCard& tableCard : match_.tableCards) tableCard.isSelected = false;
    board_.ReloadTableCardsElement(match_);
    handCardTouches_.Send(hand[RandomIndex(*random, hand.size())]);
}

engine::Task GameVC::WatchTheUsersTime(std::uint64_t turn) {
    const int limit = GameParams::timeForThinkingInSeconds.value_or(0);
    if (limit <= 0) co_return;
    const int shownFrom = std::min(GameParams::timeLeftShownFromSeconds, limit);
    co_await WaitFor((limit - shownFrom) * 1000);
    for (int left = shownFrom; left > 0; --left) {
        if (turn != userTurns_ || !userTurnOpen_) co_return;
        statusLine_.ShowText(Translations::Get(TranslationKey::timeLeft) + " " +
                             std::to_string(left) + " s");
        co_await WaitFor(1000);
    }
    if (turn == userTurns_) OnMyMoveTimeUp();
}

void GameVC::PostMove(Move move) {
    PostMoveNow(move, match_.moves.size() - 1, 1);
}

// Appends with compare-and-set: an entry another writer added in between is read first. The
// entry goes in only where it belongs, so a write that landed although it was told as failed is
// not appended twice. The place is the move's own, kept across the tries: by a later try the
// other device may have answered a move that landed, and the match have grown.
void GameVC::PostMoveNow(const Move& move, std::size_t index, int attempt) {
    const std::string entry = MoveEntryText(Session::MyName(), move);
    FBDatabaseManager::GetReferenceFromPath(FirebasePaths::GetMovesPath())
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
                post([this] { EndOnlineGame(TranslationKey::moveNotSentMessage); });
            },
            [post = toMainThread_, this, move, index, attempt](const engine::DatabaseError& error) {
                engine::Log::Error("online: the move was not appended: " + error.message);
                post([this, move, index, attempt] {
                    if (attempt >= kPostAttempts) {
                        EndOnlineGame(TranslationKey::moveNotSentMessage);
                    } else {
                        PostMoveAgainLater(move, index, attempt + 1);
                    }
                });
            });
}

engine::Task GameVC::PostMoveAgainLater(Move move, std::size_t index, int attempt) {
    co_await WaitFor(kPostRetryMs);
    PostMoveNow(move, index, attempt);
}

// --- waiting for the other device, and the end of the online game ---

engine::Task GameVC::WatchTheWait(std::uint64_t wait, int ms, TranslationKey message) {
    co_await WaitFor(ms);
    if (wait == waits_) EndOnlineGame(message);
}

void GameVC::EndOnlineGame(TranslationKey message) {
    if (onlineEnded_) return;
    onlineEnded_ = true;
    engine::Log::Info("online: the online game ends: " + Translations::Get(message));
    StopOnlineListeners();
    // The other device is told, unless it is the one that left.
    if (message != TranslationKey::opponentLeftMessage) PostLeftEntry();
    AbandonGame();
    Utils::ShowInfoAlert(Translations::Get(TranslationKey::onlineGameOverTitle),
                         Translations::Get(message), *AlertPanelGO,
                         [this] { LeaveScreenFor("HomeScene"); });
}

void GameVC::LeaveOnlineGame() {
    if (!online_ || onlineEnded_) return;
    onlineEnded_ = true;
    StopOnlineListeners();
    PostLeftEntry();
}

// Appended like a move, so that the other device reads it however far it got.
void GameVC::PostLeftEntry() {
    FBDatabaseManager::GetReferenceFromPath(FirebasePaths::GetMovesPath())
        .RunTransaction([entry = LeftEntryText(Session::MyName())](const engine::Json& current) {
            const std::string old = current.is_string() ? current.get<std::string>() : "";
            return std::optional<engine::Json>(old + entry);
        });
}

void GameVC::StopOnlineListeners() {
    if (deckListener_) FBDatabaseManager::StopListeningForValueChanged(*deckListener_);
    if (movesListener_) FBDatabaseManager::StopListeningForValueChanged(*movesListener_);
    deckListener_.reset();
    movesListener_.reset();
}

}  // namespace vorlin
