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

// The fast pace divides by 2.5: on multiples of 5 the shortened delays add up as the normal ones.
static_assert(Delays::shuffleDelay % 5 == 0 && Delays::shuffleDuration % 5 == 0 &&
              Delays::dealingPlayerCards % 5 == 0 && Delays::throwingCard % 5 == 0 &&
              Delays::computerPickingCard % 5 == 0 && Delays::showingComputerMoveCards % 5 == 0 &&
              Delays::notchDelay % 5 == 0 && Delays::noMoreNotchesDelay % 5 == 0 &&
              Delays::lastMoveDescription % 5 == 0 && Delays::allHandCardsUsed % 5 == 0 &&
              Delays::animatingDealing % 5 == 0 && Delays::tableCardDealing % 5 == 0 &&
              Delays::sortingCards % 5 == 0);

}  // namespace vorlin
