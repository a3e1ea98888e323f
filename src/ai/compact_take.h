#pragma once

#include "ai/compact_cards.h"

namespace vorlin {

// The largest take of the played card on the table, in taking order: the same cards in the same
// order as GetPossibleCardsToTakeWithSelected, without allocating.
CardList LargestTake(CardId played, const CardList& table);

// Whether that take holds any card, found without composing it.
bool CanTake(CardId played, const CardList& table);

}  // namespace vorlin
