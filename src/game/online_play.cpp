// The game screen's side of the online game: the top seat is the other device's player, played
// by the OnlineSeat; here the flow shows what it brings, and the user's time is watched.
#include <algorithm>
#include <utility>

#include "engine/platform/log.h"
#include "game/game_vc.h"
#include "game/match_statistics.h"
#include "multiplayer/game_database.h"
#include "multiplayer/session.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "settings/player_prefs_utils.h"
#include "shell/utils.h"

namespace vorlin {

namespace {
// The switch has no default, so a compiler can warn when a new ending gets no case here.
TranslationKey EndingMessage(OnlineEnding ending) {
    switch (ending) {
        case OnlineEnding::opponentLeft:
            return TranslationKey::opponentLeftMessage;
        case OnlineEnding::opponentLost:
            return TranslationKey::opponentLostMessage;
        case OnlineEnding::badDeck:
            return TranslationKey::opponentBadDeckMessage;
        case OnlineEnding::illegalMove:
            return TranslationKey::opponentIllegalMoveMessage;
        case OnlineEnding::moveNotSent:
            return TranslationKey::moveNotSentMessage;
    }
    // Reached only by a value that matches no case above.
    return TranslationKey::opponentLostMessage;
}
}  // namespace

void GameVC::SetUpOnlineGame() {
    if (!services_.session.IsMPGame()) return;
    const OnlineGame game{services_.mpPrefs.GetGameID(), services_.session.MyName(),
                          services_.session.OpponentName(), services_.session.IsDealerInMP()};
    const std::optional<engine::DatabaseReference> tree =
        GameDatabaseRoot(services_.fbDatabaseManager, services_.gameDatabaseOpener, game.gameId);
    if (!tree) {
        engine::Log::Error("online: the game's database is not open");
        return;
    }
    // The callback holds this, so the seat must not report an ending after the screen object is
    // gone.
    onlineSeat_ = std::make_unique<OnlineSeat>(
        *tree, game, match_, screen_.GetScheduler(), screen_.PosterToMainThread(),
        [this](OnlineEnding ending) { OnOnlineGameEnded(ending); });
    // Nothing here is the user's to change while the other device plays along.
    GameTypeButtonGO->SetActive(false);
    RestartButtonGO->SetActive(false);
    RewardButtonGO->SetActive(false);
    // Started last, when onlineSeat_ already holds the seat and the buttons are hidden.
    onlineSeat_->Start();
}

// Without a seat this device shuffles for itself; with one, only the dealing side does. The start
// of a game also uses the answer to decide when to count it and who leads first.
bool GameVC::ShufflesTheDeck() const {
    return !onlineSeat_ || onlineSeat_->Game().deals;
}

engine::Async<> GameVC::WaitForTheDealersDeck() {
    statusLine_.ShowText(services_.texts.Get(TranslationKey::waitingForDeck));
    // Passing the flow's context ties the wait to the current flow, whose token StartFlow cancels
    // when a new one begins.
    const PublishedDeck deck = co_await onlineSeat_->AwaitDeck(FlowContext());
    // False only until the first deck of the game arrives on the device that does not deal. That
    // deck settles the variant, so the start can be counted only now; later decks just replace the
    // cards.
    if (!gameStartCounted_) {
        // The dealer's variant is the game's.
        match_.UseDealersDeck(deck.cards, deck.variant.value_or(GameType::regular));
        statistics_.OnGameStarted(match_.GetVariant());
        gameStartCounted_ = true;
    } else {
        match_.UseDeck(deck.cards);
    }
}

// --- the opponent's moves ---

engine::Async<std::optional<Move>> GameVC::PlayOnlineOpponentMove() {
    const std::optional<MoveEntry> entry = co_await onlineSeat_->AwaitOpponentMove(FlowContext());
    // No entry means no move, and PlayDeck then ends without recording anything.
    if (!entry) co_return std::nullopt;
    if (!entry->takenCards) co_return PutCardOnTable(entry->card, Position::top);
    co_return co_await TakeOnlineOpponentCards(entry->card, *entry->takenCards);
}

// The cards are taken by value because the coroutine still needs them after its wait.
engine::Async<std::optional<Move>> GameVC::TakeOnlineOpponentCards(Card opponentCard,
                                                                   Cards opponentTaken) {
    const Cards& hand = match_.GetPlayers().top.cards;
    const auto found = std::find(hand.begin(), hand.end(), opponentCard);
    // The view is shown a position in the hand, not a card; if the card is not found, the index
    // stays as it was.
    if (found != hand.end()) opponentChosenCardIndex = static_cast<int>(found - hand.begin());
    view_.Show(match_event::OpponentCardShown{opponentChosenCardIndex}, match_);
    SelectTableCards(opponentTaken);
    co_await WaitFor(Delays::showingComputerMoveCards);
    // Cleared before the take, so no index into the old hand outlives it.
    opponentChosenCardIndex.reset();
    co_return co_await TakeCardsFromTable(opponentCard, opponentTaken);
}

// --- the user's moves ---

void GameVC::OnMyMoveTimeUp() {
    const Cards& hand = match_.GetPlayers().bottom.cards;
    // The turn may have closed meanwhile, and a random index needs at least one card.
    if (!userTurnOpen_ || hand.empty()) return;
    isChoosingCardEnabled = false;
    // The marks are the user's unfinished choice: the card is played on its own.
    match_.ClearTableSelection();
    view_.Show(match_event::TableMarked{}, match_);
    // The random card goes through handCardTouches_ in place of a touch.
    handCardTouches_.Send(hand[RandomIndex(*random, hand.size())]);
}

// Counts down one turn of the user. The caller passes the turn's number, and a mismatch with
// userTurns_ tells this watch that its turn is past. With a limit of 60 and the time shown from
// 10, it waits 50 seconds silently and then shows 10 down to 1.
engine::Task GameVC::WatchTheUsersTime(std::uint64_t turn) {
    // No limit set becomes 0, which means no watch at all.
    const int limit = GameParams::timeForThinkingInSeconds.value_or(0);
    if (limit <= 0) co_return;
    // Keeps the silent wait from going negative: with a limit of 8 and the time shown from 10, the
    // countdown starts at 8 after no wait.
    const int shownFrom = std::min(GameParams::timeLeftShownFromSeconds, limit);
    co_await WaitFor((limit - shownFrom) * 1000);
    for (int left = shownFrom; left > 0; --left) {
        // Checked before each text, or an old watch would write over the status line of a later
        // turn.
        if (turn != userTurns_ || !userTurnOpen_) co_return;
        statusLine_.ShowText(services_.texts.Get(TranslationKey::timeLeft) + " " +
                             std::to_string(left) + " s");
        co_await WaitFor(1000);
    }
    // The turn may have changed during the last second, so its number is compared again;
    // OnMyMoveTimeUp itself checks that the turn is still open.
    if (turn == userTurns_) OnMyMoveTimeUp();
}

// --- the end of the online game ---

void GameVC::OnOnlineGameEnded(OnlineEnding ending) {
    const TranslationKey message = EndingMessage(ending);
    engine::Log::Info("online: the online game ends: " + services_.texts.Get(message));
    // The game is abandoned at once, without waiting for the alert to be answered; the alert's
    // action only leaves the screen.
    AbandonGame();
    Utils::ShowInfoAlert(services_.texts, services_.texts.Get(TranslationKey::onlineGameOverTitle),
                         services_.texts.Get(message), *AlertPanelGO,
                         [this] { LeaveScreenFor("HomeScene"); });
}

}  // namespace vorlin
