#pragma once

#include "model/card.h"
#include "model/table_card.h"

namespace vorlin {

// The table's cards in table order, without their selection flags.
Cards GetMappedTableCards(const TableCards& tableCards);
// The selected table cards, in table order.
Cards GetSelectedTableCards(const TableCards& tableCards);
// cards followed by card.
Cards AddCardToArray(const Cards& cards, const Card& card);
// cards without the element at index; an index outside the array removes nothing.
Cards RemoveCardWithIndex(const Cards& cards, int index);
// Sum of the points of the cards.
int GetCardsPoints(const Cards& cards);
// Equal as multisets: the same cards, in any order.
bool SameCards(const Cards& a, const Cards& b);

}  // namespace vorlin
