/*
 * Turns a card value or suit into its lowercase name by using the enumerator's number as an index
 * into a table kept in declaration order.
 */
#include "model/card_value.h"

namespace vorlin {

std::string_view ToString(CardValue value) {
    static constexpr std::string_view names[] = {"ace",  "two",   "three", "four", "five",
                                                 "six",  "seven", "eight", "nine", "ten",
                                                 "jack", "queen", "king"};
    // The range test guards the index: king, 12, is the last entry.
    return IsKnownValue(value) ? names[static_cast<int>(value)] : std::string_view{};
}

std::string_view ToString(CardSuit suit) {
    static constexpr std::string_view names[] = {"spades", "hearts", "diamonds", "clubs"};
    return IsKnownSuit(suit) ? names[static_cast<int>(suit)] : std::string_view{};
}

}  // namespace vorlin
