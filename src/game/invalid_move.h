#pragma once

#include <string>

#include "model/card.h"
#include "settings/language.h"

namespace vorlin {

// The alert text of a refused take, in the language given: "It's not allowed to
// take 3, 4 and 5 with 9." followed by a blank line and the reminder of the card values.
std::string GetErrorMessageForInvalidMove(Language language, const Card& selectedCard,
                                          const Cards& selectedTableCards);
// The event-log text of a refused take: the selected marks in table order, then the played
// card's mark ("5 4 3 => Q").
std::string GetInvalidMoveRecordText(const Card& selectedCard, const Cards& selectedTableCards);

}  // namespace vorlin
