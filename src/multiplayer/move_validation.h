#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "match/match.h"
#include "multiplayer/moves_string.h"

namespace vorlin {

// Whether the opponent (the top seat) may make this move on the match as it stands, judged as
// every move is (RefuseMove in match/move_legality.h). Answers the reason a move is refused; none
// when it may be played. The entry of a player who left is no move and is refused.
std::optional<std::string> RefuseOpponentMove(const Match& match, const MoveEntry& move);

// The same for the entry found in the place of the opponent's move at index: its text as
// written, and what it reads as (none when it does not read). Refused first when it does not
// read, then when another player's id wrote it.
std::optional<std::string> RefuseOpponentEntry(const Match& match, std::size_t index,
                                               const std::string& text,
                                               const std::optional<MoveEntry>& entry,
                                               const std::string& opponentId);

}  // namespace vorlin
