#include "ai/computer_move.h"

#include <cstddef>
#include <utility>

#include "model/card_arrays.h"
#include "rules/taking_rules.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

// A card that takes nothing scores nothing, whatever its own points.
int GetTakePoints(const Card& played, const Cards& take) {
    return take.empty() ? 0 : GetCardsPoints(take) + played.GetPointsValue();
}

// More points, then more cards, where they are worth having; fewer where they count against.
bool IsBetter(const ComputerMoveOption& option, const ComputerMoveOption& best,
              const VariantRules& rules) {
    const auto size = static_cast<int>(option.cards.size());
    const auto bestSize = static_cast<int>(best.cards.size());
    return rules.Prefers(option.points, best.points) ||
           (option.points == best.points && rules.Prefers(size, bestSize));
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
    const VariantRules& rules = RulesOf(gameType);
    std::optional<ComputerMoveOption> best;
    for (std::size_t i = 0; i < computerCards.size(); ++i) {
        const Card& card = computerCards[i];
        Cards take = find(card, tableCards);
        // Where taken points count against the taker, a card that can be put down without
        // taking means no take at all.
        if (!rules.HigherScoreWins() && take.empty()) return std::nullopt;
        const int points = GetTakePoints(card, take);
        ComputerMoveOption option(std::move(take), points, card, static_cast<int>(i));
        if (!best || IsBetter(option, *best, rules)) best = std::move(option);
    }
    return best;
}

}  // namespace vorlin
