/*
 * Compares the subset-sum search with a brute-force reference that walks the subsets in a fixed
 * order and returns the first match, so the two must agree on the very cards chosen and their
 * order, not just on whether a group exists. Random tables cover ordinary deals and tables crowded
 * with small cards, with both ways of counting an ace and targets from 1 to 14; fixed rows pin the
 * edge cases.
 */
#include "rules/subset_sum.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "rules/deck.h"
#include "support/cards.h"

namespace vorlin {
namespace {

using test::Cs;

// Every subset of the candidates, in ascending order of the sum of 2^position: the first one with
// the exact sum is the group, listed from the last candidate towards the first.
Cards ExhaustiveSubsetSum(const Cards& cards, int sum, bool aceIsBig) {
    Cards candidates;
    std::vector<int> values;
    for (const Card& card : cards) {
        // A card worth more than the target can't belong to a group; dropping an equal one also
        // rules out groups of a single card.
        if (card.GetTableValue(aceIsBig) >= sum) continue;
        candidates.push_back(card);
        values.push_back(card.GetTableValue(aceIsBig));
    }
    // Tables here have at most 15 cards, so at most 32768 sums; the shift needs fewer than 32
    // candidates.
    const std::uint32_t count = 1u << candidates.size();
    std::vector<int> sums(count, 0);
    for (std::uint32_t mask = 1; mask < count; ++mask) {
        // Clearing the lowest bit gives a smaller mask whose sum is already stored: sums[6] =
        // sums[4] + values[1]. The loop starts at 1 because __builtin_ctz is undefined for 0.
        const int lowest = __builtin_ctz(mask);
        sums[mask] = sums[mask & (mask - 1)] + values[static_cast<std::size_t>(lowest)];
        if (sums[mask] != sum) continue;
        Cards group;
        // The decrement inside the test lets an unsigned index reach 0 and stop without wrapping
        // into the body.
        for (std::size_t position = candidates.size(); position-- > 0;) {
            if (mask & (1u << position)) group.push_back(candidates[position]);
        }
        return group;
    }
    return {};
}

TEST(SubsetSumTest, MatchesTheExhaustiveSearchOnDealtTables) {
    std::mt19937_64 random(20240611);
    for (int deal = 0; deal < 400; ++deal) {
        const Cards deck = GetNewDeck(random);
        const auto size = std::uniform_int_distribution<int>(0, 15)(random);
        const Cards table(deck.begin(), deck.begin() + size);
        for (int sum = 1; sum <= 14; ++sum) {
            for (bool aceIsBig : {false, true}) {
                ASSERT_EQ(GetCardsForSubsetSum(table, sum, aceIsBig),
                          ExhaustiveSubsetSum(table, sum, aceIsBig))
                    << "deal " << deal << ", sum " << sum << ", aceIsBig " << aceIsBig;
            }
        }
    }
}

// Tables of many small cards have many groups per target: the choice among them matters.
TEST(SubsetSumTest, MatchesTheExhaustiveSearchOnTablesOfSmallCards) {
    std::mt19937_64 random(7);
    Cards small;
    for (CardValue value :
         {CardValue::ace, CardValue::two, CardValue::three, CardValue::four, CardValue::five}) {
        for (CardSuit suit : kAllCardSuits) small.emplace_back(value, suit);
    }
    for (int deal = 0; deal < 200; ++deal) {
        // Each shuffle starts from the previous order, and the 20 small cards stay distinct, so
        // the 14 taken contain no duplicate.
        std::shuffle(small.begin(), small.end(), random);
        const Cards table(small.begin(), small.begin() + 14);
        for (int sum = 1; sum <= 14; ++sum) {
            for (bool aceIsBig : {false, true}) {
                ASSERT_EQ(GetCardsForSubsetSum(table, sum, aceIsBig),
                          ExhaustiveSubsetSum(table, sum, aceIsBig))
                    << "deal " << deal << ", sum " << sum << ", aceIsBig " << aceIsBig;
            }
        }
    }
}

struct SubsetCase {
    Cards cards;
    int sum;
    bool aceIsBig;
    Cards group;
    const char* why;
};

void PrintTo(const SubsetCase& row, std::ostream* os) {
    *os << row.why;
}

class SubsetSumCaseTest : public testing::TestWithParam<SubsetCase> {};

TEST_P(SubsetSumCaseTest, FindsTheDefinedGroup) {
    const SubsetCase& row = GetParam();
    EXPECT_EQ(GetCardsForSubsetSum(row.cards, row.sum, row.aceIsBig), row.group) << row.why;
}

// For 12, 9 + 2 + A-S is mask 21 and 9 + 2 + A-H is mask 22, so the earlier ace is taken. For 9, 3
// + 6 is mask 6 and comes before 1 + 8, mask 9. With aces counted 11, both are dropped as
// candidates for target 11.
INSTANTIATE_TEST_SUITE_P(
    Groups, SubsetSumCaseTest,
    testing::Values(
        SubsetCase{{}, 9, false, {}, "no cards"},
        SubsetCase{Cs({"9-S"}), 9, false, {}, "a card equal to the target is no group"},
        SubsetCase{Cs({"A-S", "A-H", "2-S", "7-S", "9-S"}), 12, false, Cs({"9-S", "2-S", "A-S"}),
                   "leaves out the later ace"},
        SubsetCase{Cs({"A-S", "3-S", "6-S", "8-S"}), 9, false, Cs({"6-S", "3-S"}),
                   "3+6 leaves out the last candidate"},
        SubsetCase{Cs({"A-S", "2-S"}), 13, true, Cs({"2-S", "A-S"}), "the ace counted 11"},
        SubsetCase{Cs({"A-S", "A-H"}), 11, true, {}, "an ace counted 11 is no group of 11"},
        SubsetCase{Cs({"4-S", "6-S"}), 0, false, {}, "nothing to make"}));

}  // namespace
}  // namespace vorlin
