#pragma once

#include <string>

#include "match/match.h"
#include "saves/save_point.h"

namespace vorlin {

// A save of the first version holds the match itself, not its record: what it holds cannot be
// replayed, only held to what the rules keep true at the save point. Answers the first thing
// no game could have left (empty when none is found): cards other than the 52 of one deck, a
// dealing beyond the fourth, moves, hands and a deck of sizes the dealing and the moves do not
// give, moves out of turn or a card played twice, taken piles that are not what the moves took
// or a last taker who did not take last, nobody on move or a player on move without cards, a
// single game's points that a deck does not give, notches past the notch limit, a score that is
// not its single games and notches, names longer than a name, more single games than a game
// plays, a counted deck with cards left or a decided game saved as going on.
std::string ImpossibleFirstVersionMatch(const Match& match, SavePoint point);

}  // namespace vorlin
