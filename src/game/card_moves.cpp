// The two operations that carry out every move, the user's and the computer's alike.
#include "game/game_vc.h"
#include "game/match_sounds.h"

namespace vorlin {

Move GameVC::PutCardOnTable(Card card, Position seat) {
    const PlayedCard played = match_.Discard(seat, card);
    board_.ReloadPlayerCardsElement(match_, seat, opponentChosenCardIndex);
    board_.ReloadTableCardsElement(match_);
    MatchSounds::OnDiscard();
    return played.move;
}

// The take is carried out at once; the notch test's pause follows before the move counts as
// played.
engine::Async<std::optional<Move>> GameVC::TakeCardsFromTable(Card card, Cards cardsToTake) {
    const std::optional<PlayedCard> played = match_.Take(card, cardsToTake);
    if (!played) co_return std::nullopt;
    const Position seat = played->move.player;
    // The mover's pile of taken cards appears with the first take.
    board_.Seat(seat).SetTakenCardsVisibility(true);
    board_.ReloadPlayerCardsElement(match_, seat, opponentChosenCardIndex);
    board_.ReloadTableCardsElement(match_);
    statusLine_.ShowNotchTest(*played);
    if (played->notch.outcome == NotchOutcome::notch) {
        board_.UpdatePointsUI(match_);
        board_.ReloadPlayerNotches(match_, seat);
    }
    MatchSounds::OnTake(*played);
    co_await WaitFor(played->notch.pauseMs);
    co_return played->move;
}

void GameVC::SelectTableCards(const Cards& cards) {
    match_.SelectTableCards(cards);
    board_.ReloadTableCardsElement(match_);
}

}  // namespace vorlin
