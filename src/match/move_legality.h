#pragma once

#include <optional>
#include <string>

#include "match/match.h"

namespace vorlin {

// Whether the seat may play the card, taking those table cards (none: put on the table), on the
// match as it stands: the card is in the seat's hand, and a take holds only table cards and is
// one the variant's rule allows (in the reverse game, complete: the card can take nothing more,
// and a card that could take may not be put down). Answers the reason a move is refused; none
// when it may be played. A reverse take is accepted when some marked part of it, with what the
// rule adds from the unmarked cards, gives exactly the take; one of more than 16 cards is
// refused without the search. An empty take is judged as a put-down card.
std::optional<std::string> RefuseMove(const Match& match, Position seat, const Card& card,
                                      const std::optional<Cards>& takenCards);

}  // namespace vorlin
