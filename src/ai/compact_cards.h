#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/card.h"

namespace vorlin {

// A card as one byte, value × 4 + suit, for the look-ahead of the strong opponent, which plays
// out many decks per move and cannot afford a vector per table.
using CardId = std::uint8_t;

inline constexpr int kDeckSize = 52;

CardId ToCardId(const Card& card);
Card ToCard(CardId id);

inline constexpr CardValue ValueOf(CardId id) {
    return static_cast<CardValue>(id / 4);
}
inline constexpr bool IsAceId(CardId id) {
    return id / 4 == 0;
}
// Ace 1, two to ten, jack 12, queen 13, king 14.
inline constexpr int SmallValueOf(CardId id) {
    const int value = id / 4;
    return value < 10 ? value + 1 : value + 2;
}
// The played card's value in sums: the ace counts 11.
inline constexpr int BigValueOf(CardId id) {
    return IsAceId(id) ? 11 : SmallValueOf(id);
}
int PointsOf(CardId id);

// A short list of cards in a fixed array: hands, tables and takes of the look-ahead.
struct CardList {
    // Only the first size entries mean anything; the rest is left unset, as lists are made in
    // the inner loop of the look-ahead.
    std::array<CardId, kDeckSize> ids;
    std::uint8_t size = 0;

    bool empty() const { return size == 0; }
    CardId operator[](std::size_t i) const { return ids[i]; }
    const CardId* begin() const { return ids.data(); }
    const CardId* end() const { return ids.data() + size; }
    void push_back(CardId id) { ids[size++] = id; }
    // Removes the element at index, keeping the order of the rest.
    void EraseAt(std::size_t index);
    // Removes the card if present, keeping the order of the rest.
    void Erase(CardId id);
    bool Contains(CardId id) const;

    friend bool operator==(const CardList& a, const CardList& b);
};

CardList ToCardList(const Cards& cards);
Cards ToCards(const CardList& list);
int PointsOf(const CardList& list);

}  // namespace vorlin
