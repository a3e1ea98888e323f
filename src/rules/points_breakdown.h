#pragma once

#include "model/position.h"
#include "rules/game_type.h"
#include "rules/players.h"

namespace vorlin {

// How one player's points came about, read right after a single game was counted: the deck's
// points are its card points and the most-cards bonus, and the running score is every deck's
// points plus the notches of the whole game at the variant's value.
struct PointsBreakdown {
    int cardPoints = 0;      // of the cards the player took in this deck
    int mostCardsBonus = 0;  // numberOfPointsForMostTakenCards for the player who took more
    int notches = 0;         // in the whole game
    int notchValue = 0;      // of one notch in the variant
    int notchPoints = 0;     // notches x notchValue

    int DeckPoints() const { return cardPoints + mostCardsBonus; }

    friend bool operator==(const PointsBreakdown&, const PointsBreakdown&) = default;
};

PointsBreakdown GetPointsBreakdown(const Players& players, Position seat, GameType type);

}  // namespace vorlin
