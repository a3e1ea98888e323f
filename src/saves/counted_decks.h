#pragma once

#include <vector>

#include "match/match.h"
#include "rules/deck_figures.h"

namespace vorlin {

// The figures of every deck the match has counted, for the seat, read from the game's record:
// each deck played again up to its count, so its notches are its own and its bonus is told
// apart from its card points. A match without a whole record (a first-version save, a match set
// up by hand) gives what its scores alone can (DeckFiguresFromScores).
std::vector<DeckFigures> CountedDeckFigures(const Match& match, Position seat);

}  // namespace vorlin
