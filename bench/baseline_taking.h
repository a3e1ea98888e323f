#pragma once

#include <optional>
#include <vector>

#include "ai/computer_move.h"
#include "model/card.h"
#include "rules/game_type.h"

// The computer's choice computed with the plain recursive group search, kept here only as the
// baseline the game's search is measured against.
namespace vorlin::baseline {

// Whether the first `length` values hold a subset adding up to sum. Decides the values from the
// last one down, trying each without the value first; `flags` records the decisions (false: out,
// true: in), the first flag for the last value. Branches whose remaining sum went below zero are
// cut: the values are positive, so they can never succeed.
bool IsSubsetSum(const std::vector<int>& values, int length, int sum, std::vector<bool>& flags);

Cards GetCardsForSubsetSum(const Cards& cards, int sum, bool aceIsBig);
Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards);
std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType);

}  // namespace vorlin::baseline
