#pragma once

#include <array>

namespace vorlin {

// Every timing of a match, in milliseconds: its waits, its card flights and its patience with an
// online opponent all take their values from here.
struct Delays {
    // The match's pace: the fast animation speed shortens these (Paced, rules/animation_speed.h).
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
    // A packet's three cards leave the deck this far apart.
    static constexpr int playerCardDealingStagger = 100;
    // The shuffle: each of the deck's four cards jumps up and down again, one after the other,
    // in two passes.
    static constexpr int shuffleJump = 300;
    static constexpr int shuffleCardStagger = 100;
    static constexpr int shufflePass = 600;

    // The new player's help is read, not watched: the same at either pace. How long the turn's
    // message stands before the help shows (and between two showings), and how long the help
    // stands.
    static constexpr int takeHintMessage = 3000;
    static constexpr int takeHintShowing = 4000;

    // The online game keeps the normal pace. How long the other device may take before it
    // counts as gone: the dealer shuffles before it publishes; a move has the player's time
    // (GameParams::timeForThinkingInSeconds) and this slack for the network.
    static constexpr int onlineDeckWait = 60'000;
    static constexpr int onlineMoveSlack = 30'000;
    // How far apart the tries of a move that could not be appended are.
    static constexpr int onlineMoveRetry = 1000;
};

// The delays the pace shortens. The fast pace divides by 2.5: on multiples of 5 the shortened
// delays add up as the normal ones.
inline constexpr std::array kPacedDelays = {
    Delays::shuffleDelay,        Delays::shuffleDuration,
    Delays::dealingPlayerCards,  Delays::throwingCard,
    Delays::computerPickingCard, Delays::showingComputerMoveCards,
    Delays::notchDelay,          Delays::noMoreNotchesDelay,
    Delays::lastMoveDescription, Delays::allHandCardsUsed,
    Delays::animatingDealing,    Delays::tableCardDealing,
    Delays::sortingCards,        Delays::playerCardDealingStagger,
    Delays::shuffleJump,         Delays::shuffleCardStagger,
    Delays::shufflePass};
static_assert([] {
    for (const int ms : kPacedDelays) {
        if (ms % 5 != 0) return false;
    }
    return true;
}());

}  // namespace vorlin
