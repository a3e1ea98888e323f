/*
 * Builds decks from seeded random engines and checks their make-up, their order and how cards
 * leave them. Drawing changes the deck it is given, so the drawing test copies the deck first and
 * compares both the cards handed out and the remainder with that copy.
 */
#include "rules/deck.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vorlin {
namespace {

TEST(Deck, HoldsEveryCardOnce) {
    RandomEngine random(7);
    const Cards deck = GetNewDeck(random);
    ASSERT_EQ(deck.size(), 52u);
    std::set<std::string> codes;
    std::map<CardValue, int> perValue;
    std::map<CardSuit, int> perSuit;
    for (const Card& card : deck) {
        codes.insert(card.GetCardString());
        ++perValue[card.value];
        ++perSuit[*card.suit];
    }
    EXPECT_EQ(codes.size(), 52u);
    // A rank that never occurred would have no entry here, but 52 cards in counts of exactly 4
    // force 13 ranks, and likewise 4 suits of 13.
    for (const auto& [value, count] : perValue) EXPECT_EQ(count, 4) << ToString(value);
    for (const auto& [suit, count] : perSuit) EXPECT_EQ(count, 13) << ToString(suit);
}

TEST(Deck, SeededShufflesReplayAndUnseededOnesDiffer) {
    RandomEngine first(42), second(42);
    EXPECT_EQ(GetNewDeck(first), GetNewDeck(second));
    EXPECT_NE(GetNewDeck(), GetNewDeck());
    RandomEngine a = MakeSeededEngine(), b = MakeSeededEngine();
    EXPECT_NE(a(), b());
}

TEST(Deck, DrawingTakesFromTheFront) {
    RandomEngine random(3);
    Cards deck = GetNewDeck(random);
    const Cards original = deck;
    const Cards drawn = GetCardsFromDeck(deck, 4);
    EXPECT_EQ(drawn, Cards(original.begin(), original.begin() + 4));
    EXPECT_EQ(deck, Cards(original.begin() + 4, original.end()));

    Cards shortDeck(original.begin(), original.begin() + 2);
    // A request for 3 from 2 yields the 2 left instead of failing.
    EXPECT_EQ(GetCardsFromDeck(shortDeck, 3), Cards(original.begin(), original.begin() + 2));
    EXPECT_TRUE(shortDeck.empty());
    EXPECT_TRUE(GetCardsFromDeck(shortDeck, 3).empty());
    EXPECT_TRUE(GetCardsFromDeck(deck, -1).empty());
}

}  // namespace
}  // namespace vorlin
