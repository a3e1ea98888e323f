/*
 * Builds a match from a known hand and table, marks some of the table cards and checks which hand
 * cards would take exactly those. The rows of one case table share the hand and the table, and
 * differ in variant, marks and player on move. Each row gets its own match from OnTable, so marks
 * never carry over, and the answer is compared whole as one flag per hand card.
 */
#include "match/selection_takers.h"

#include <gtest/gtest.h>

#include "support/cards.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// The hand goes to the bottom player whoever is on move, so passing top gives a turn on which the
// bottom hand has to show no takers.
Match OnTable(GameType variant, const Cards& hand, const Cards& table, const Cards& marked,
              Position onMove = Position::bottom) {
    MatchParts parts;
    parts.variant = variant;
    parts.players.bottom.cards = hand;
    // Cards go down unmarked; the marks come from SelectTableCards once the match exists.
    for (const Card& card : table) parts.tableCards.emplace_back(card, false);
    parts.playerOnMoveTurn = onMove;
    Match match = *Match::FromParts(parts);
    match.SelectTableCards(marked);
    return match;
}

TEST(HandCardsTakingTheSelection, MarksTheCardsThatTakeExactlyWhatIsMarked) {
    const Cards hand = Cs({"8-H", "Q-S", "K-D", "2-C", "A-S"});
    const Cards table = Cs({"5-H", "3-D", "Q-D", "8-S", "A-C"});
    struct Case {
        const char* name;
        GameType variant;
        Cards marked;
        Position onMove;
        // One flag per card, in the order of the hand: {1, 0, 0, 0, 0} names 8-H alone, since 5 +
        // 3 = 8.
        std::vector<bool> takers;
    };
    const Case cases[] = {
        {"nothing marked", GameType::regular, {}, Position::bottom, {0, 0, 0, 0, 0}},
        {"a sum", GameType::regular, Cs({"5-H", "3-D"}), Position::bottom, {1, 0, 0, 0, 0}},
        {"a sum and an equal card",
         GameType::regular,
         Cs({"5-H", "3-D", "8-S"}),
         Position::bottom,
         {1, 0, 0, 0, 0}},
        {"an equal card", GameType::regular, Cs({"Q-D"}), Position::bottom, {0, 1, 0, 0, 0}},
        {"the ace as one", GameType::regular, Cs({"A-C"}), Position::bottom, {0, 0, 0, 0, 1}},
        {"no card of the hand takes it",
         GameType::regular,
         Cs({"5-H"}),
         Position::bottom,
         {0, 0, 0, 0, 0}},
        {"the computer's shown take",
         GameType::regular,
         Cs({"5-H", "3-D"}),
         Position::top,
         {0, 0, 0, 0, 0}},
        // The reverse rule adds whatever else the card can take: marked in part, no card takes
        // exactly the marks.
        {"reverse, in part",
         GameType::reverse,
         Cs({"5-H", "3-D"}),
         Position::bottom,
         {0, 0, 0, 0, 0}},
        {"reverse, everything",
         GameType::reverse,
         Cs({"5-H", "3-D", "8-S"}),
         Position::bottom,
         {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Match match = OnTable(c.variant, hand, table, c.marked, c.onMove);
        EXPECT_EQ(HandCardsTakingTheSelection(match), c.takers) << c.name;
    }
}

}  // namespace
}  // namespace vorlin
