#pragma once

#include <cstdint>

#include "ai/chosen_move.h"
#include "ai/player_view.h"

namespace vorlin {

// How much the strong player looks ahead: as many deals of the unseen cards as the budget of
// played-out moves allows (candidates × moves left in the deck per deal), within the bounds, so
// that a move early in a deck costs no more than one late in it.
struct StrongSearch {
    int mostGuesses = 120;
    int fewestGuesses = 32;
    int movesBudget = 14000;
    // The candidates that go on to a second round of guesses, the best of the first; 0: one round.
    int finalists = 0;
};

// The strong player's move, from the view alone: for each guess of the unseen cards (dealt
// consistently with what the seat has seen) every candidate move is played out to the end of the
// deck with both sides playing as the normal computer, and the move with the best average result
// is chosen: the score difference after the count (reversed in the reverse game), and a decided
// game counted as a win or a loss on top. The same view and seed always give the same move. The
// hand must not be empty.
ChosenMove ChooseStrongMove(const PlayerView& view, std::uint64_t seed,
                            const StrongSearch& search = {});

}  // namespace vorlin
