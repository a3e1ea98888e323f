/*
 * Checks that the computer's choice is reported as positions on the table and in the hand, as a
 * player's touches would give it. A move with no table positions is either a discard or a reverse
 * take.
 */
#include "ai/move_as_computer.h"

#include <gtest/gtest.h>

#include "support/cards.h"

namespace vorlin {
namespace {

using test::Cs;

TEST(MoveAsComputer, TellsTheTakeAsTablePositionsInTheTakesOrder) {
    RandomEngine random(1);
    const Cards table = Cs({"A-H", "3-D", "6-C", "8-S", "Q-H"});
    const TouchedMove regular =
        ChooseMoveAsTheComputer(Cs({"6-S", "9-S", "K-S"}), table, GameType::regular, random);
    EXPECT_EQ(regular.tablePositions, (std::vector<std::size_t>{3, 2, 4, 0}));  // 8, 6, Q, A
    EXPECT_EQ(regular.handPosition, 2u);

    // The reverse rule completes the take: only the card is played.
    const TouchedMove reverse =
        ChooseMoveAsTheComputer(Cs({"6-S", "9-S", "K-S"}), table, GameType::reverse, random);
    // The 6 of spades is played for the 6 on the table, yet no table position is reported.
    EXPECT_TRUE(reverse.tablePositions.empty());
    EXPECT_EQ(reverse.handPosition, 0u);
}

TEST(MoveAsComputer, DiscardsAsTheComputerWhenNothingCanBeTaken) {
    RandomEngine random(1);
    // None of K, 5 and 7 can take the 8, so the choice falls through to the regular discard.
    const TouchedMove move =
        ChooseMoveAsTheComputer(Cs({"K-S", "5-S", "7-S"}), Cs({"8-H"}), GameType::regular, random);
    EXPECT_TRUE(move.tablePositions.empty());
    EXPECT_EQ(move.handPosition, 1u) << "the first card worth no points";
}

}  // namespace
}  // namespace vorlin
