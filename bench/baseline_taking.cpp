/*
 * Chooses a taking move by plugging an exhaustive group search into vorlin's own functions. The
 * move choice is handed the lookup defined here, which in turn hands on GetCardsForSubsetSum. That
 * one turns cards into values, runs IsSubsetSum and maps its flags back to cards.
 */
#include "baseline_taking.h"

#include <cstddef>

#include "ai/computer_move.h"
#include "rules/taking_rules.h"

namespace vorlin::baseline {

bool IsSubsetSum(const std::vector<int>& values, int length, int sum, std::vector<bool>& flags) {
    while (true) {
        // Tested before the length, so a sum reached with the very last value still counts.
        if (sum == 0) return true;
        if (length == 0 || sum < 0) return false;
        const std::size_t decided = flags.size();
        flags.push_back(false);
        if (IsSubsetSum(values, length - 1, sum, flags)) return true;
        // A failed branch leaves its decisions behind; they must go before this value is marked as
        // in.
        flags.resize(decided);
        flags.push_back(true);
        sum -= values[static_cast<std::size_t>(length - 1)];
        --length;
    }
}

Cards GetCardsForSubsetSum(const Cards& cards, int sum, bool aceIsBig) {
    Cards candidates;
    std::vector<int> values;
    for (const Card& card : cards) {
        // A card equal to the sum is dropped too, so a group has at least two cards.
        if (card.GetTableValue(aceIsBig) >= sum) continue;
        candidates.push_back(card);
        values.push_back(card.GetTableValue(aceIsBig));
    }
    std::vector<bool> flags;
    if (!IsSubsetSum(values, static_cast<int>(values.size()), sum, flags)) return {};
    Cards group;
    // Flags run from the last candidate backwards and stop once the sum is met: values 2, 3, 4
    // with sum 7 give true, true, so 4 and 3 are taken and 2 stays undecided.
    for (std::size_t k = 0; k < flags.size(); ++k) {
        if (flags[k]) group.push_back(candidates[candidates.size() - 1 - k]);
    }
    return group;
}

Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards) {
    return vorlin::GetPossibleCardsToTakeWithSelected(selectedCard, tableCards,
                                                      baseline::GetCardsForSubsetSum);
}

std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType) {
    return vorlin::GetBestComputerMoveForTaking(computerCards, tableCards, gameType,
                                                baseline::GetPossibleCardsToTakeWithSelected);
}

}  // namespace vorlin::baseline
