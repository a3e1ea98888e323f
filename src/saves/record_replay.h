#pragma once

#include <optional>
#include <string>

#include "match/match.h"
#include "saves/game_record.h"
#include "saves/save_point.h"

namespace vorlin {

// The match a record leads to at its save point, played again through the match's own
// operations as the game's flow drives them: each deck shuffled, dealt, its moves made in turn,
// each judged by the variant's rule, and counted when it is used up. Refused, with the reason,
// when the record could not have been played: a deck that is not the 52 cards of one, a move by
// the seat not on move, with a card not in its hand, an illegal take, a move past the end of a
// deck, a single game left unfinished before the next, a game decided before its last deck or
// saved as going on after its deciding count, a save point the flow never saves at (dealt in
// the middle of a dealing, moved before any move).
struct ReplayedGame {
    std::optional<Match> match;
    std::string error;
};
ReplayedGame ReplayRecord(const GameRecord& record, SavePoint point);

}  // namespace vorlin
