#include "bench_deals.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "rules/deck.h"
#include "rules/random_source.h"

namespace vorlin::bench {

namespace {

constexpr int kHandSize = 6;

Cards CardsOf(std::initializer_list<CardValue> values, const Cards& except) {
    Cards cards;
    for (CardValue value : values) {
        for (CardSuit suit : kAllCardSuits) {
            const Card card(value, suit);
            if (std::find(except.begin(), except.end(), card) == except.end()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

}  // namespace

std::vector<Deal> GetDealtTables(int tableSize, int count) {
    std::vector<Deal> deals;
    for (int seed = 1; seed <= count; ++seed) {
        RandomEngine random(static_cast<RandomEngine::result_type>(seed));
        Cards deck = GetNewDeck(random);
        Deal deal;
        deal.hand = GetCardsFromDeck(deck, kHandSize);
        deal.table = GetCardsFromDeck(deck, tableSize);
        deals.push_back(deal);
    }
    return deals;
}

// Every card of the hand has an odd target (queen 13, ace 11 whichever way aces count) and the
// table opens with even cards only, which never add up to an odd target: both searches of each
// card (aces counted 1, then 11) must try every subset that stays below the target before they
// give up. The recursion decides the last candidates first, so the small evens go last, where they
// leave the most subsets open. Up to 30 cards no group exists: the kings and the other queens are
// no candidates. Beyond that the deck has only odd cards left; they go at the very end, so every
// group they open is found only after the evens are exhausted again.
Deal GetHardDeal(int tableSize) {
    using enum CardValue;
    Deal deal;
    deal.hand = {Card(queen, CardSuit::spades), Card(queen, CardSuit::hearts),
                 Card(ace, CardSuit::spades),   Card(ace, CardSuit::hearts),
                 Card(ace, CardSuit::diamonds), Card(ace, CardSuit::clubs)};
    const Cards evens = CardsOf({jack, ten, eight, six, four, two}, deal.hand);
    const Cards others = CardsOf({king, queen, three, five, seven, nine}, deal.hand);
    const auto size = static_cast<std::size_t>(tableSize);
    const std::size_t fromEvens = std::min(size, evens.size());
    deal.table.assign(evens.end() - static_cast<std::ptrdiff_t>(fromEvens), evens.end());
    deal.table.insert(deal.table.end(), others.begin(),
                      others.begin() + static_cast<std::ptrdiff_t>(size - fromEvens));
    return deal;
}

}  // namespace vorlin::bench
