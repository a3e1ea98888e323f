/*
 * Builds, shuffles, checks and deals decks. A new deck is laid out in a fixed order before it is
 * shuffled, so the engine's state alone decides the result. Dealing takes cards from the front and
 * shrinks the caller's deck.
 */
#include "rules/deck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vorlin {

namespace {
constexpr std::size_t kCardsInDeck = 52;
}  // namespace

bool IsOneWholeDeck(const Cards& cards) {
    // 52 cards with no repeat among 52 possible ones must be the whole deck, so the size is all
    // there is to add.
    return cards.size() == kCardsInDeck && IsPartOfOneDeck(cards);
}

bool IsPartOfOneDeck(const Cards& cards) {
    std::array<bool, kCardsInDeck> seen{};
    for (const Card& card : cards) {
        if (!card.suit) return false;
        // Each value owns four neighbouring slots, one per suit: value 3 with suit 2 gives 3 * 4 +
        // 2 = 14.
        const auto index =
            static_cast<std::size_t>(card.value) * 4 + static_cast<std::size_t>(*card.suit);
        // The bounds test must come first, as it keeps seen from being read past its end.
        if (index >= seen.size() || seen[index]) return false;
        seen[index] = true;
    }
    return true;
}

Cards GetNewDeck(RandomEngine& random) {
    Cards cards;
    cards.reserve(52);
    for (CardValue value : kAllCardValues) {
        for (CardSuit suit : kAllCardSuits) cards.emplace_back(value, suit);
    }
    return ShuffleCards(cards, random);
}

Cards GetNewDeck() {
    return GetNewDeck(SharedRandomEngine());
}

Cards ShuffleCards(const Cards& cards, RandomEngine& random) {
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<std::pair<Key, Card>> keyed;
    keyed.reserve(cards.size());
    for (const Card& card : cards) keyed.push_back({{random(), random()}, card});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Cards result;
    result.reserve(keyed.size());
    for (const auto& entry : keyed) result.push_back(entry.second);
    return result;
}

Cards GetCardsFromDeck(Cards& deck, int count) {
    // A negative count takes nothing, and a count of 6 on a deck of 4 takes 4.
    const auto taken =
        static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(deck.size())));
    Cards drawn(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(taken));
    deck.erase(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(taken));
    return drawn;
}

}  // namespace vorlin
