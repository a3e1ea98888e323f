/*
 * Chooses a move on a copy of the match whose bottom hand is back in dealt order, then translates
 * the index to the match's own hand. The result can then be turned into touches by position on
 * that same match.
 */
#include "ai/user_seat_move.h"

#include <vector>

#include "ai/dealt_order.h"
#include "ai/markable_takes.h"
#include "ai/opponent_move.h"
#include "rules/taking_rules.h"

namespace vorlin {

ChosenMove ChooseUserSeatMove(const SeatLevel& level, const Match& match, RandomEngine& random,
                              const StrongSearch& search) {
    const std::vector<std::size_t> order = DealtOrder(match, Position::bottom);
    // The same position with the hand as dealt: the view of it needs no record.
    MatchParts parts = match.Parts();
    const Cards& shown = match.At(Position::bottom).cards;
    for (std::size_t i = 0; i < order.size(); ++i) parts.players.bottom.cards[i] = shown[order[i]];
    const Match asDealt = *Match::FromParts(std::move(parts));
    const Cards& hand = asDealt.At(Position::bottom).cards;
    const Cards table = match.GetMappedTableCards();
    const bool marksTake = !match.Rules().completesTakes;
    // The normal level gets the marking rule's take finder up front; other levels choose without
    // it, so their take is checked below.
    ChosenMove move = level == SeatLevel(OpponentStrength::normal)
                          ? ChooseNormalMove(hand, table, match.GetVariant(), random,
                                             marksTake ? &LargestMarkableTake : nullptr)
                          : ChooseOpponentMove(level, asDealt, Position::bottom, random, search);
    // A refused take is replaced for the same card; the choice of card stands.
    if (marksTake && move.take &&
        !IsSelectedCardAllowedForRegularTaking(hand[move.handIndex], *move.take)) {
        move.take = LargestMarkableTake(hand[move.handIndex], table);
    }
    // Comes last, since the lookups above use dealt indices: with order {2, 0, 1}, dealt index 0
    // becomes 2.
    move.handIndex = order[move.handIndex];
    return move;
}

TouchedMove ToTouches(const ChosenMove& move, const Match& match) {
    TouchedMove touches;
    touches.handPosition = move.handIndex;
    if (move.IsDiscard()) return touches;
    const Cards& marked = match.Rules().completesTakes ? move.selection : *move.take;
    const Cards table = match.GetMappedTableCards();
    // Positions follow the order of the marked cards, not of the table.
    for (const Card& card : marked) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].EqualTo(card)) touches.tablePositions.push_back(i);
        }
    }
    return touches;
}

}  // namespace vorlin
