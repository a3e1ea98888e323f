/*
 * Rebuilds a game's score rows from the player's totals, one per counted deck.
 */
#include "rules/deck_figures.h"

#include "rules/scoring.h"

namespace vorlin {

std::vector<DeckFigures> DeckFiguresFromScores(const Player& player, GameType type) {
    std::vector<DeckFigures> rows;
    int running = 0;
    for (int points : player.singleGamePoints) {
        running += points;
        rows.push_back({points, points, 0, 0, 0, running});
    }
    if (rows.empty()) return rows;
    DeckFigures& last = rows.back();
    last.notches = player.notches;
    last.notchPoints = player.notches * GetSingleNotchPoints(type);
    // Decks of 12 and 9 points with 3 notch points give totals of 12, then 21 + 3 = 24.
    last.runningTotal += last.notchPoints;
    return rows;
}

}  // namespace vorlin
