#pragma once

#include <cstdint>

#include "ai/chosen_move.h"
#include "ai/player_view.h"

namespace vorlin {

// How much the strong player looks ahead: as many deals of the unseen cards as the budget of
// played-out moves allows (candidates × moves left in the deck per deal, a move of the reverse
// game counted twice), within the bounds, so that a move early in a deck costs no more
// than one late in it. With finalists, half of the budget goes to a first round over every
// candidate and half to a second one over the best few of them.
struct StrongSearch {
    int mostGuesses = 400;
    int fewestGuesses = 32;
    int movesBudget = 66000;
    // The candidates that go on to the second round; 0: one round.
    int finalists = 4;
};

// The strong player's move, from the view alone. Its candidates are every legal move: each card
// put down (in the reverse game only one that takes nothing) and each take the card can make
// (in the regular game every take the user's marking accepts, and at the computer's seat also
// its largest take; in the reverse game every marking completed by the rule). For each guess of
// the unseen cards (dealt consistently with what the seat has seen) the candidates are played
// out to the end of the deck with both sides playing as the normal computer, and the move with
// the best average result is chosen: the score difference after the count (reversed in the
// reverse game), and a decided game counted as a win or a loss on top. The same view and seed
// always give the same move. The hand must not be empty.
ChosenMove ChooseStrongMove(const PlayerView& view, std::uint64_t seed,
                            const StrongSearch& search = {});

}  // namespace vorlin
