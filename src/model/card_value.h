#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlin {

// Declaration order is the order a deck is built in and the order cards sort in.
enum class CardValue : std::int32_t {
    ace,
    two,
    three,
    four,
    five,
    six,
    seven,
    eight,
    nine,
    ten,
    jack,
    queen,
    king,
};

enum class CardSuit : std::int32_t { spades, hearts, diamonds, clubs };

inline constexpr CardValue kAllCardValues[] = {
    CardValue::ace,  CardValue::two,   CardValue::three, CardValue::four, CardValue::five,
    CardValue::six,  CardValue::seven, CardValue::eight, CardValue::nine, CardValue::ten,
    CardValue::jack, CardValue::queen, CardValue::king};

inline constexpr CardSuit kAllCardSuits[] = {CardSuit::spades, CardSuit::hearts, CardSuit::diamonds,
                                             CardSuit::clubs};

constexpr bool IsKnownValue(CardValue value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 12;
}

constexpr bool IsKnownSuit(CardSuit suit) {
    return static_cast<std::int32_t>(suit) >= 0 && static_cast<std::int32_t>(suit) <= 3;
}

// Member names as written ("ace", "queen"); empty for a number outside the enumeration.
std::string_view ToString(CardValue value);
std::string_view ToString(CardSuit suit);

}  // namespace vorlin
