#pragma once

#include <vector>

#include "model/card.h"

namespace vorlin::bench {

// A six-card hand of the computer and the table it plays against, all from one deck.
struct Deal {
    Cards hand;
    Cards table;
};

// `count` shuffled decks from fixed seeds, each dealt as a hand and a table of `tableSize`.
std::vector<Deal> GetDealtTables(int tableSize, int count);

// The hardest table of `tableSize` cards we know for the recursive group search; see the source.
Deal GetHardDeal(int tableSize);

}  // namespace vorlin::bench
