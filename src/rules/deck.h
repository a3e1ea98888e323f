#pragma once

#include "model/card.h"
#include "rules/random_source.h"

namespace vorlin {

// The 52 cards, each value in declaration order and within it each suit, then shuffled.
Cards GetNewDeck(RandomEngine& random);
Cards GetNewDeck();

// Every card gets a fresh random 128-bit key and the cards are put in ascending key order.
Cards ShuffleCards(const Cards& cards, RandomEngine& random);

// Each of the 52 cards once, in any order.
bool IsOneWholeDeck(const Cards& cards);
// No card twice, and each one of the 52: some of one deck, in any order.
bool IsPartOfOneDeck(const Cards& cards);

// The first count cards of the deck, which loses them; fewer when the deck runs short.
Cards GetCardsFromDeck(Cards& deck, int count);

}  // namespace vorlin
