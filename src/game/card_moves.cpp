// The two operations that carry out every move, the user's and the computer's alike.
#include "game/game_vc.h"
#include "game/match_sounds.h"

namespace vorlin {

Move GameVC::PutCardOnTable(Card card, Position seat) {
    const PlayedCard played = match_.Discard(seat, card);
    view_.Show(match_event::Discarded{played}, match_);
    MatchSounds::OnDiscard();
    return played.move;
}

// The take is carried out at once; the notch test's pause follows before the move counts as
// played.
engine::Async<std::optional<Move>> GameVC::TakeCardsFromTable(Card card, Cards cardsToTake) {
    const std::optional<PlayedCard> played = match_.Take(card, cardsToTake);
    if (!played) co_return std::nullopt;
    view_.Show(match_event::Took{*played}, match_);
    statusLine_.ShowNotchTest(*played);
    MatchSounds::OnTake(*played);
    co_await WaitFor(played->notch.pauseMs);
    co_return played->move;
}

void GameVC::SelectTableCards(const Cards& cards) {
    match_.SelectTableCards(cards);
    view_.Show(match_event::TableMarked{}, match_);
}

}  // namespace vorlin
