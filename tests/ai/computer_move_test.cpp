/*
 * Checks which card of a hand the computer plays to take, and what it takes with it. Each row
 * gives a variant, a hand and a table, and a single parameterized test compares the whole result.
 * Regular play wants the most points and then the most cards, reverse play the fewest of both, and
 * the earlier card wins a full tie.
 */
#include "ai/computer_move.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "support/cards.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// The points include those of the played card when it takes something, and the index is the card's
// place in the hand.
struct Expected {
    Cards cards;
    int points;
    std::string card;
    int index;
};

struct BestMoveCase {
    GameType gameType;
    Cards hand;
    Cards table;
    // No value means there is no move at all. That differs from an Expected with no cards, which
    // regular play gives when nothing can be taken.
    std::optional<Expected> best;
    std::string why;
};

void PrintTo(const BestMoveCase& row, std::ostream* os) {
    *os << row.why;
}

class BestMoveTest : public testing::TestWithParam<BestMoveCase> {};

TEST_P(BestMoveTest, ChoosesByPointsThenByCards) {
    const BestMoveCase& row = GetParam();
    const auto best = GetBestComputerMoveForTaking(row.hand, row.table, row.gameType);
    // Asserted first, since the lines below dereference both optionals. After it, an empty result
    // means that the row expected none.
    ASSERT_EQ(best.has_value(), row.best.has_value()) << row.why;
    if (!best) return;
    // Compares the order of the taken cards too, not just which they are.
    EXPECT_EQ(best->cards, row.best->cards) << row.why;
    EXPECT_EQ(best->points, row.best->points) << row.why;
    EXPECT_EQ(best->computerCard, C(row.best->card)) << row.why;
    EXPECT_EQ(best->computerCardIndex, row.best->index) << row.why;
}

constexpr GameType kRegular = GameType::regular;
constexpr GameType kReverse = GameType::reverse;

// J, Q and K count 12, 13 and 14 here, and an ace 1 or 11. In the first row the king takes 8 + 6
// and Q + A, and the king, queen and ace make the 3 points. The ten of diamonds is worth 2 and the
// other tens 1, so playing it on two tens makes 4 points against 3. In the row with Q-H and K-H,
// the queen takes the queen and 2 + A (2 + 11): three cards, which beats the king's equal points
// with fewer.
INSTANTIATE_TEST_SUITE_P(
    Moves, BestMoveTest,
    testing::Values(
        BestMoveCase{kRegular, Cs({"6-H", "9-H", "K-H"}), Cs({"A-S", "3-S", "6-S", "8-S", "Q-S"}),
                     Expected{Cs({"8-S", "6-S", "Q-S", "A-S"}), 3, "K-H", 2}, "Q, A and the king"},
        BestMoveCase{kReverse, Cs({"6-H", "9-H", "K-H"}), Cs({"A-S", "3-S", "6-S", "8-S", "Q-S"}),
                     Expected{Cs({"6-S"}), 0, "6-H", 0}, "the fewest points"},
        BestMoveCase{kReverse, Cs({"5-H", "9-H"}), Cs({"A-S", "A-H", "2-S", "7-S", "9-S", "Q-S"}),
                     std::nullopt, "the 5 takes nothing"},
        BestMoveCase{kReverse, Cs({"9-H", "5-H"}), Cs({"A-S", "A-H", "2-S", "7-S", "9-S", "Q-S"}),
                     std::nullopt, "a later card that takes nothing cancels the earlier take"},
        BestMoveCase{kRegular, Cs({"K-H", "5-H"}), Cs({"7-S"}), Expected{{}, 0, "K-H", 0},
                     "nothing can be taken: the first card stands for it"},
        BestMoveCase{kRegular, Cs({"9-H", "5-H"}), Cs({"5-S", "4-S", "9-S"}),
                     Expected{Cs({"9-S", "4-S", "5-S"}), 0, "9-H", 0}, "more cards"},
        BestMoveCase{kRegular, Cs({"5-H", "9-H"}), Cs({"5-S", "4-S", "9-S"}),
                     Expected{Cs({"9-S", "4-S", "5-S"}), 0, "9-H", 1}, "more cards, later"},
        BestMoveCase{kReverse, Cs({"9-H", "5-H"}), Cs({"5-S", "4-S", "9-S"}),
                     Expected{Cs({"5-S"}), 0, "5-H", 1}, "equal points, fewer cards"},
        BestMoveCase{kRegular, Cs({"10-D", "10-H"}), Cs({"10-S", "10-C"}),
                     Expected{Cs({"10-S", "10-C"}), 4, "10-D", 0}, "4 points against 3"},
        BestMoveCase{kRegular, Cs({"10-H", "10-D"}), Cs({"10-S", "10-C"}),
                     Expected{Cs({"10-S", "10-C"}), 4, "10-D", 1}, "the played card's points"},
        BestMoveCase{kRegular, Cs({"Q-H", "K-H"}), Cs({"A-S", "A-H", "2-S", "Q-S"}),
                     Expected{Cs({"Q-S", "2-S", "A-S"}), 3, "Q-H", 0}, "equal points, more cards"},
        BestMoveCase{kRegular, Cs({"J-H", "3-H", "4-H"}), Cs({"A-S", "2-S", "A-H", "3-S"}),
                     Expected{Cs({"A-S", "A-H"}), 3, "J-H", 0}, "11 + 1"},
        BestMoveCase{kReverse, Cs({"J-H", "3-H", "4-H"}), Cs({"A-S", "2-S", "A-H", "3-S"}),
                     Expected{Cs({"3-S", "2-S", "A-S"}), 1, "3-H", 1}, "1 point, the fewest"},
        BestMoveCase{kRegular, Cs({"4-H", "4-D"}), Cs({"4-S"}), Expected{Cs({"4-S"}), 0, "4-H", 0},
                     "a full tie keeps the earlier card"},
        BestMoveCase{kReverse, Cs({"4-H", "4-D"}), Cs({"4-S"}), Expected{Cs({"4-S"}), 0, "4-H", 0},
                     "a full tie keeps the earlier card"},
        BestMoveCase{kRegular, Cs({"A-H", "3-H"}), Cs({"3-S"}), Expected{Cs({"3-S"}), 0, "3-H", 1},
                     "a card worth points that takes nothing scores nothing"},
        BestMoveCase{kRegular, {}, Cs({"3-S"}), std::nullopt, "an empty hand"}));

}  // namespace
}  // namespace vorlin
