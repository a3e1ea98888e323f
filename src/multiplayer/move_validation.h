#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "match/match.h"
#include "multiplayer/moves_string.h"

namespace vorlin {

// Whether the opponent (the top seat) may make this move on the match as it stands: the card is
// in its hand, and a take holds only table cards and is one the variant's rule allows (in the
// reverse game, complete: the card can take nothing more, and a card that could take may not be
// put down). Answers the reason a move is refused; none when it may be played. A reverse take is
// accepted when some marked part of it, with what the rule adds from the unmarked cards, gives
// exactly the take; one of more than 16 cards is refused without the search. The entry of a
// player who left is no move and is refused.
std::optional<std::string> RefuseOpponentMove(const Match& match, const MoveEntry& move);

// The same for the entry found in the place of the opponent's move at index: its text as
// written, and what it reads as (none when it does not read). Refused first when it does not
// read, then when another player's id wrote it.
std::optional<std::string> RefuseOpponentEntry(const Match& match, std::size_t index,
                                               const std::string& text,
                                               const std::optional<MoveEntry>& entry,
                                               const std::string& opponentId);

}  // namespace vorlin
