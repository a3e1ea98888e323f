#pragma once

#include <vector>

#include "match/match.h"

namespace vorlin {

// For each card of the user's hand, in hand order, whether it would take exactly the table cards
// the user has marked: a take the variant's rule accepts with nothing added to it. All false when
// nothing is marked or the user is not on move (the computer's shown take marks cards too).
std::vector<bool> HandCardsTakingTheSelection(const Match& match);

}  // namespace vorlin
