#pragma once

#include "model/table_card.h"
#include "rules/game_type.h"
#include "rules/players.h"

namespace vorlin {

// The value of one notch in the variant: 1 regular, 10 reverse, 0 for any other value.
int GetSingleNotchPoints(GameType type);

enum class NotchOutcome {
    none,           // the table is not empty, or the mover has lost the right to notches
    notch,          // a notch was scored
    noMoreNotches,  // the mover reached the limit: no notch now nor for the rest of the game
};

struct NotchTestResult {
    NotchOutcome outcome = NotchOutcome::none;
    int pauseMs = 0;  // 0, notchDelay or noMoreNotchesDelay
};

// The mover's score for the notch limit: earlier single games, notches so far and the card
// points taken in the current single game (this take included), without any bonus.
int GetNotchLimitScore(const Player& mover, GameType type);

// Runs after a take has moved its cards to the mover: scores a notch or ends the notch right.
NotchTestResult ApplyNotchTest(Player& mover, bool tableIsEmpty, GameType type);

// The cards left on the table at the end of a deck go to the last taker, in table order.
// Returns whether any card was left. With no last taker they go to fallback.
bool GiveRemainingTableCards(TableCards& tableCards, Player* lastTakenBy, Player& fallback);

// Counts a finished single game: the most-cards bonus, each player's single-game points and the
// running scores afresh.
void CountSingleGame(Players& players, GameType type);

// The bottom player's running score is below the top player's.
bool OpponentHasMorePoints(const Players& players);

// A game ends when the scores differ and one of them reached the winning score.
bool HasWinner(const Players& players);

// Whether the user (bottom) lost a decided game: the higher score wins a regular game, the lower
// a reverse one.
bool UserHasLost(const Players& players, GameType type);

}  // namespace vorlin
