/*
 * Checks which table cards a played card may take and the helper steps behind that answer. Three
 * value-driven suites cover the verdict on a player's selection, the removal of one group that
 * adds up to a sum, and the largest take a table offers; plain tests cover the filtering and
 * moving helpers. Cards are written as text such as "9-S" and turned into values by the support
 * functions. Each row ends with a short reason, which is printed when the row fails.
 */
#include "rules/taking_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cards.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// One selection and the verdict expected for it. A row gives the cards in one order only; the test
// makes the opposite order itself.
struct JudgeCase {
    std::string played;
    Cards selected;
    bool allowed;
    std::string why;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JudgeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const JudgeCase& row, std::ostream* os) {
    *os << row.why;
}

class JudgeTest : public testing::TestWithParam<JudgeCase> {};

// The verdict never depends on the order in which the cards were selected.
TEST_P(JudgeTest, JudgesSelectionInAnyOrder) {
    const JudgeCase& row = GetParam();
    // The parameter is const and belongs to googletest, so the reversal works on a copy.
    Cards reversed = row.selected;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(IsSelectedCardAllowedForRegularTaking(C(row.played), row.selected), row.allowed)
        << row.why;
    EXPECT_EQ(IsSelectedCardAllowedForRegularTaking(C(row.played), reversed), row.allowed)
        << row.why << " (reversed)";
}

// In sums the jack counts 12, the queen 13 and the king 14, while an ace counts 1 or 11. Two aces
// therefore make a jack, 1 + 11 = 12. Three aces cannot make a 4: they give 3 when all are small
// and 13 when one counts 11. Each selected card must either match the played rank or belong to a
// group with the full sum; one card left over refuses the whole selection.
INSTANTIATE_TEST_SUITE_P(
    Selections, JudgeTest,
    testing::Values(
        JudgeCase{"9-S", {}, true, "nothing selected: a discard"},
        JudgeCase{"9-S", Cs({"A-S", "8-H", "3-D", "6-C"}), true, "A+8 and 3+6"},
        JudgeCase{"9-S", Cs({"9-H", "4-D", "5-C"}), true, "9 by rank, 4+5 as a group"},
        JudgeCase{"8-S", Cs({"4-S", "4-H", "8-H", "8-D"}), true, "both 8s by rank, 4+4"},
        JudgeCase{"10-S", Cs({"4-H"}), false, "one card must be of the same rank"},
        JudgeCase{"10-S", Cs({"10-H"}), true, "one card of the same rank"},
        JudgeCase{"J-S", Cs({"A-H", "A-D"}), true, "1 + 11"},
        JudgeCase{"J-S", Cs({"10-H", "A-H", "A-D"}), true, "10 + 1 + 1"},
        JudgeCase{"Q-S", Cs({"A-H", "2-D"}), true, "2 + 11"},
        JudgeCase{"K-S", Cs({"A-S", "A-H", "A-D", "A-C"}), true, "1 + 1 + 1 + 11"},
        JudgeCase{"2-S", Cs({"A-H", "A-D"}), true, "1 + 1"},
        JudgeCase{"4-S", Cs({"A-H", "A-D", "A-C"}), false, "3 counted small, too much with 11"},
        JudgeCase{"A-S", Cs({"A-H"}), true, "same rank"},
        JudgeCase{"A-S", Cs({"A-H", "A-D"}), true, "each ace alone counts 11"},
        JudgeCase{"A-S", Cs({"10-H", "A-D"}), true, "10 + 1"},
        JudgeCase{"5-S", Cs({"K-H", "A-D", "4-C"}), false, "the king fits no group"},
        JudgeCase{"5-S", Cs({"4-H", "A-D", "A-C"}), false, "4+1, the second ace is left alone"},
        JudgeCase{"6-S", Cs({"7-H", "2-D"}), false, "a card bigger than the played one"},
        // Q + A(1), 10 + 2 + 2 and 3 + A(11) would do, but the greedy removal forms Q + A(1),
        // then 10 + 3 + A(1), and the two twos are left over.
        JudgeCase{"K-S", Cs({"Q-S", "10-H", "3-D", "2-C", "2-H", "A-D", "A-C"}), false,
                  "greedy split"}));

// One call that tries to take a single group out of the cards. The group has to contain the first
// card, so the order of the cards is part of the input.
struct ExcludeGroupCase {
    int sum;
    // An ace has the small value 1 here, so it stands last even though it may count 11 within a
    // group.
    Cards cards;  // ordered by small value, highest first
    // Two outcomes must be kept apart: nullopt means that no group was found, while an empty list
    // means that no card is left to place.
    std::optional<Cards> left;
    std::string why;
};

void PrintTo(const ExcludeGroupCase& row, std::ostream* os) {
    *os << row.why;
}

class ExcludeGroupTest : public testing::TestWithParam<ExcludeGroupCase> {};

TEST_P(ExcludeGroupTest, RemovesOneGroupHoldingTheFirstCard) {
    const ExcludeGroupCase& row = GetParam();
    EXPECT_EQ(TryToExcludeSumGroup(row.sum, row.cards), row.left) << row.why;
}

// Example for the sum 10 with 7, 6, 5, 2, A: 7 + 6 and 7 + 5 go over, 7 + 2 makes 9 and the ace
// completes 10, so 6 and 5 are left in their old order. An ace counts 11 only as the card that
// completes the group: two aces reach 12 as 1 + 11, but not 22, and three do not reach 23.
INSTANTIATE_TEST_SUITE_P(
    Groups, ExcludeGroupTest,
    testing::Values(
        ExcludeGroupCase{9, {}, Cards{}, "nothing left to place"},
        ExcludeGroupCase{9, Cs({"9-H"}), Cards{}, "a single card of the sum"},
        ExcludeGroupCase{11, Cs({"A-H"}), Cards{}, "a single ace counted 11"},
        ExcludeGroupCase{9, Cs({"8-H"}), std::nullopt, "a single card short of the sum"},
        ExcludeGroupCase{11, Cs({"A-H", "A-D", "A-C"}), Cs({"A-D", "A-C"}), "aces one by one"},
        ExcludeGroupCase{12, Cs({"A-H", "A-D"}), Cards{}, "the completing ace counts 11"},
        ExcludeGroupCase{22, Cs({"A-H", "A-D"}), std::nullopt, "the first ace counts 1"},
        ExcludeGroupCase{23, Cs({"A-H", "A-D", "A-C"}), std::nullopt,
                         "only the completing ace counts 11"},
        ExcludeGroupCase{10, Cs({"7-S", "6-H", "5-D", "2-C", "A-S"}), Cs({"6-H", "5-D"}),
                         "7 + 2 + 1, skipping 6 and 5"},
        // The first pass reaches 14 with 9 + 5 and finds nothing more; the second starts at the
        // 4: 9 + 4 + 2. Left over: the 5 before the pass, the skipped 3s, the 2 after the group.
        ExcludeGroupCase{15, Cs({"9-S", "5-H", "4-D", "3-S", "3-H", "2-S", "2-H"}),
                         Cs({"5-H", "3-S", "3-H", "2-H"}), "second pass"},
        ExcludeGroupCase{15, Cs({"9-S", "4-D", "3-S"}), std::nullopt, "no pass completes"}));

struct LargestTakeCase {
    std::string played;
    Cards table;
    // The order counts, because the comparison is between whole lists. An empty list means that
    // the played card takes nothing.
    Cards take;
    std::string why;
};

void PrintTo(const LargestTakeCase& row, std::ostream* os) {
    *os << row.why;
}

class LargestTakeTest : public testing::TestWithParam<LargestTakeCase> {};

TEST_P(LargestTakeTest, TakesEverythingInTakingOrder) {
    const LargestTakeCase& row = GetParam();
    EXPECT_EQ(GetPossibleCardsToTakeWithSelected(C(row.played), row.table), row.take) << row.why;
}

// Example for the king, 14, on A, 3, 6, 8, Q: 8 + 6 = 14 and 13 + 1 = 14 are both taken and the 3
// stays. For the 5 on A, A, 2, 7, 9, Q the small cards reach only 2 + 1 + 1 = 4, so nothing is
// taken. With four aces and a 2, the king takes 11 + 1 + 1 + 1, which is four cards, rather than
// 11 + 1 + 2, which is three.
INSTANTIATE_TEST_SUITE_P(
    Takes, LargestTakeTest,
    testing::Values(
        LargestTakeCase{"6-S", Cs({"A-S", "3-S", "6-H", "8-S", "Q-S"}), Cs({"6-H"}), "rank only"},
        LargestTakeCase{"9-S", Cs({"A-S", "3-S", "6-S", "8-S", "Q-S"}),
                        Cs({"6-S", "3-S", "8-S", "A-S"}), "3+6 before A+8"},
        LargestTakeCase{"K-H", Cs({"A-S", "3-S", "6-S", "8-S", "Q-S"}),
                        Cs({"8-S", "6-S", "Q-S", "A-S"}), "6+8 before Q+A"},
        LargestTakeCase{"Q-H", Cs({"A-S", "A-H", "2-S", "7-S", "9-S", "Q-S"}),
                        Cs({"Q-S", "9-S", "2-S", "A-H", "A-S"}), "rank, then 9+2+1+1"},
        LargestTakeCase{"J-H", Cs({"A-S", "A-H", "2-S", "7-S", "9-S", "Q-S"}),
                        Cs({"9-S", "2-S", "A-S"}), "the subset leaves out the later ace"},
        LargestTakeCase{"5-H", Cs({"A-S", "A-H", "2-S", "7-S", "9-S", "Q-S"}), {}, "nothing"},
        LargestTakeCase{"10-S", Cs({"5-S", "5-H", "4-S", "6-S", "3-S", "7-S"}),
                        Cs({"5-H", "5-S", "6-S", "4-S", "7-S", "3-S"}), "three groups"},
        LargestTakeCase{"A-S", Cs({"A-H", "10-S", "5-S", "6-S"}), Cs({"10-S", "A-H", "6-S", "5-S"}),
                        "10+1 and 5+6"},
        LargestTakeCase{"A-S", Cs({"10-S", "A-H"}), Cs({"A-H", "10-S"}), "one group 10+1"},
        LargestTakeCase{"A-S", Cs({"10-S", "A-H", "A-D"}), Cs({"A-H", "10-S", "A-D"}),
                        "10+1, then the other ace alone"},
        LargestTakeCase{"Q-S", Cs({"A-H", "2-S"}), Cs({"2-S", "A-H"}), "aces counted 11"},
        LargestTakeCase{"Q-S", Cs({"A-H", "A-D", "A-C"}), Cs({"A-H", "A-D", "A-C"}), "11+1+1"},
        LargestTakeCase{"Q-S", Cs({"A-H", "A-D"}), {}, "11 + 1 is no queen"},
        LargestTakeCase{"J-S", Cs({"A-H", "A-D", "A-C"}), Cs({"A-H", "A-D"}),
                        "the third ace stays"},
        LargestTakeCase{"J-S", Cs({"A-S", "A-H", "A-D", "A-C"}), Cs({"A-S", "A-H", "A-D", "A-C"}),
                        "two groups 11+1"},
        LargestTakeCase{"K-S", Cs({"A-H", "A-D", "2-S"}), Cs({"A-H", "A-D", "2-S"}), "11+1+2"},
        LargestTakeCase{"K-S", Cs({"A-H", "A-D", "2-S", "2-H"}), Cs({"A-H", "A-D", "2-S"}),
                        "the first two"},
        LargestTakeCase{"K-S", Cs({"A-S", "A-H", "A-D", "2-S"}), Cs({"A-S", "A-H", "2-S"}),
                        "three aces: 11+1+2, the third ace stays"},
        LargestTakeCase{"K-S", Cs({"A-S", "A-H", "A-D", "A-C", "2-S"}),
                        Cs({"A-S", "A-H", "A-D", "A-C"}), "11+1+1+1, the two stays"},
        LargestTakeCase{"J-S", Cs({"J-H", "6-S", "5-S", "A-S", "3-S", "3-H"}),
                        Cs({"J-H", "A-S", "5-S", "6-S"}), "3 and 3 stay"},
        LargestTakeCase{"8-S", Cs({"4-S", "8-H", "4-H", "8-D"}), Cs({"8-H", "8-D", "4-H", "4-S"}),
                        "ranks first in table order, then the group"}));

// The rows above are registered under the prefix Takes, so a plain test can use the same suite
// name without a clash.
TEST(LargestTakeTest, EmptyTableTakesNothingForEveryCard) {
    for (CardValue value : kAllCardValues) {
        EXPECT_TRUE(GetPossibleCardsToTakeWithSelected(Card(value, CardSuit::spades), {}).empty());
    }
}

TEST(LargestTakeTest, LeavesTheTableUntouched) {
    const Cards table = Cs({"A-S", "3-S", "6-S", "8-S", "Q-S"});
    const Cards copy = table;
    // The result is dropped on purpose. This table does hold groups for a 9, 3 + 6 and A + 8, so a
    // search that took cards out of its input would show here.
    GetPossibleCardsToTakeWithSelected(C("9-H"), table);
    EXPECT_EQ(table, copy);
}

// The limit is inclusive and the ace counts 1.
TEST(ExcludeCardsBiggerThanSelectedTest, KeepsCardsUpToTheValueInOrder) {
    const Cards table = Cs({"K-S", "A-S", "J-S", "10-S", "Q-S", "2-S"});
    // The limits 11 and 10 keep the same cards, because the jack already counts 12 and the ace is
    // measured by its small value. The 10 goes only when the limit falls to 9.
    EXPECT_EQ(ExcludeCardsBiggerThanSelected(table, 11), Cs({"A-S", "10-S", "2-S"}));
    EXPECT_EQ(ExcludeCardsBiggerThanSelected(table, 14), table);
    EXPECT_EQ(ExcludeCardsBiggerThanSelected(table, 10), Cs({"A-S", "10-S", "2-S"}));
    EXPECT_EQ(ExcludeCardsBiggerThanSelected(table, 9), Cs({"A-S", "2-S"}));
}

TEST(MoveCardToOtherArrayTest, MovesTheFirstEqualCardToTheEnd) {
    Cards from = Cs({"3-S", "5-H", "7-D", "5-C"});
    Cards to = Cs({"9-S"});
    // Rank and suit must both match: the 5 of the other suit stays, and the remaining cards keep
    // their order.
    MoveCardToOtherArray(from, to, C("5-H"));
    EXPECT_EQ(from, Cs({"3-S", "7-D", "5-C"}));
    EXPECT_EQ(to, Cs({"9-S", "5-H"}));
}

TEST(MoveCardToOtherArrayTest, LeavesBothUnchangedWithoutAMatch) {
    Cards from = Cs({"3-S", "5-H"});
    Cards to = Cs({"9-S"});
    // The same rank in another suit is no match, and a missing card leaves both lists as they were
    // instead of being an error.
    MoveCardToOtherArray(from, to, C("5-D"));
    EXPECT_EQ(from, Cs({"3-S", "5-H"}));
    EXPECT_EQ(to, Cs({"9-S"}));
}

TEST(MoveAcesToOtherArrayTest, MovesAcesInSourceOrderUpToTheCount) {
    Cards from = Cs({"A-D", "3-S", "A-S", "A-H"});
    Cards to = Cs({"9-S"});
    // Two of the three aces move, the first two in source order, and are added behind what the
    // target already holds. The third ace stays with the other card.
    MoveAcesToOtherArray(from, to, 2);
    EXPECT_EQ(from, Cs({"3-S", "A-H"}));
    EXPECT_EQ(to, Cs({"9-S", "A-D", "A-S"}));
}

TEST(MoveAcesToOtherArrayTest, MovesAllWhenFewerArePresent) {
    Cards from = Cs({"3-S", "A-S"});
    Cards to;
    // The count is an upper limit: three are asked for, one is there, and one moves.
    MoveAcesToOtherArray(from, to, 3);
    EXPECT_EQ(from, Cs({"3-S"}));
    EXPECT_EQ(to, Cs({"A-S"}));
}

}  // namespace
}  // namespace vorlin
