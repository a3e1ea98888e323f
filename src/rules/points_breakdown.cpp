/*
 * Splits one seat's points into their sources without changing the players. It needs the position
 * set by CountSingleGame and must run before ResetCards empties cardsTaken.
 */
#include "rules/points_breakdown.h"

#include "model/card_arrays.h"
#include "rules/game_params.h"
#include "rules/scoring.h"

namespace vorlin {

PointsBreakdown GetPointsBreakdown(const Players& players, Position seat, GameType type) {
    const Player& player = players.At(seat);
    PointsBreakdown breakdown;
    breakdown.cardPoints = GetCardsPoints(player.cardsTaken);
    // After a tie the position is empty and equals neither seat, so nobody gets the bonus.
    breakdown.mostCardsBonus = players.playerWithMoreCardsTakenPosition == seat
                                   ? GameParams::numberOfPointsForMostTakenCards
                                   : 0;
    breakdown.notches = player.notches;
    breakdown.notchValue = GetSingleNotchPoints(type);
    breakdown.notchPoints = player.notches * breakdown.notchValue;
    return breakdown;
}

}  // namespace vorlin
