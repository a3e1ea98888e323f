/*
 * Pins the text form of a card, a value mark, a hyphen and a suit letter, in both directions, and
 * the picture path built from the same two parts. Decoding accepts more texts than encoding
 * writes, so one table lists what odd codes turn into while another test checks that written codes
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include "model/card.h"

namespace vorlin {
namespace {

// A text decodes when it holds exactly one hyphen. After that nothing fails: an unknown or empty
// mark becomes a king and an unknown or empty letter means no suit, so "-" is a suitless king,
// while "AS" and "10--D" give no card.
TEST(CardCode, DecodesEveryOddCodeAsTheWireFormatDoes) {
    struct Row {
        const char* code;
        std::optional<Card> expected;
    };
    const Row rows[] = {
        {"10-D", Card(CardValue::ten, CardSuit::diamonds)},
        {"A-S", Card(CardValue::ace, CardSuit::spades)},
        {"K-H", Card(CardValue::king, CardSuit::hearts)},
        {"X-H", Card(CardValue::king, CardSuit::hearts)},
        {"-H", Card(CardValue::king, CardSuit::hearts)},
        {"k-H", Card(CardValue::king, CardSuit::hearts)},
        {"A-", Card(CardValue::ace, std::nullopt)},
        {"A-s", Card(CardValue::ace, std::nullopt)},
        {"", std::nullopt},
        {"A", std::nullopt},
        {"AS", std::nullopt},
        {"10-D-", std::nullopt},
        {"10--D", std::nullopt},
        {"-", Card(CardValue::king, std::nullopt)},
    };
    for (const Row& row : rows) {
        const std::optional<Card> decoded = Card::GetCardFromString(row.code);
        // Fatal on purpose: once both sides agree, a decoded card means the row has an expected
        // card to dereference.
        ASSERT_EQ(decoded.has_value(), row.expected.has_value()) << '"' << row.code << '"';
        if (decoded) {
            EXPECT_TRUE(decoded->EqualTo(*row.expected)) << '"' << row.code << '"';
        }
    }
}

TEST(CardCode, EncodingAndDecodingAreInverse) {
    for (CardValue value : kAllCardValues) {
        std::vector<std::optional<CardSuit>> suits(std::begin(kAllCardSuits),
                                                   std::end(kAllCardSuits));
        // No suit counts as one more case per value. Its code keeps the hyphen, as in "A-", since
        // "A" alone would not decode.
        suits.push_back(std::nullopt);
        for (auto suit : suits) {
            const Card card(value, suit);
            const auto decoded = Card::GetCardFromString(card.GetCardString());
            ASSERT_TRUE(decoded.has_value()) << card.GetCardString();
            EXPECT_TRUE(decoded->EqualTo(card)) << card.GetCardString();
        }
    }
    EXPECT_EQ(Card(CardValue::ace, std::nullopt).GetCardString(), "A-");
    EXPECT_EQ(Card(CardValue::ten, CardSuit::diamonds).GetCardString(), "10-D");
    EXPECT_EQ(Card(CardValue::queen, std::nullopt).GetCardString(), "Q-");
}

TEST(CardCode, MarksAndLetters) {
    EXPECT_EQ(Card::GetPlainMark(CardValue::ten), "10");
    EXPECT_EQ(Card::GetPlainMark(CardValue::jack), "J");
    // Casts outside the enums give empty text, not a neighbour's mark.
    EXPECT_EQ(Card::GetPlainMark(static_cast<CardValue>(40)), "");
    EXPECT_EQ(Card::GetSuitLetter(std::nullopt), "");
    EXPECT_EQ(Card::GetSuitLetter(static_cast<CardSuit>(9)), "");
    EXPECT_EQ(Card::GetSuitLetter(CardSuit::clubs), "C");
    EXPECT_EQ(Card::GetCardValueByPlainMark("Q"), CardValue::queen);
    // Marks are case sensitive, and the king is the fallback, so getting a king back does not
    // prove that the mark was a king's.
    EXPECT_EQ(Card::GetCardValueByPlainMark("q"), CardValue::king);
    EXPECT_EQ(Card::GetSuitByLetter("h"), std::nullopt);
}

TEST(CardPicture, PathFromMemberNamesAndNoneWithoutSuit) {
    EXPECT_EQ(Card::GetCardSpritePath(Card(CardValue::jack, CardSuit::clubs)),
              "Images/Deck/jack_clubs");
    EXPECT_EQ(Card::GetCardSpritePath(Card(CardValue::ten, CardSuit::diamonds)),
              "Images/Deck/ten_diamonds");
    EXPECT_EQ(Card::GetCardSpritePath(Card(CardValue::jack, std::nullopt)), std::nullopt);
    // 13 lies past the king and has no member name to build a path from.
    EXPECT_EQ(Card::GetCardSpritePath(Card(static_cast<CardValue>(13), CardSuit::clubs)),
              std::nullopt);
}

}  // namespace
}  // namespace vorlin
