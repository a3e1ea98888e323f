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
    // A move time limit; the game against the computer has none, only the online mode uses it.
    static constexpr std::optional<int> timeForThinkingInSeconds = std::nullopt;
};

}  // namespace vorlin
