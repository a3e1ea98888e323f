#pragma once

#include <string>

#include "match/match.h"

namespace vorlin::cli {

// The two devices of an online game each run the match with themselves at the bottom. These
// lines name the players by their ids and never by seat, so that both devices print the same
// line for the same state and a comparison shows where they part.
struct SeatIds {
    std::string bottom;  // this device's player
    std::string top;     // the other device's
};

// After the move of the current single game at moveIndex (from 1): the single game, the move,
// the table (sorted) and how many cards each player has taken so far.
// "move 2.17 p1:K-S>8-H,5-C table 2-D,9-H taken p1=12 p2=9"
std::string MoveDigest(const Match& match, const SeatIds& ids);

// The decided game: each player's total and notches, and the winner.
// "result p1=104/3 p2=77/1 winner p1"
std::string ResultDigest(const Match& match, const SeatIds& ids);

}  // namespace vorlin::cli
