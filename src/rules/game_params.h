#pragma once

#include <optional>

namespace vorlin {

// The rule parameters every part of the game cites by name.
struct GameParams {
    static constexpr int numberOfCardsPerPlayer = 6;
    static constexpr int numberOfInitialTableCards = 4;
    static constexpr int numberOfPointsForTheWin = 101;
    static constexpr int numberOfPointsForMostTakenCards = 3;
    static constexpr int pointsLimitForNotchesCounting = 90;
    static constexpr int pointsForRegularNotch = 1;
    static constexpr int pointsForReverseNotch = 10;
    // The time a player has for a move in an online game; the game against the computer has no
    // time limit.
    static constexpr std::optional<int> timeForThinkingInSeconds = 30;
    // When the remaining time of an online move is shown.
    static constexpr int timeLeftShownFromSeconds = 10;
};

}  // namespace vorlin
