#pragma once

#include <string>

#include "match/match.h"
#include "saves/save_point.h"

namespace vorlin {

// The current single game of a save of the first version, played again: its deck as it must
// have been shuffled is rebuilt from where its cards are (the table's first cards, each
// dealing's packets from the cards each seat played and holds, the deck left), and its moves
// are replayed on it as every record is (saves/record_replay.h). Answers why it could not have
// been played (empty when it could): a move the rules refuse, or hands, a table, taken piles, a
// last taker or a count that its moves do not lead to. The earlier single games are gone from
// such a save, and the notches depend on their points: those are held only to the bounds
// (saves/first_version_bounds.h), which the match must already keep.
std::string UnplayableFirstVersionDeck(const Match& match, SavePoint point);

}  // namespace vorlin
