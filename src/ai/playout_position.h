#pragma once

#include "ai/deck_playout.h"
#include "ai/player_view.h"

namespace vorlin {

// The deck to play out from what one seat sees: its own hand, the table, both seats' taken
// cards, scores and notches; the other hand and the deck are dealt by whoever plays it out.
DeckPlayout PlayoutPositionFrom(const PlayerView& view);

// What a played-out deck is worth to the seat, higher being better in both variants: the score
// difference by the variant's sign, and a decided game worth far more than any difference.
int PlayoutResult(const DeckPlayout& playout, int seat);

}  // namespace vorlin
