#pragma once

#include <string>

#include "match/match.h"

namespace vorlin::matchmaker {

// A device's match as both devices of a game can state it: each plays with itself at the bottom,
// so the players are named by id (the names StartGame was given), in the order of their ids,
// never by seat. Two devices that played the same moves give the same text.
// "48 moves; table 2-D,9-H; p1 taken 12 [..] points 7 notches 1; p2 taken ..."
std::string MatchDigest(const Match& match);

}  // namespace vorlin::matchmaker
