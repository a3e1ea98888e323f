#pragma once

#include <optional>
#include <utility>

#include "model/card.h"
#include "rules/game_type.h"

namespace vorlin {

// A candidate move of the computer: the card it plays and the table cards it takes with it.
struct ComputerMoveOption {
    Cards cards;  // in taking order; may be empty in the regular game (nothing can be taken)
    int points = 0;
    Card computerCard;
    int computerCardIndex = 0;

    ComputerMoveOption(Cards cards, int points, Card computerCard, int computerCardIndex)
        : cards(std::move(cards)),
          points(points),
          computerCard(computerCard),
          computerCardIndex(computerCardIndex) {}
};

// Rates every card of the hand by its largest take: the most points (regular) or the fewest
// (reverse), then the most or fewest cards; the earlier card wins a full tie. Absent for an empty
// hand, and in the reverse game as soon as a card of the hand takes nothing.
// The largest take of a card on a table: GetPossibleCardsToTakeWithSelected in the game.
using TakeFinder = Cards (*)(const Card& card, const Cards& tableCards);
// The same choice with another way of finding takes (a benchmark compares them this way).
std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType, TakeFinder find);

std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType);

}  // namespace vorlin
