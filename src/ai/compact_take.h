#pragma once

#include <cstdint>

#include "ai/compact_cards.h"

namespace vorlin {

// The largest take of the played card on the table, in taking order: the same cards in the same
// order as GetPossibleCardsToTakeWithSelected, without allocating.
CardList LargestTake(CardId played, const CardList& table);

// Whether that take holds any card, found without composing it.
bool CanTake(CardId played, const CardList& table);

// What a table offers every card at once, in one pass over it: the sums its cards reach with
// aces counted 1 and counted 11 (bit n: some cards add up to n), the values on it, its aces and
// whether it holds a two. Asking each card of a hand whether it takes then costs little.
struct TableSums {
    std::uint32_t small = 1;
    std::uint32_t big = 1;
    std::uint16_t values = 0;
    int aces = 0;
    bool two = false;
};
TableSums SumsOf(const CardList& table);
bool CanTake(CardId played, const TableSums& sums);

}  // namespace vorlin
