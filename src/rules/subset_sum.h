#pragma once

#include "model/card.h"

namespace vorlin {

// One group of cards whose table values (aces counted by aceIsBig) add up to sum, or empty.
// Only cards whose value is below sum are candidates. Among the candidate subsets with the exact
// sum it picks the one that leaves out the last candidate if it can, then the one before, and so
// on; the group is listed from the last candidate towards the first.
Cards GetCardsForSubsetSum(const Cards& cards, int sum, bool aceIsBig);

}  // namespace vorlin
