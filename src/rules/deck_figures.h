#pragma once

#include <vector>

#include "rules/game_type.h"
#include "rules/player.h"

namespace vorlin {

// How one counted deck moved a player's score: the deck's points (its card points and the
// most-cards bonus), the notches scored while it was played, and the score after it. The rows of
// a game add up: each running total is the one before plus the deck's points and notch points.
struct DeckFigures {
    int deckPoints = 0;  // cardPoints + mostCardsBonus, as the score keeps it
    int cardPoints = 0;
    int mostCardsBonus = 0;
    int notches = 0;
    int notchPoints = 0;  // notches x the variant's notch value
    int runningTotal = 0;

    friend bool operator==(const DeckFigures&, const DeckFigures&) = default;
};

// The rows a player's scores alone can give, when the game's record is not at hand: each deck's
// points as counted (its card points and bonus not told apart), and the game's notches with the
// last deck, so that the rows still add up to the player's score.
std::vector<DeckFigures> DeckFiguresFromScores(const Player& player, GameType type);

}  // namespace vorlin
