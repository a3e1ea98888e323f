#include "baseline_taking.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/card_arrays.h"
#include "rules/taking_rules.h"

namespace vorlin::baseline {

namespace {

bool IsAce(const Card& card) {
    return card.value == CardValue::ace;
}

int CountAces(const Cards& cards) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), IsAce));
}

void MoveSumGroups(Cards& remaining, Cards& taken, int target, bool aceIsBig) {
    for (Cards group = baseline::GetCardsForSubsetSum(remaining, target, aceIsBig); !group.empty();
         group = baseline::GetCardsForSubsetSum(remaining, target, aceIsBig)) {
        for (const Card& card : group) MoveCardToOtherArray(remaining, taken, card);
    }
}

void MoveFirstTwo(Cards& remaining, Cards& taken) {
    const auto found = std::find_if(remaining.begin(), remaining.end(),
                                    [](const Card& card) { return card.value == CardValue::two; });
    if (found == remaining.end()) return;
    const Card two = *found;
    MoveCardToOtherArray(remaining, taken, two);
}

bool HoldsTwo(const Cards& cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [](const Card& card) { return card.value == CardValue::two; });
}

void MoveMixedAceGroups(Cards& remaining, Cards& taken, CardValue played) {
    while (CountAces(remaining) >= 2) {
        const int aces = CountAces(remaining);
        switch (played) {
            case CardValue::jack:
                MoveAcesToOtherArray(remaining, taken, 2);
                break;
            case CardValue::queen:
                if (aces >= 3) MoveAcesToOtherArray(remaining, taken, 3);
                return;
            case CardValue::king:
                if (aces == 4) {
                    MoveAcesToOtherArray(remaining, taken, 4);
                    return;
                }
                if (!HoldsTwo(remaining)) return;
                MoveAcesToOtherArray(remaining, taken, 2);
                MoveFirstTwo(remaining, taken);
                break;
            default:
                return;
        }
    }
}

}  // namespace

bool IsSubsetSum(const std::vector<int>& values, int length, int sum, std::vector<bool>& flags) {
    while (true) {
        if (sum == 0) return true;
        if (length == 0 || sum < 0) return false;
        const std::size_t decided = flags.size();
        flags.push_back(false);
        if (IsSubsetSum(values, length - 1, sum, flags)) return true;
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
        if (card.GetTableValue(aceIsBig) >= sum) continue;
        candidates.push_back(card);
        values.push_back(card.GetTableValue(aceIsBig));
    }
    std::vector<bool> flags;
    if (!IsSubsetSum(values, static_cast<int>(values.size()), sum, flags)) return {};
    Cards group;
    for (std::size_t k = 0; k < flags.size(); ++k) {
        if (flags[k]) group.push_back(candidates[candidates.size() - 1 - k]);
    }
    return group;
}

Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards) {
    const int target = selectedCard.GetTableValue(true);
    Cards remaining = ExcludeCardsBiggerThanSelected(tableCards, target);
    Cards taken;
    if (!IsAce(selectedCard)) {
        for (const Card& card : Card::FilterCardsByValue(remaining, selectedCard.value)) {
            MoveCardToOtherArray(remaining, taken, card);
        }
    }
    MoveSumGroups(remaining, taken, target, false);
    MoveSumGroups(remaining, taken, target, true);
    if (IsAce(selectedCard)) {
        MoveAcesToOtherArray(remaining, taken, CountAces(remaining));
    } else {
        MoveMixedAceGroups(remaining, taken, selectedCard.value);
    }
    return taken;
}

std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType) {
    std::optional<ComputerMoveOption> best;
    for (std::size_t i = 0; i < computerCards.size(); ++i) {
        const Card& card = computerCards[i];
        Cards take = baseline::GetPossibleCardsToTakeWithSelected(card, tableCards);
        if (gameType == GameType::reverse && take.empty()) return std::nullopt;
        const int points = take.empty() ? 0 : GetCardsPoints(take) + card.GetPointsValue();
        ComputerMoveOption option(std::move(take), points, card, static_cast<int>(i));
        const auto size = option.cards.size();
        const bool better =
            !best || (gameType == GameType::reverse
                          ? option.points < best->points ||
                                (option.points == best->points && size < best->cards.size())
                          : option.points > best->points ||
                                (option.points == best->points && size > best->cards.size()));
        if (better) best = std::move(option);
    }
    return best;
}

}  // namespace vorlin::baseline
