#pragma once

#include <array>
#include <cstdint>

#include "ai/compact_cards.h"
#include "ai/playout_chances.h"
#include "ai/playout_move.h"
#include "rules/game_type.h"
#include "rules/random_source.h"

namespace vorlin {

// One seat in the look-ahead, with what its score needs.
struct PlayoutSeat {
    CardList hand;
    int takenCount = 0;     // cards taken in this single game
    int takenPoints = 0;    // their points
    int earlierPoints = 0;  // the counted single games of this game
    int notches = 0;
    bool canScoreNotches = true;
};

// One single game played out on compact cards, from a position to the end of the deck, with
// every unseen card already dealt out (one guess of them).
struct DeckPlayout {
    GameType variant = GameType::regular;
    std::array<PlayoutSeat, 2> seats;  // by seat: top, bottom
    CardList table;
    CardList deck;           // the cards still to deal, front first
    std::uint8_t dealt = 0;  // how many of deck are dealt already
    int mover = 0;           // the seat on move
    int firstPlayer = 0;     // receives cards first in every dealing
    int lastTaker = -1;      // none yet
    int lastMover = 0;

    // Plays the move for the seat on move: the notch test of a take included.
    void Apply(const PlayoutMove& move);
    // Both sides play as the normal computer until the deck is used up. Chances is RandomEngine
    // or PlayoutChances.
    template <typename Chances>
    void PlayToEnd(Chances& chances);
    // The running scores after the count of the single game: the table left to the last taker,
    // the most-cards bonus, the card points and the notches.
    std::array<int, 2> FinalScores() const;

  private:
    void DealIfHandsAreEmpty();
};

}  // namespace vorlin
