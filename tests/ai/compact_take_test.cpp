// The look-ahead's take on compact cards must be the rules' take, card for card and in order:
// the strong player's playouts and its own moves are judged by the rules.
#include "ai/compact_take.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/deck.h"
#include "rules/random_source.h"
#include "rules/taking_rules.h"
#include "support/cards.h"

namespace vorlin {
namespace {

using test::Cs;

// Joins the codes in list order, so comparing two strings compares the order of the cards too.
std::string Codes(const Cards& cards) {
    std::string codes;
    for (const Card& card : cards) codes += card.GetCardString() + " ";
    return codes;
}

void ExpectSameTake(const Card& played, const Cards& table) {
    const Cards rules = GetPossibleCardsToTakeWithSelected(played, table);
    const CardList compact = LargestTake(ToCardId(played), ToCardList(table));
    EXPECT_EQ(Codes(ToCards(compact)), Codes(rules))
        << played.GetCardString() << " on " << Codes(table);
    // CanTake is a separate call from LargestTake, so it is held to the rules on its own: true
    // exactly when their take is not empty.
    EXPECT_EQ(CanTake(ToCardId(played), ToCardList(table)), !rules.empty())
        << played.GetCardString() << " on " << Codes(table);
}

// The other tests convert cards to ids and back, so their results mean something only if this
// holds for the whole deck.
TEST(CompactTakeTest, CardIdsRoundTripWithTheirPoints) {
    for (const Card& card : GetNewDeck()) {
        const CardId id = ToCardId(card);
        EXPECT_EQ(ToCard(id), card);
        EXPECT_EQ(PointsOf(id), card.GetPointsValue()) << card.GetCardString();
        EXPECT_EQ(SmallValueOf(id), card.GetTableValue(false));
        EXPECT_EQ(BigValueOf(id), card.GetTableValue(true));
    }
}

// Tables where the order of groups and the aces decide what is taken.
TEST(CompactTakeTest, TheRulesHardCasesTakeTheSameCardsInTheSameOrder) {
    // An ace counts 1 or 11, so groups compete for it: for the king's 14, the first table's ace
    // fits the 3 as 11 or the queen as 1.
    const struct {
        const char* played;
        Cards table;
    } cases[] = {
        {"K-S", Cs({"A-H", "3-S", "6-C", "8-D", "Q-H"})},
        {"K-S", Cs({"A-H", "A-D", "2-S", "2-C"})},
        {"K-S", Cs({"A-H", "A-D", "A-S", "A-C", "2-S"})},
        {"K-S", Cs({"A-H", "A-D", "2-S"})},
        {"Q-S", Cs({"A-H", "A-D", "A-S", "7-C"})},
        {"J-S", Cs({"J-H", "6-C", "5-D", "A-H", "3-S", "3-C"})},
        {"J-S", Cs({"A-H", "A-D", "A-S", "A-C"})},
        {"A-S", Cs({"A-H", "10-S", "5-C", "6-D", "A-D"})},
        {"A-S", Cs({"10-S"})},
        {"10-D", Cs({"5-H", "6-C", "4-S", "A-D"})},
        {"7-C", Cs({"3-H", "4-C", "7-S", "2-D", "5-S"})},
        {"9-C", Cs({})},
    };
    for (const auto& c : cases) ExpectSameTake(test::C(c.played), c.table);
}

TEST(CompactTakeTest, RandomTablesTakeTheSameCardsInTheSameOrder) {
    RandomEngine random(17);
    for (int round = 0; round < 3000; ++round) {
        const Cards deck = GetNewDeck(random);
        const std::size_t tableSize = RandomIndex(random, 15);
        const Cards table(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(tableSize));
        // Plays the four cards that follow the table in the deck: with tableSize 5, the table is
        // deck[0] to deck[4] and deck[5] to deck[8] are played, so no played card also lies on the
        // table.
        for (std::size_t i = tableSize; i < tableSize + 4; ++i) ExpectSameTake(deck[i], table);
        // Ends at the first round that fails, since one broken rule could otherwise report
        // thousands of tables.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace vorlin
