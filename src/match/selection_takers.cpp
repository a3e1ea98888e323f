/*
 * Asks Match::JudgeUserCard about each card in the bottom seat's hand and keeps the answers by
 * hand index.
 */
#include "match/selection_takers.h"

#include <algorithm>

namespace vorlin {

std::vector<bool> HandCardsTakingTheSelection(const Match& match) {
    const Cards& hand = match.GetPlayers().bottom.cards;
    std::vector<bool> takers(hand.size(), false);
    const TableCards& table = match.GetTableCards();
    const bool anyMarked = std::any_of(table.begin(), table.end(),
                                       [](const TableCard& card) { return card.isSelected; });
    // The early return still gives one false per hand card, so callers can index the result by
    // hand position.
    if (!anyMarked || match.GetPlayerOnMoveTurn() != Position::bottom) return takers;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const UserPlay play = match.JudgeUserCard(hand[i]);
        takers[i] = play.kind == UserPlay::Kind::take && play.completion.empty();
    }
    return takers;
}

}  // namespace vorlin
