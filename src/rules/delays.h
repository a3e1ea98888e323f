#pragma once

namespace vorlin {

// The pacing of a match, in milliseconds. Every timed step waits with these values.
struct Delays {
    static constexpr int shuffleDelay = 350;
    static constexpr int shuffleDuration = 2000;
    static constexpr int dealingPlayerCards = 800;
    static constexpr int throwingCard = 200;
    static constexpr int computerPickingCard = 600;
    static constexpr int showingComputerMoveCards = 600;
    static constexpr int notchDelay = 500;
    static constexpr int noMoreNotchesDelay = 1500;
    static constexpr int lastMoveDescription = 3000;
    static constexpr int allHandCardsUsed = 500;
    static constexpr int animatingDealing = 1000;
    static constexpr int tableCardDealing = 300;
    static constexpr int sortingCards = 500;
};

}  // namespace vorlin
