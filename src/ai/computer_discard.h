#pragma once

#include "model/card.h"
#include "rules/game_type.h"
#include "rules/random_source.h"

namespace vorlin {

// Regular game: the first card worth no points, else a random card. The random position is
// drawn on every call, used or not. An empty hand gives 0.
int GetComputerCardIndexForRegularDiscard(const Cards& hand, RandomEngine& random);
int GetComputerCardIndexForRegularDiscard(const Cards& hand);

// Reverse game: among the cards that take nothing, the ten of diamonds, else an ace, else the
// highest card; the earlier card on a tie. 0 when every card would take.
int GetComputerCardIndexForReverseDiscard(const Cards& hand, const Cards& tableCards);

// The variant's choice; 0 for a variant without a rule of its own.
int GetComputerCardIndexForDiscard(GameType gameType, const Cards& hand, const Cards& tableCards,
                                   RandomEngine& random);

}  // namespace vorlin
