/*
 * Converts cards to and from one-byte ids, gives their points, and implements the fixed-array list
 * that holds them. The id order, four suits per value, is what the arithmetic here relies on.
 */
#include "ai/compact_cards.h"

#include <algorithm>

namespace vorlin {

CardId ToCardId(const Card& card) {
    // A card without a suit is coded as suit 0 and comes back from ToCard with that suit. A king
    // of suit 3 becomes 12 × 4 + 3 = 51, the highest id.
    const int suit = card.suit ? static_cast<int>(*card.suit) : 0;
    return static_cast<CardId>(static_cast<int>(card.value) * 4 + suit);
}

Card ToCard(CardId id) {
    return Card(ValueOf(id), static_cast<CardSuit>(id % 4));
}

int PointsOf(CardId id) {
    // Built at compile time, so a look-up is one array read. The whole deck adds up to 22.
    static constexpr std::array<int, kDeckSize> kPoints = [] {
        std::array<int, kDeckSize> points{};
        for (std::size_t card = 0; card < points.size(); ++card) {
            const std::size_t value = card / 4;
            const std::size_t suit = card % 4;
            if (value == 0 || value >= 10) points[card] = 1;   // ace, jack, queen, king
            if (value == 9) points[card] = suit == 2 ? 2 : 1;  // a ten, the ten of diamonds 2
            if (value == 1 && suit == 3) points[card] = 1;     // the two of clubs
        }
        return points;
    }();
    return kPoints[id];
}

void CardList::EraseAt(std::size_t index) {
    // Needs index < size, as nothing checks it.
    std::copy(ids.begin() + static_cast<std::ptrdiff_t>(index) + 1, ids.begin() + size,
              ids.begin() + static_cast<std::ptrdiff_t>(index));
    --size;
}

void CardList::Erase(CardId id) {
    for (std::size_t i = 0; i < size; ++i) {
        if (ids[i] == id) {
            EraseAt(i);
            return;
        }
    }
}

bool CardList::Contains(CardId id) const {
    return std::find(begin(), end(), id) != end();
}

bool operator==(const CardList& a, const CardList& b) {
    // Order counts: the same cards in another order are not equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

CardList ToCardList(const Cards& cards) {
    CardList list;
    for (const Card& card : cards) list.push_back(ToCardId(card));
    return list;
}

Cards ToCards(const CardList& list) {
    Cards cards;
    cards.reserve(list.size);
    for (CardId id : list) cards.push_back(ToCard(id));
    return cards;
}

int PointsOf(const CardList& list) {
    int points = 0;
    for (CardId id : list) points += PointsOf(id);
    return points;
}

}  // namespace vorlin
