#pragma once

#include "ai/chosen_move.h"
#include "ai/computer_move.h"
#include "ai/seat_level.h"
#include "ai/strong_player.h"
#include "match/match.h"
#include "model/position.h"
#include "rules/opponent_strength.h"
#include "rules/random_source.h"

namespace vorlin {

// The move of the seat at the given level: normal chooses as the game's computer does, gentle
// from its own hand and the table, strong (and the first strong level, with its own search)
// from the seat's view of the match alone, with a seed for its guesses drawn from random. The
// seat's hand must not be empty.
ChosenMove ChooseOpponentMove(const SeatLevel& level, const Match& match, Position seat,
                              RandomEngine& random, const StrongSearch& search = {});

// The normal computer's move: its best take, else its discard. find gives each card's take
// (nullptr: its largest take).
ChosenMove ChooseNormalMove(const Cards& hand, const Cards& table, GameType variant,
                            RandomEngine& random, TakeFinder find = nullptr);

}  // namespace vorlin
