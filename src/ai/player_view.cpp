/*
 * Copies from the match what one seat may know. Each player is reduced to a public record, and the
 * unseen cards are worked out by elimination, without looking into the other hand or the deck.
 */
#include "ai/player_view.h"

#include <bitset>
#include <numeric>

#include "ai/compact_cards.h"

namespace vorlin {

namespace {

SeatRecord RecordOf(const Player& player) {
    SeatRecord record;
    record.allGamesPoints = player.allGamesPoints;
    record.earlierSingleGamesPoints =
        std::accumulate(player.singleGamePoints.begin(), player.singleGamePoints.end(), 0);
    record.notches = player.notches;
    record.canScoreNotches = player.canScoreNotches;
    record.cardsTaken = player.cardsTaken;
    // Only the count leaves the hand here, so the other seat's record does not tell which cards it
    // holds.
    record.handSize = static_cast<int>(player.cards.size());
    return record;
}

// The cards nobody at this seat has seen: not in its hand, not on the table, not taken.
Cards UnseenCards(const Match& match, Position seat) {
    std::bitset<kDeckSize> seen;
    for (const Card& card : match.At(seat).cards) seen.set(ToCardId(card));
    for (const TableCard& card : match.GetTableCards()) seen.set(ToCardId(card.card));
    for (const Player* player : match.GetPlayers().allPlayers()) {
        for (const Card& card : player->cardsTaken) seen.set(ToCardId(card));
    }
    Cards unseen;
    // Walking the ids upwards gives an order that does not depend on the deal. The deck's last
    // card is not marked as seen, so it is listed here although the view also names it.
    for (int id = 0; id < kDeckSize; ++id) {
        if (!seen.test(static_cast<std::size_t>(id)))
            unseen.push_back(ToCard(static_cast<CardId>(id)));
    }
    return unseen;
}

}  // namespace

const SeatRecord& PlayerView::Other() const {
    return seats[static_cast<std::size_t>(OtherSeat())];
}

Position PlayerView::OtherSeat() const {
    return seat == Position::top ? Position::bottom : Position::top;
}

PlayerView MakePlayerView(const Match& match, Position seat) {
    PlayerView view;
    view.variant = match.GetVariant();
    view.seat = seat;
    view.hand = match.At(seat).cards;
    view.table = match.GetMappedTableCards();
    view.moves = match.GetMoves();
    // Own and Other index this array by the number of the Position, so top must stay first.
    view.seats = {RecordOf(match.GetPlayers().top), RecordOf(match.GetPlayers().bottom)};
    view.deckSize = static_cast<int>(match.GetDeck().size());
    if (!match.GetDeck().empty()) view.lastCardInDeck = match.GetDeck().back();
    view.lastTakenBy = match.GetLastTakenBy();
    view.playerOnGameTurn = match.GetPlayerOnGameTurn();
    view.unseen = UnseenCards(match, seat);
    return view;
}

}  // namespace vorlin
