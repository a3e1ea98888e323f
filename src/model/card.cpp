/*
 * Gives a card its two separate numbers, the value used in sums and the points it earns once
 * taken, and puts lists of cards in order. SortCards builds on the two other list functions: it
 * filters out one value at a time and sorts that group by suit. The list functions return new
 * lists and leave their argument alone.
 */
#include "model/card.h"

#include <algorithm>

namespace vorlin {

int Card::GetTableValue(bool aceIsBig) const {
    if (!IsKnownValue(value)) return 0;
    switch (value) {
        case CardValue::ace:
            return aceIsBig ? 11 : 1;
        case CardValue::jack:
            return 12;
        case CardValue::queen:
            return 13;
        case CardValue::king:
            return 14;
        default:
            // The enum counts from ace as 0, so a four, number 3, gives 4 and a ten gives 10.
            return static_cast<int>(value) + 1;
    }
}

int Card::GetPointsValue() const {
    switch (value) {
        case CardValue::ace:
        case CardValue::jack:
        case CardValue::queen:
        case CardValue::king:
            return 1;
        case CardValue::ten:
            // With this extra point for the ten of diamonds, a full deck of 52 holds 22 points: 16
            // for aces and pictures, 5 for the tens and 1 for the two of clubs.
            return suit == CardSuit::diamonds ? 2 : 1;
        case CardValue::two:
            return suit == CardSuit::clubs ? 1 : 0;
        default:
            return 0;
    }
}

bool Card::EqualTo(const Card& card) const {
    return value == card.value && suit == card.suit;
}

Cards Card::FilterCardsByValue(const Cards& cards, CardValue value) {
    Cards result;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(result),
                 [value](const Card& card) { return card.value == value; });
    return result;
}

Cards Card::SortValueBySuit(const Cards& cards) {
    // Highest suit number first, suitless cards last.
    auto rank = [](const Card& card) { return card.suit ? static_cast<int>(*card.suit) : -1; };
    Cards result = cards;
    // Stable, so cards of the same suit keep the order they came in.
    std::stable_sort(result.begin(), result.end(),
                     [&](const Card& a, const Card& b) { return rank(a) > rank(b); });
    return result;
}

Cards Card::SortCards(const Cards& cards) {
    Cards result;
    result.reserve(cards.size());
    // The order of kAllCardValues decides the order of the groups, and a card whose value is not
    // in it is left out of the result.
    for (CardValue value : kAllCardValues) {
        Cards ofValue = SortValueBySuit(FilterCardsByValue(cards, value));
        result.insert(result.end(), ofValue.begin(), ofValue.end());
    }
    return result;
}

}  // namespace vorlin
