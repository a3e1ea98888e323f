#pragma once

#include <array>
#include <functional>
#include <optional>

#include "ai/chosen_move.h"
#include "ai/seat_level.h"
#include "ai/strong_player.h"
#include "match/match.h"
#include "rules/random_source.h"

namespace vorlin {

// The computer's level in each seat.
struct Seating {
    SeatLevel top;
    SeatLevel bottom;
    StrongSearch search;  // for a strong seat
};

struct WholeGameResult {
    Position winner = Position::bottom;
    int singleGames = 0;
    Match match;  // as the game ended
};

// Called on every turn, before the seat on move chooses.
using TurnObserver = std::function<void(const Match&)>;

// One whole game on the match's rules alone, without a screen or pauses: deck after deck until a
// winner, each seat choosing at its strength, the bottom one as a bot in the user's seat
// (ChooseUserSeatMove), every move judged by IsLegalMove. The seat
// given plays first in the first single game, and the first player alternates after it. All
// chances (decks, choices) come from random.
WholeGameResult PlayWholeGame(GameType variant, const Seating& seating, Position firstPlayer,
                              RandomEngine& random, const TurnObserver& onTurn = {});

// Whether the move is one the player on move may make: a card of its hand, and a take the
// variant's rule accepts as the user's (the reverse rule completing the marked selection); at
// the top, the computer's seat, also the card's largest take, which it makes without marking.
bool IsLegalMove(const Match& match, const ChosenMove& move);

}  // namespace vorlin
