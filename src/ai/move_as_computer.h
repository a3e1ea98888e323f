#pragma once

#include <cstddef>
#include <vector>

#include "model/card.h"
#include "rules/game_type.h"
#include "rules/random_source.h"

namespace vorlin {

// A move chosen as the computer chooses its own, told as the touches that play it from the
// user's seat: the table positions to select, then the hand position to play. In the reverse
// game the rule completes a take by itself, so nothing is selected there.
struct TouchedMove {
    std::vector<std::size_t> tablePositions;
    std::size_t handPosition = 0;
};

// For tests that play the user's seat as the computer would, on the hand as shown (the bots of
// self-play and testers' runs use ChooseUserSeatMove); the hand must not be empty.
TouchedMove ChooseMoveAsTheComputer(const Cards& hand, const Cards& table, GameType variant,
                                    RandomEngine& random);

}  // namespace vorlin
