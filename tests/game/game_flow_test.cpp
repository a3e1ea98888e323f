#include <gtest/gtest.h>

#include "game/game_vc.h"
#include "game_screen_fixture.h"
#include "rules/delays.h"

namespace vorlin::test {
namespace {

using GameFlow = GameScreenTest;

TEST_F(GameFlow, SmokeAWholeDealStartsAndTheUserGetsTheTurn) {
    GameVC& game = OpenGame();
    EXPECT_EQ(PlayerPrefsUtils::GetGamesPlayedCount(), 1);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return game.isChoosingCardEnabled; }, 20000));
    EXPECT_EQ(game.players->bottom.cards.size(), 6u);
    EXPECT_EQ(game.players->top.cards.size(), 6u);
    EXPECT_EQ(game.tableCards.size(), 4u);
    EXPECT_EQ(game.deck.size(), 36u);
    std::cerr << "at " << driver.NowMs() << " status: " << Status() << "\n";
}

}  // namespace
}  // namespace vorlin::test
