#include "ai/computer_discard.h"

#include <cstddef>
#include <optional>

#include "rules/taking_rules.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

constexpr int kTenOfDiamondsPoints = 2;

bool IsAce(const Card& card) {
    return card.value == CardValue::ace;
}

// Whether a card may beat the one chosen so far, before its take is worked out.
bool IsWorthExamining(const Card& card, const std::optional<Card>& chosen) {
    if (!chosen) return true;
    // Tested before the aces, so the ten of diamonds still replaces an ace chosen earlier, while a
    // second ace does not.
    if (card.GetPointsValue() == kTenOfDiamondsPoints) return true;
    if (IsAce(*chosen)) return false;
    if (IsAce(card)) return true;
    return card.GetTableValue(false) > chosen->GetTableValue(false);
}

}  // namespace

int GetComputerCardIndexForRegularDiscard(const Cards& hand, RandomEngine& random) {
    if (hand.empty()) return 0;
    const auto randomIndex = static_cast<int>(RandomIndex(random, hand.size()));
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand[i].GetPointsValue() == 0) return static_cast<int>(i);
    }
    return randomIndex;
}

int GetComputerCardIndexForRegularDiscard(const Cards& hand) {
    return GetComputerCardIndexForRegularDiscard(hand, SharedRandomEngine());
}

int GetComputerCardIndexForReverseDiscard(const Cards& hand, const Cards& tableCards) {
    std::optional<int> chosenIndex;
    std::optional<Card> chosen;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& card = hand[i];
        if (!IsWorthExamining(card, chosen)) continue;
        // The choice moves on only past this test, so a high card that must take never blocks a
        // lower one that can go down.
        if (!GetPossibleCardsToTakeWithSelected(card, tableCards).empty()) continue;
        chosenIndex = static_cast<int>(i);
        chosen = card;
        if (card.GetPointsValue() == kTenOfDiamondsPoints) break;
    }
    // An empty hand also ends here with 0, so the caller has to rule that out before using the
    // position.
    return chosenIndex.value_or(0);
}

int GetComputerCardIndexForDiscard(GameType gameType, const Cards& hand, const Cards& tableCards,
                                   RandomEngine& random) {
    // Where points are worth having, none is given away; where they count against the taker,
    // the card is the one most worth being rid of.
    const VariantRules& rules = RulesOf(gameType);
    if (rules.scoreSign > 0) return GetComputerCardIndexForRegularDiscard(hand, random);
    if (rules.scoreSign < 0) return GetComputerCardIndexForReverseDiscard(hand, tableCards);
    return 0;
}

}  // namespace vorlin
