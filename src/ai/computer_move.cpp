#include "ai/computer_move.h"

#include <cstddef>
#include <utility>

#include "model/card_arrays.h"
#include "rules/taking_rules.h"

namespace vorlin {

namespace {

// A card that takes nothing scores nothing, whatever its own points.
int GetTakePoints(const Card& played, const Cards& take) {
    return take.empty() ? 0 : GetCardsPoints(take) + played.GetPointsValue();
}

bool IsBetter(const ComputerMoveOption& option, const ComputerMoveOption& best, GameType gameType) {
    const auto size = option.cards.size();
    const auto bestSize = best.cards.size();
    if (gameType == GameType::reverse) {
        return option.points < best.points || (option.points == best.points && size < bestSize);
    }
    return option.points > best.points || (option.points == best.points && size > bestSize);
}

}  // namespace

std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType) {
    // The overload resolves by the function type the finder is converted to.
    const TakeFinder largestTake = GetPossibleCardsToTakeWithSelected;
    return GetBestComputerMoveForTaking(computerCards, tableCards, gameType, largestTake);
}

std::optional<ComputerMoveOption> GetBestComputerMoveForTaking(const Cards& computerCards,
                                                               const Cards& tableCards,
                                                               GameType gameType, TakeFinder find) {
    std::optional<ComputerMoveOption> best;
    for (std::size_t i = 0; i < computerCards.size(); ++i) {
        const Card& card = computerCards[i];
        Cards take = find(card, tableCards);
        // In the reverse game a card that can be put down without taking means no take at all.
        if (gameType == GameType::reverse && take.empty()) return std::nullopt;
        const int points = GetTakePoints(card, take);
        ComputerMoveOption option(std::move(take), points, card, static_cast<int>(i));
        if (!best || IsBetter(option, *best, gameType)) best = std::move(option);
    }
    return best;
}

}  // namespace vorlin
