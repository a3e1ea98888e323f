#pragma once

#include "ai/chosen_move.h"
#include "ai/move_as_computer.h"
#include "ai/seat_level.h"
#include "ai/strong_player.h"
#include "match/match.h"
#include "rules/random_source.h"

namespace vorlin {

// The move of a bot in the user's seat, made as the user would have to make it: the level
// decides on the hand in the order dealt, whatever order the screen shows, so that a level
// plays alike in both seats; and it makes only takes the user's marking rule accepts (in the
// reverse game, a marking that the rule completes into its take). The hand index is the
// match's. The hand must not be empty.
ChosenMove ChooseUserSeatMove(const SeatLevel& level, const Match& match, RandomEngine& random,
                              const StrongSearch& search = {});

// The touches that make the move from the user's seat: the table cards to mark (the take, or in
// the reverse game its selection), then the card of the hand.
TouchedMove ToTouches(const ChosenMove& move, const Match& match);

}  // namespace vorlin
