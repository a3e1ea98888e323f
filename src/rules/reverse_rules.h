#pragma once

#include <optional>

#include "model/card.h"
#include "model/table_card.h"

namespace vorlin {

// What the played card must still take in the reverse game: its largest take among the table
// cards not yet part of the take, in taking order.
Cards GetCardsLeftToTakeForReverseMove(const Card& selectedCard, const Cards& tableCardsLeft);

// The user's take in the reverse game: the marked cards, then what the rule adds to them.
struct ReverseTake {
    Cards selection;   // the marked table cards, in table order
    Cards completion;  // the largest take among the unmarked cards
    // The selection followed by the completion; empty means the card is put on the table.
    Cards All() const;
};

// Refused (nothing) when the regular rule refuses the marked cards; no marks are accepted.
std::optional<ReverseTake> ComposeReverseTake(const Card& played, const TableCards& tableCards);

}  // namespace vorlin
