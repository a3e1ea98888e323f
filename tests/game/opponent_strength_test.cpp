// The computer's strength on the game screen: read from the preferences when a game starts and
// kept for the whole game; the strong and the gentle computer play their own choice at the
// normal computer's pace.
#include <gtest/gtest.h>

#include "ai/opponent_move.h"
#include "game_screen_fixture.h"

namespace vorlin::test {
namespace {

const Cards kUserHand = Cs({"2-D", "9-S", "J-C", "6-H", "4-C", "7-S"});

struct ComputerPosition {
    Cards userHand;
    Cards computerHand;
    Cards table;
};

// Positions for the computer, among which the levels choose differently.
const ComputerPosition kPositions[] = {
    {kUserHand, Cs({"K-H", "5-C", "10-D"}), Cs({"5-D", "9-C", "A-S"})},
    {kUserHand, Cs({"3-D", "Q-S", "8-H"}), Cs({"3-S", "5-H", "8-C", "A-C"})},
    {kUserHand, Cs({"A-D", "10-C", "2-C"}), Cs({"A-H", "10-S", "Q-C"})},
    {kUserHand, Cs({"7-D", "K-S", "4-D"}), Cs({"3-C", "4-S", "10-H", "K-D"})},
};

class OpponentStrengthTest : public GameScreenTest {
  protected:
    // The match as the computer gets the turn on the position.
    Match WithComputerOnMove(const ComputerPosition& position) {
        return Edited(Game().GetMatch(), [&](MatchParts& parts) {
            PlaceCards(parts, position.userHand, position.computerHand, position.table);
            parts.playerOnMoveTurn = Position::top;
        });
    }

    ChosenMove Expected(OpponentStrength strength, const Match& match) {
        RandomEngine random = *Game().random;  // the draws the game's turn will make
        return ChooseOpponentMove(strength, match, Position::top, random);
    }

    // A position where the level chooses otherwise than the normal computer. The gentle
    // computer's mistakes come by chance: the game's engine draws on until one shows.
    std::optional<Match> PositionWhereItDiffers(OpponentStrength strength) {
        for (int draw = 0; draw < 50; ++draw) {
            for (const ComputerPosition& position : kPositions) {
                const Match match = WithComputerOnMove(position);
                if (Expected(strength, match) != Expected(OpponentStrength::normal, match)) {
                    return match;
                }
            }
            (*Game().random)();
        }
        return std::nullopt;
    }

    // Plays the computer's turn from the match and answers its move, as recorded.
    Move ComputerMoveFrom(Match match) {
        const std::size_t before = match.GetMoves().size();
        Game().PlayFrom(std::move(match));
        EXPECT_TRUE(driver.AdvanceUntil(
            [&] { return Game().GetMatch().GetMoves().size() > before; }, 5000));
        return Game().GetMatch().GetMoves().back();
    }
};

void ExpectPlayed(const Move& move, const Match& match, const ChosenMove& chosen) {
    EXPECT_EQ(move.player, Position::top);
    EXPECT_EQ(move.card, match.GetPlayers().top.cards.at(chosen.handIndex));
    EXPECT_EQ(move.takenCards, chosen.take);
}

TEST_F(OpponentStrengthTest, TheGameKeepsTheStrengthStoredWhenItStarted) {
    for (OpponentStrength strength : {OpponentStrength::strong, OpponentStrength::gentle}) {
        SCOPED_TRACE(ToString(strength));
        Prefs().SetOpponentStrength(strength);
        OpenGame();
        ReachUserTurn();
        // A change in the menu during the game applies to the next one.
        Prefs().SetOpponentStrength(OpponentStrength::normal);
        EXPECT_EQ(Game().GetOpponentStrength(), strength);
        const std::optional<Match> match = PositionWhereItDiffers(strength);
        ASSERT_TRUE(match) << "no position tells the levels apart";
        const ChosenMove chosen = Expected(strength, *match);
        ExpectPlayed(ComputerMoveFrom(*match), *match, chosen);

        Game().InitNewVorlinGame();
        EXPECT_EQ(Game().GetOpponentStrength(), OpponentStrength::normal);
    }
}

TEST_F(OpponentStrengthTest, NormalIsTheDefaultAndPlaysAsEver) {
    OpenGame();
    ReachUserTurn();
    EXPECT_EQ(Game().GetOpponentStrength(), OpponentStrength::normal);
    const std::optional<Match> match = PositionWhereItDiffers(OpponentStrength::strong);
    ASSERT_TRUE(match);
    const ChosenMove chosen = Expected(OpponentStrength::normal, *match);
    ExpectPlayed(ComputerMoveFrom(*match), *match, chosen);
}

// The same pauses as the normal computer's: 600 ms before a discard, 600 and 600 ms for a
// shown take, with the chosen card face up and the cards to take marked in between.
TEST_F(OpponentStrengthTest, TheStrongComputerShowsItsTakeAtTheNormalPace) {
    Prefs().SetOpponentStrength(OpponentStrength::strong);
    OpenGame();
    ReachUserTurn();
    Match match = WithComputerOnMove({kUserHand, Cs({"K-H", "3-C"}), Cs({"10-D", "4-S"})});
    const ChosenMove chosen = Expected(OpponentStrength::strong, match);
    ASSERT_FALSE(chosen.IsDiscard()) << "the king takes ten and four: the only take";
    const std::int64_t start = driver.NowMs();
    Game().PlayFrom(match);
    driver.AdvanceMs(599);
    EXPECT_FALSE(Game().OpponentChosenCardIndex());
    driver.AdvanceMs(1);
    EXPECT_EQ(Game().OpponentChosenCardIndex(), static_cast<int>(chosen.handIndex));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, true}));
    driver.AdvanceMs(600);
    EXPECT_FALSE(Game().OpponentChosenCardIndex());
    EXPECT_TRUE(Game().GetMatch().GetTableCards().empty());
    EXPECT_EQ(driver.NowMs() - start, 1200);
}

}  // namespace
}  // namespace vorlin::test
