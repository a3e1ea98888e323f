#pragma once

#include <cstddef>
#include <vector>

#include "match/match.h"
#include "model/position.h"

namespace vorlin {

// The positions of the seat's hand in the order its cards were dealt. The game may sort the
// user's hand for the eye; a bot reading it sorted would choose differently from the computer,
// which holds its cards as dealt (the first card worth nothing is another one). Cards the
// single game's deck does not hold keep their order after the others.
std::vector<std::size_t> DealtOrder(const Match& match, Position seat);

}  // namespace vorlin
