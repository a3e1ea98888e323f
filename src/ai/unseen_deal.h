#pragma once

#include <vector>

#include "ai/compact_cards.h"
#include "ai/player_view.h"
#include "rules/random_source.h"

namespace vorlin {

// One guess of where the unseen cards are.
struct UnseenGuess {
    CardList otherHand;
    CardList deck;  // front first; the announced last card at the back
};

// Deals the unseen cards of a view at random, consistently with what the seat has seen: the
// deck's announced last card stays last, and the other side's hand holds only cards that fit
// its moves in this dealing, read as the normal computer would have made them (it takes
// whenever it can in the regular game, it discards the card it likes least, ...). When no hand
// fits those moves (another kind of player), the cards that fit come first and the rest fill up.
class UnseenDealer {
  public:
    explicit UnseenDealer(const PlayerView& view);

    UnseenGuess Deal(RandomEngine& random) const;

    // The cards the other side may hold, by its moves of this dealing.
    const CardList& Fitting() const { return fitting_; }

  private:
    int otherHandSize_ = 0;
    bool lastCardKept_ = false;
    CardId lastCard_ = 0;
    CardList fitting_;  // may be in the other hand
    CardList others_;   // unseen, but its moves say it does not hold them
};

}  // namespace vorlin
