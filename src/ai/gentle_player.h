#pragma once

#include "ai/chosen_move.h"
#include "model/card.h"
#include "rules/game_type.h"
#include "rules/random_source.h"

namespace vorlin {

// A beginner's move, with mistakes a beginner forgives. In the regular game it now and then does
// not see a take at all or takes with the first card it notices rather than the best one, never
// thinks of notches, and likes to put its highest card down. In the reverse game it sometimes
// plays a card that must take although another could have gone down, likes to keep its high
// cards and put the lowest down, and now and then takes the most cards rather than the fewest
// points. Every move is legal. The hand must not be empty.
ChosenMove ChooseGentleMove(const Cards& hand, const Cards& table, GameType variant,
                            RandomEngine& random);

}  // namespace vorlin
