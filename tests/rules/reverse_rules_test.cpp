/*
 * Checks what a played card takes in the reverse variant, given the cards the user has marked on
 * the table. A take is the marked cards, in table order, followed by whatever the card can still
 * take from the rest; an invalid selection is refused as a whole. Fixed rows pin exact cards and
 * order, and random deals check the general rule that an accepted take leaves nothing takeable.
 */
#include "rules/reverse_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "rules/deck.h"
#include "rules/taking_rules.h"
#include "support/cards.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// Marks by card equality and keeps the order of `table`. The order of `selected` is lost, so a row
// whose take is accepted must list its selection in table order to match.
TableCards MarkedTable(const Cards& table, const Cards& selected) {
    TableCards tableCards;
    for (const Card& card : table) {
        const bool marked = std::find(selected.begin(), selected.end(), card) != selected.end();
        tableCards.emplace_back(card, marked);
    }
    return tableCards;
}

struct ReverseCase {
    Cards table;
    std::string played;
    Cards selected;
    // An empty Cards is a different result from none: the card takes nothing and may be discarded.
    std::optional<Cards> take;  // none: refused
    Cards completion;
    std::string why;
};

// GoogleTest finds this overload through the argument's namespace and prints the reason in place
// of the raw bytes.
void PrintTo(const ReverseCase& row, std::ostream* os) {
    *os << row.why;
}

class ReverseTakeTest : public testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseTakeTest, TakesTheSelectionThenWhatTheCardCanStillTake) {
    const ReverseCase& row = GetParam();
    const auto take = ComposeReverseTake(C(row.played), MarkedTable(row.table, row.selected));
    ASSERT_EQ(take.has_value(), row.take.has_value()) << row.why;
    if (!take) return;
    EXPECT_EQ(take->selection, row.selected) << row.why;
    EXPECT_EQ(take->completion, row.completion) << row.why;
    EXPECT_EQ(take->All(), *row.take) << row.why;
}

const Cards kQueenTable = Cs({"A-S", "A-H", "2-S", "7-S", "9-S", "Q-S"});

// Groups count a queen as 13 and an ace as 1 or 11. On the queen table 9 + 2 + 1 + 1 makes 13, and
// so does 11 + 2, which is why A-S, 2-S and Q-S form a valid selection. A take is not necessarily
// the one with most cards: for the 10, the row expects 4 + 6 although 5 + 4 + 1 makes 10 too.
INSTANTIATE_TEST_SUITE_P(
    Takes, ReverseTakeTest,
    testing::Values(
        ReverseCase{kQueenTable,
                    "Q-H",
                    {},
                    Cs({"Q-S", "9-S", "2-S", "A-H", "A-S"}),
                    Cs({"Q-S", "9-S", "2-S", "A-H", "A-S"}),
                    "the largest take"},
        ReverseCase{kQueenTable,
                    "Q-H",
                    Cs({"A-S", "2-S", "Q-S"}),
                    Cs({"A-S", "2-S", "Q-S"}),
                    {},
                    "A-H, 7 and 9 hold no group of 13"},
        ReverseCase{kQueenTable, "Q-H", Cs({"Q-S"}), Cs({"Q-S", "9-S", "2-S", "A-H", "A-S"}),
                    Cs({"9-S", "2-S", "A-H", "A-S"}), "the rank, then the group"},
        ReverseCase{kQueenTable, "Q-H", Cs({"A-S", "A-H", "2-S", "9-S"}),
                    Cs({"A-S", "A-H", "2-S", "9-S", "Q-S"}), Cs({"Q-S"}),
                    "the group, then the rank"},
        ReverseCase{kQueenTable, "Q-H", Cs({"7-S"}), std::nullopt, {}, "one card of another rank"},
        ReverseCase{kQueenTable, "5-H", {}, Cards{}, {}, "a 5 takes nothing"},
        ReverseCase{kQueenTable, "6-H", {}, Cards{}, {}, "a 6 takes nothing"},
        ReverseCase{Cs({"A-S", "10-S"}),
                    "A-H",
                    {},
                    Cs({"10-S", "A-S"}),
                    Cs({"10-S", "A-S"}),
                    "one group 10 + 1"},
        ReverseCase{Cs({"A-S", "10-S"}),
                    "A-H",
                    Cs({"A-S"}),
                    Cs({"A-S"}),
                    {},
                    "the 10 alone is no group of 11"},
        ReverseCase{Cs({"A-S", "10-S"}), "A-H", Cs({"10-S"}), std::nullopt, {}, "a lone 10"},
        ReverseCase{Cs({"3-S", "4-S", "7-S"}), "7-H", Cs({"3-S", "4-S"}), Cs({"3-S", "4-S", "7-S"}),
                    Cs({"7-S"}), "the rank added"},
        ReverseCase{Cs({"3-S", "4-S", "7-S"}),
                    "7-H",
                    {},
                    Cs({"7-S", "4-S", "3-S"}),
                    Cs({"7-S", "4-S", "3-S"}),
                    "rank first, then the group"},
        ReverseCase{Cs({"5-S", "6-S", "4-S", "A-S"}),
                    "10-H",
                    {},
                    Cs({"4-S", "6-S"}),
                    Cs({"4-S", "6-S"}),
                    "5 + 1 is no group of 10"},
        ReverseCase{Cs({"5-S", "6-S", "4-S", "A-S"}),
                    "10-H",
                    Cs({"5-S", "6-S"}),
                    std::nullopt,
                    {},
                    "5 + 6 is 11"}));

// With the same table every card other than a 5 or a 6 takes something.
TEST(ReverseTakeTest, OnlyCardsThatTakeNothingMayBeDiscarded) {
    for (CardValue value : kAllCardValues) {
        const Card played(value, CardSuit::diamonds);
        const bool takesNothing = value == CardValue::five || value == CardValue::six;
        // A 3 takes 2 + 1, and a king, worth 14, takes Q-S with an ace, 13 + 1; no cards on this
        // table add up to 5 or 6.
        EXPECT_EQ(GetCardsLeftToTakeForReverseMove(played, kQueenTable).empty(), takesNothing)
            << played.GetCardString();
    }
}

// Whatever valid selection the user makes, nothing the card could take is left on the table.
TEST(ReverseTakeTest, LeavesNoTakeBehindOnDealtTables) {
    // uniform_int_distribution may draw different sizes from one standard library to another, so
    // the test relies on a property of any deal and not on fixed results.
    std::mt19937_64 random(99);
    for (int deal = 0; deal < 500; ++deal) {
        const Cards deck = GetNewDeck(random);
        const auto size = std::uniform_int_distribution<int>(0, 12)(random);
        TableCards table;
        for (int i = 0; i < size; ++i) {
            table.emplace_back(deck[static_cast<std::size_t>(i)], random() % 3 == 0);
        }
        // At most the first 12 of 52 cards lie on the table, so the last one can't be among them.
        const Card played = deck.back();
        const auto take = ComposeReverseTake(played, table);
        if (!take) continue;
        Cards left;
        for (const TableCard& tableCard : table) {
            const Cards all = take->All();
            if (std::find(all.begin(), all.end(), tableCard.card) == all.end()) {
                left.push_back(tableCard.card);
            }
        }
        // A take holding a card twice, or one not on the table, would push this sum above the
        // table size.
        EXPECT_EQ(left.size() + take->All().size(), table.size()) << "deal " << deal;
        EXPECT_TRUE(GetCardsLeftToTakeForReverseMove(played, left).empty()) << "deal " << deal;
    }
}

}  // namespace
}  // namespace vorlin
