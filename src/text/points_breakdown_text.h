#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rules/deck_figures.h"
#include "settings/language.h"

namespace vorlin {

// The end popup's lines under a player's rows of decks. How one deck's points came about, with
// its ordinal: "3. Card points: 9, Most cards: +3".
std::string GetDeckSplitText(const DeckFigures& deck, std::size_t ordinal, Language language);

// How the running total was reached over all the rows: "80 = 71 from the decks + 9 from
// notches"; without notches "71 = 71 from the decks". The rows show each deck's notches.
std::string GetTotalReachedText(const std::vector<DeckFigures>& decks, Language language);

}  // namespace vorlin
