/*
 * Checks which hand position the computer throws away when it discards. The regular variant looks
 * for a card worth no points and falls back on a random one, so its tests pass a seeded engine.
 * The reverse variant depends on the table as well, because a card that would take something is
 * passed over, and its cases run from a table of rows. The last test checks that the common entry
 * point picks the right one of the two.
 */
#include "ai/computer_discard.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <set>
#include <string>

#include "support/cards.h"

namespace vorlin {
namespace {

using test::Cs;

TEST(RegularDiscardTest, DiscardsTheFirstCardWorthNoPoints) {
    RandomEngine random(1);
    EXPECT_EQ(GetComputerCardIndexForRegularDiscard(Cs({"K-H", "5-H", "7-H"}), random), 1);
    // The 2 of clubs and the 10 are both worth points, so the search goes on to position 2.
    EXPECT_EQ(GetComputerCardIndexForRegularDiscard(Cs({"2-C", "10-S", "2-H"}), random), 2);
}

TEST(RegularDiscardTest, DrawsARandomPositionOnEveryCall) {
    RandomEngine random(5);
    // Starts from the same seed and makes a single draw among three. Equal engines afterwards
    // prove that the discard used up exactly that draw, so later random choices do not depend on
    // the hand's points.
    RandomEngine reference(5);
    RandomIndex(reference, 3);
    GetComputerCardIndexForRegularDiscard(Cs({"K-H", "5-H", "7-H"}), random);
    EXPECT_EQ(random, reference) << "the draw is made even when a card worth nothing exists";
}

TEST(RegularDiscardTest, PicksARandomCardWhenEveryCardIsWorthPoints) {
    const Cards hand = Cs({"K-H", "A-H", "10-H"});
    RandomEngine random(3);
    std::set<int> seen;
    // 200 calls make it practically certain that each of the three positions turns up. The asserts
    // end the test at the first position outside the hand.
    for (int i = 0; i < 200; ++i) {
        const int index = GetComputerCardIndexForRegularDiscard(hand, random);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RegularDiscardTest, EmptyHandGivesZero) {
    RandomEngine random(1);
    EXPECT_EQ(GetComputerCardIndexForRegularDiscard({}, random), 0);
    EXPECT_EQ(GetComputerCardIndexForRegularDiscard({}), 0);
}

// The table comes first in a row, while the function under test takes the hand first.
struct ReverseDiscardCase {
    Cards table;
    Cards hand;
    int index;
    std::string why;
};

// GoogleTest finds this by its name and prints the reason instead of the row's raw bytes.
void PrintTo(const ReverseDiscardCase& row, std::ostream* os) {
    *os << row.why;
}

class ReverseDiscardTest : public testing::TestWithParam<ReverseDiscardCase> {};

TEST_P(ReverseDiscardTest, PrefersTenOfDiamondsThenAceThenHighest) {
    const ReverseDiscardCase& row = GetParam();
    EXPECT_EQ(GetComputerCardIndexForReverseDiscard(row.hand, row.table), row.index) << row.why;
}

INSTANTIATE_TEST_SUITE_P(
    Discards, ReverseDiscardTest,
    testing::Values(
        ReverseDiscardCase{{}, Cs({"3-H", "K-H", "A-H", "10-D"}), 3, "the ten of diamonds"},
        ReverseDiscardCase{{}, Cs({"3-H", "K-H", "A-H", "Q-H"}), 2, "the ace"},
        ReverseDiscardCase{{}, Cs({"3-H", "7-H", "J-H", "9-H"}), 2, "the highest card"},
        ReverseDiscardCase{{}, Cs({"9-H", "9-D", "4-H"}), 0, "the earlier of equal cards"},
        ReverseDiscardCase{{}, Cs({"2-C", "3-H"}), 1, "the higher card, whatever its points"},
        ReverseDiscardCase{Cs({"5-S"}), Cs({"5-H", "K-H", "Q-H"}), 1, "the 5 would take"},
        ReverseDiscardCase{Cs({"5-S", "6-S"}), Cs({"A-H", "10-D", "K-H"}), 1,
                           "the ace takes 5 + 6; the ten of diamonds stops the search"},
        ReverseDiscardCase{Cs({"A-S"}), Cs({"10-H", "10-D"}), 1, "the ten of diamonds"},
        ReverseDiscardCase{Cs({"5-S"}), Cs({"5-H"}), 0, "every card takes: 0"},
        ReverseDiscardCase{Cs({"5-S"}), {}, 0, "an empty hand"}));

TEST(DiscardTest, FollowsTheVariant) {
    const Cards hand = Cs({"K-H", "5-H", "Q-H"});
    const Cards table = Cs({"5-S"});
    RandomEngine random(1);
    // One hand, different answers: regular throws the 5 at position 1, the first card worth
    // nothing, though it could take the 5 on the table. Reverse passes over that 5 and throws the
    // king at position 0. The value 7 is neither variant and gives 0.
    EXPECT_EQ(GetComputerCardIndexForDiscard(GameType::regular, hand, table, random), 1);
    EXPECT_EQ(GetComputerCardIndexForDiscard(GameType::reverse, hand, table, random), 0);
    EXPECT_EQ(GetComputerCardIndexForDiscard(static_cast<GameType>(7), hand, table, random), 0);
}

}  // namespace
}  // namespace vorlin
