/*
 * Checks what a card is worth, how cards compare and sort, and how the list helpers pick, add and
 * drop cards. A card has two separate numbers: the table value, used for sums, and the points,
 * used for scoring. A card without a suit runs through all of it as a case of its own. Sorting and
 * the list helpers hand back their result and leave the given list as it was.
 */
#include "model/card.h"

#include <gtest/gtest.h>

#include "model/card_arrays.h"

namespace vorlin {
namespace {

const Card kAceOfSpades{CardValue::ace, CardSuit::spades};
const Card kSuitlessAce{CardValue::ace, std::nullopt};

// Eleven is left to the ace counted big, so the jack starts at 12. The flag changes the ace from 1
// to 11; a value outside the enum counts 0 instead of failing.
TEST(CardValues, TableValueCountsFaceValueWithJack12Queen13King14) {
    struct Row {
        CardValue value;
        bool aceIsBig;
        int expected;
    };
    const Row rows[] = {{CardValue::ace, false, 1},
                        {CardValue::ace, true, 11},
                        {CardValue::two, true, 2},
                        {CardValue::ten, false, 10},
                        {CardValue::jack, true, 12},
                        {CardValue::queen, false, 13},
                        {CardValue::king, true, 14},
                        {static_cast<CardValue>(13), true, 0},
                        {static_cast<CardValue>(-1), false, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(Card(row.value, CardSuit::hearts).GetTableValue(row.aceIsBig), row.expected)
            << ToString(row.value) << " aceIsBig=" << row.aceIsBig;
    }
}

// Tens, aces and the three court cards give one point with or without a suit. Two cards depend on
// the suit: the ten of diamonds gives 2 and the two of clubs gives 1, so without a suit a ten
// falls back to 1 and a two to 0.
TEST(CardValues, PointsOfTheSpecialCards) {
    struct Row {
        Card card;
        int expected;
    };
    const Row rows[] = {
        {{CardValue::ten, CardSuit::diamonds}, 2}, {{CardValue::ten, CardSuit::hearts}, 1},
        {{CardValue::ten, std::nullopt}, 1},       {{CardValue::two, CardSuit::clubs}, 1},
        {{CardValue::two, CardSuit::spades}, 0},   {{CardValue::two, std::nullopt}, 0},
        {{CardValue::nine, CardSuit::clubs}, 0},   {{CardValue::ace, std::nullopt}, 1},
        {{CardValue::jack, CardSuit::spades}, 1},  {{CardValue::queen, CardSuit::hearts}, 1},
        {{CardValue::king, CardSuit::clubs}, 1}};
    for (const Row& row : rows) {
        EXPECT_EQ(row.card.GetPointsValue(), row.expected) << row.card.GetCardString();
    }
}

// Five scoring values in four suits make 20; the ten of diamonds adds one more and the two of
// clubs another, which gives 22.
TEST(CardValues, AFullDeckHolds22Points) {
    Cards deck;
    for (CardValue value : kAllCardValues) {
        for (CardSuit suit : kAllCardSuits) deck.emplace_back(value, suit);
    }
    EXPECT_EQ(GetCardsPoints(deck), 22);
}

TEST(CardEquality, AMissingSuitIsASuitOfItsOwn) {
    EXPECT_TRUE(kAceOfSpades.EqualTo(Card(CardValue::ace, CardSuit::spades)));
    EXPECT_FALSE(kAceOfSpades.EqualTo(kSuitlessAce));
    // Asked from both sides, because a missing suit must not act as a wildcard for either card.
    EXPECT_FALSE(kSuitlessAce.EqualTo(kAceOfSpades));
    EXPECT_TRUE(kSuitlessAce.EqualTo(Card(CardValue::ace, std::nullopt)));
    EXPECT_FALSE(kAceOfSpades.EqualTo(Card(CardValue::two, CardSuit::spades)));
}

// The suit only decides between equal values: the suitless two comes after the two of hearts but
// still before the three of spades.
TEST(CardOrder, SortsByValueThenSuitClubsFirstSuitlessLast) {
    const Cards input = {{CardValue::king, CardSuit::spades},  {CardValue::two, CardSuit::hearts},
                         {CardValue::ace, CardSuit::diamonds}, {CardValue::two, std::nullopt},
                         {CardValue::two, CardSuit::clubs},    {CardValue::ace, CardSuit::clubs},
                         {CardValue::three, CardSuit::spades}};
    const Cards expected = {
        {CardValue::ace, CardSuit::clubs},  {CardValue::ace, CardSuit::diamonds},
        {CardValue::two, CardSuit::clubs},  {CardValue::two, CardSuit::hearts},
        {CardValue::two, std::nullopt},     {CardValue::three, CardSuit::spades},
        {CardValue::king, CardSuit::spades}};
    EXPECT_EQ(Card::SortCards(input), expected);
    EXPECT_TRUE(Card::SortCards({}).empty());
}

// The club moves ahead of both hearts, and the five stays before the seven as in the input. The
// filter keeps order and duplicates too, so the five given twice comes back twice.
TEST(CardOrder, SuitSortIsStableForEqualSuits) {
    const Card first{CardValue::five, CardSuit::hearts};
    const Card second{CardValue::seven, CardSuit::hearts};
    const Card club{CardValue::nine, CardSuit::clubs};
    EXPECT_EQ(Card::SortValueBySuit({first, club, second}), (Cards{club, first, second}));
    EXPECT_EQ(Card::FilterCardsByValue({first, club, second, first}, CardValue::five),
              (Cards{first, first}));
}

TEST(CardArrays, RemoveOutsideTheArrayRemovesNothing) {
    const Cards cards = {kAceOfSpades, kSuitlessAce};
    EXPECT_EQ(RemoveCardWithIndex(cards, -1), cards);
    // With two cards, index 2 is the first one past the end.
    EXPECT_EQ(RemoveCardWithIndex(cards, 2), cards);
    EXPECT_EQ(RemoveCardWithIndex(cards, 0), Cards{kSuitlessAce});
    EXPECT_EQ(AddCardToArray({}, kAceOfSpades), Cards{kAceOfSpades});
}

// Mapping keeps every table card in table order and loses only the mark; the selected list holds
// just the marked ones.
TEST(CardArrays, MappedTableCardsDropSelection) {
    const TableCards table = {{kAceOfSpades, true}, {kSuitlessAce, false}};
    EXPECT_EQ(GetMappedTableCards(table), (Cards{kAceOfSpades, kSuitlessAce}));
    EXPECT_EQ(GetSelectedTableCards(table), Cards{kAceOfSpades});
    EXPECT_TRUE(GetMappedTableCards({}).empty());
}

}  // namespace
}  // namespace vorlin
