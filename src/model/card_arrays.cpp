/*
 * Small helpers over lists of cards; none changes its arguments, and those that return a list
 * build a new one.
 */
#include "model/card_arrays.h"

#include <numeric>
#include <vector>

namespace vorlin {

Cards GetMappedTableCards(const TableCards& tableCards) {
    Cards result;
    result.reserve(tableCards.size());
    for (const TableCard& tableCard : tableCards) result.push_back(tableCard.card);
    return result;
}

Cards GetSelectedTableCards(const TableCards& tableCards) {
    Cards result;
    for (const TableCard& tableCard : tableCards) {
        if (tableCard.isSelected) result.push_back(tableCard.card);
    }
    return result;
}

Cards AddCardToArray(const Cards& cards, const Card& card) {
    Cards result = cards;
    result.push_back(card);
    return result;
}

Cards RemoveCardWithIndex(const Cards& cards, int index) {
    Cards result = cards;
    // The size is cast to int so that a negative index is compared as signed.
    if (index >= 0 && index < static_cast<int>(result.size())) result.erase(result.begin() + index);
    return result;
}

int GetCardsPoints(const Cards& cards) {
    return std::accumulate(cards.begin(), cards.end(), 0,
                           [](int sum, const Card& card) { return sum + card.GetPointsValue(); });
}

// With equal sizes, matching each card of a to its own card of b is enough. The used flags make
// duplicates count: for A-S, A-S against A-S, 2-H, the second A-S finds the first entry used and
// nothing else equal, so the answer is false. Two empty lists are the same.
bool SameCards(const Cards& a, const Cards& b) {
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (const Card& card : a) {
        std::size_t i = 0;
        while (i < b.size() && (used[i] || !b[i].EqualTo(card))) ++i;
        if (i == b.size()) return false;
        used[i] = true;
    }
    return true;
}

}  // namespace vorlin
