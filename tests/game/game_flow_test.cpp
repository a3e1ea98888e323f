/*
 * Plays the game screen by touches on the virtual clock, from its opening to a winner and on into
 * the next game. One test stops at the user's first turn and counts the cards dealt. The other
 * loops over decks, the user discarding the first hand card each move, and compares the running
 * totals with the board after each deck.
 */
#include <gtest/gtest.h>

#include "game/game_vc.h"
#include "game_screen_fixture.h"

namespace vorlin::test {
namespace {

using GameFlow = GameScreenTest;

TEST_F(GameFlow, SmokeAWholeDealStartsAndTheUserGetsTheTurn) {
    GameVC& game = OpenGame();
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 1);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return game.IsChoosingCardEnabled(); }, 20000));
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards.size(), 6u);
    EXPECT_EQ(game.GetMatch().GetPlayers().top.cards.size(), 6u);
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 4u);
    // 52 cards less two hands of 6 and the 4 on the table leave 36, enough for three more dealings
    // of 12.
    EXPECT_EQ(game.GetMatch().GetDeck().size(), 36u);
}

// Deck after deck by touches until the game has a winner, then the next game on the same
// screen. The reward keeps interstitials out of the way.
TEST_F(GameFlow, SmokeAWholeGameToItsWinnerThenTheNext) {
    Prefs().SetNoAdsReward();
    GameVC& game = OpenGame(7);
    int singleGames = 0;
    for (;;) {
        ASSERT_TRUE(PlayByDiscardingUntil([&] { return driver.IsVisible("EndPanel"); }))
            << "single game " << singleGames + 1 << " never ended";
        ++singleGames;
        const Player& top = game.GetMatch().GetPlayers().top;
        const Player& bottom = game.GetMatch().GetPlayers().bottom;
        ASSERT_EQ(top.singleGamePoints.size(), static_cast<std::size_t>(singleGames));
        const int deckPoints = top.singleGamePoints.back() + bottom.singleGamePoints.back();
        // The cards carry 22 points and taking more of them earns 3: 25 together, or 22 when both
        // took 26. Notch points are kept outside these figures.
        EXPECT_TRUE(deckPoints == 22 || deckPoints == 25) << deckPoints;
        EXPECT_EQ(driver.Text("TPPoints"), std::to_string(top.allGamesPoints));
        EXPECT_EQ(driver.Text("BPPoints"), std::to_string(bottom.allGamesPoints));
        if (driver.IsVisible("EndPanel/NewGameButton")) break;
        // Bounds the loop, so a game that no deck decides fails here instead of running forever.
        ASSERT_LT(singleGames, 20);
        ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
    }
    const int top = game.GetMatch().GetPlayers().top.allGamesPoints;
    const int bottom = game.GetMatch().GetPlayers().bottom.allGamesPoints;
    EXPECT_NE(top, bottom);
    EXPECT_GE(std::max(top, bottom), 101);

    ASSERT_TRUE(driver.Touch("EndPanel/NewGameButton"));
    EXPECT_EQ(&Game(), &game);
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
    // The last deck ended on its fourth dealing, so 1 means a new deck is in play.
    ASSERT_TRUE(
        driver.AdvanceUntil([&] { return game.GetMatch().GetCurrentDealing() == 1; }, 5000));
    EXPECT_TRUE(game.GetMatch().GetPlayers().top.singleGamePoints.empty());
}

}  // namespace
}  // namespace vorlin::test
