#include "ai/dealt_order.h"

#include <algorithm>
#include <numeric>

namespace vorlin {

std::vector<std::size_t> DealtOrder(const Match& match, Position seat) {
    const Cards& hand = match.At(seat).cards;
    const Cards& deck = match.GetShuffledDeck();
    // Cards leave the deck front first and join the hand at its end: the deck's order is the
    // order dealt.
    std::vector<std::size_t> placeInDeck(hand.size());
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const auto found = std::find(deck.begin(), deck.end(), hand[i]);
        placeInDeck[i] = static_cast<std::size_t>(found - deck.begin());
    }
    std::vector<std::size_t> order(hand.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return placeInDeck[a] < placeInDeck[b]; });
    return order;
}

}  // namespace vorlin
