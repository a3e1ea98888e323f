/*
 * Translates each match event into calls on the board and the animations. A dealing runs over
 * several events: flying cards are made and sent out first, and a later landing event draws the
 * real cards and removes the flying ones. The board is redrawn from the match as it stands after
 * the event, so the match must be updated before Show is called. The one piece of state kept here
 * is the index of the opponent's card shown face up, which is passed on with redraws of that hand.
 */
#include "view/match_view.h"

#include "rules/game_params.h"
#include "view/board_view.h"
#include "view/card_animations.h"

namespace vorlin {

MatchView::MatchView(BoardView& board, CardAnimations& animations)
    : board_(board), animations_(animations) {}

void MatchView::Show(const MatchEvent& event, const Match& match) {
    // The overload of On is chosen by the type the event holds. A new kind of event needs its own
    // overload, or this line does not compile.
    std::visit([&](const auto& happened) { On(happened, match); }, event);
}

void MatchView::Redraw(const Match& match, std::optional<int> faceUpOpponentCard) {
    // The index is stored as well as drawn, so later redraws of the opponent's hand keep the card
    // face up.
    faceUpOpponentCard_ = faceUpOpponentCard;
    board_.Draw(match, faceUpOpponentCard_);
}

void MatchView::On(const match_event::GameStarted&, const Match& match) {
    board_.SetPlayerNames(match);
    // A new game is a new single game with the names set first, so what is cleared for one is
    // cleared for both.
    On(match_event::SingleGameStarted{}, match);
}

void MatchView::On(const match_event::SingleGameStarted&, const Match& match) {
    // The index refers to a hand of the game before; kept, it would turn up a card of the new
    // hand.
    faceUpOpponentCard_.reset();
    board_.SetDeckVisibility(false);
    board_.UpdatePointsUI(match);
    board_.top.SetTakenCardsVisibility(false);
    board_.bottom.SetTakenCardsVisibility(false);
    board_.ClearCards();
    board_.ReloadPlayerNotches(match, Position::top);
    board_.ReloadPlayerNotches(match, Position::bottom);
}

void MatchView::On(const match_event::DeckShuffled&, const Match&) {
    animations_.AnimateDeckShuffle();
}

void MatchView::On(const match_event::TableCardsDealt&, const Match& match) {
    // All the table cards are parked before any is sent, because the animation finds them by name
    // and skips those that are missing. The flag passed below has no effect without a seat.
    for (int index = 0; index < GameParams::numberOfInitialTableCards; ++index) {
        animations_.AddAnimationCardGO(match, std::nullopt, index);
    }
    animations_.AnimateCardsForDealing(std::nullopt, true);
}

void MatchView::On(const match_event::TableCardsLanded&, const Match& match) {
    // The real cards are drawn before the flying ones are removed, so the table is not left empty
    // in between.
    board_.ReloadTableCardsElement(match);
    animations_.PutAwayAnimationCards(std::nullopt);
}

void MatchView::On(const match_event::PlayerCardsDealt&, const Match& match) {
    // Both hands are prepared whole, though they leave in packets: each PacketDealt that follows
    // sends half of one hand from the cards parked here.
    animations_.AddAnimationCardsObjectsToDeck(match, GameParams::numberOfCardsPerPlayer,
                                               Position::bottom);
    animations_.AddAnimationCardsObjectsToDeck(match, GameParams::numberOfCardsPerPlayer,
                                               Position::top);
}

void MatchView::On(const match_event::PacketDealt& packet, const Match& match) {
    animations_.AnimateCardsForDealing(packet.seat, packet.secondPacket);
    // The deck disappears with the last packet of the dealing that empties it. The match may hold
    // an empty deck while earlier packets are still to be sent, so both conditions are needed.
    if (packet.lastOfDealing && match.GetDeck().empty()) board_.SetDeckVisibility(false);
}

void MatchView::On(const match_event::HandSorted& sorted, const Match& match) {
    // The match already holds the hand in its sorted order; the event brings the order dealt,
    // which the flying cards are still numbered by.
    animations_.AnimateSortingPlayerCards(sorted.dealt, match.At(sorted.seat).cards);
}

void MatchView::On(const match_event::DealingLanded&, const Match& match) {
    // As with the table, both hands are drawn before their flying cards go. The top hand gets the
    // stored index, so a card already turned up stays so.
    board_.ReloadPlayerCardsElement(match, Position::top, faceUpOpponentCard_);
    board_.ReloadPlayerCardsElement(match, Position::bottom);
    animations_.PutAwayAnimationCards(Position::top);
    animations_.PutAwayAnimationCards(Position::bottom);
}

void MatchView::On(const match_event::OpponentCardShown& shown, const Match& match) {
    // Stored before the redraw, which reads it from the member.
    faceUpOpponentCard_ = shown.handIndex;
    board_.ReloadPlayerCardsElement(match, Position::top, faceUpOpponentCard_);
}

void MatchView::On(const match_event::TableMarked&, const Match& match) {
    board_.ShowTableCardSelection(match);
}

void MatchView::On(const match_event::Discarded& discarded, const Match& match) {
    const Position seat = discarded.played.move.player;
    // The card played is the one shown face up, if any: the hand is face down again.
    if (seat == Position::top) faceUpOpponentCard_.reset();
    board_.ReloadPlayerCardsElement(match, seat, faceUpOpponentCard_);
    board_.ReloadTableCardsElement(match);
}

void MatchView::On(const match_event::Took& took, const Match& match) {
    const Position seat = took.played.move.player;
    // The index is dropped before the hand is redrawn; afterwards it would point at another card,
    // since the played one has left the hand.
    if (seat == Position::top) faceUpOpponentCard_.reset();
    // The mover's pile of taken cards appears with the first take.
    board_.Seat(seat).SetTakenCardsVisibility(true);
    board_.ReloadPlayerCardsElement(match, seat, faceUpOpponentCard_);
    board_.ReloadTableCardsElement(match);
    // A take without a notch leaves points and notches as they were drawn, so they are redrawn
    // only for this outcome.
    if (took.played.notch.outcome == NotchOutcome::notch) {
        board_.UpdatePointsUI(match);
        board_.ReloadPlayerNotches(match, seat);
    }
}

void MatchView::On(const match_event::SingleGameCounted&, const Match& match) {
    // The table is redrawn along with the points, so it shows what the match holds there after the
    // counting.
    board_.ReloadTableCardsElement(match);
    board_.UpdatePointsUI(match);
}

void MatchView::On(const match_event::TurnPassed& turn, const Match&) {
    board_.SetActivePlayer(turn.seat);
}

void MatchView::On(const match_event::GameContinued&, const Match& match) {
    // The deck is shown exactly when cards remain to be dealt, so continuing during the last hands
    // does not bring back an empty one.
    board_.SetDeckVisibility(!match.GetDeck().empty());
}

}  // namespace vorlin
