// The two piles of taken cards: the user may look through his own, never through the opponent's.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"

namespace vorlin::test {
namespace {

const Cards kHand = Cs({"9-S", "2-D", "J-C", "6-H", "4-C", "7-S"});

class TakenPiles : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        OpenGame();
        ReachUserTurn();
        SetPosition({kHand, Cs({"8-H", "3-D"}), Cs({"5-H", "4-S", "Q-D"})});
    }
};

TEST_F(TakenPiles, MyPileBeforeAnyTakeOnlyTellsSo) {
    const std::size_t mark = SoundCount();
    ASSERT_TRUE(driver.Touch("BPTakenButton"));
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), "Moje odnete karte");
    EXPECT_EQ(AlertMessage(), "Nema odnetih karata u trenutnoj partiji.");
    EXPECT_FALSE(driver.IsVisible("TakenCardsPanel"));
    EXPECT_EQ(SoundsFrom(mark), std::vector<std::string>{"Audio/button"});
}

TEST_F(TakenPiles, MyPileShowsTheCardsInTheOrderTakenFromTheTop) {
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    ASSERT_TRUE(TouchHandCard(C("9-S")));
    engine::Element& scroll = driver.Require("TakenCardsPanel/GridContainer");
    scroll.Edit<engine::ScrollView>()->normalizedPosition = {0, 0};

    ASSERT_TRUE(driver.Touch("BPTakenButton"));
    EXPECT_FALSE(AlertShown());
    ASSERT_TRUE(driver.IsVisible("TakenCardsPanel"));
    engine::Element& grid = driver.Require("TakenCardsPanel/GridContainer/Grid");
    std::vector<std::string> pictures;
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
        pictures.push_back(engine::HeadlessDriver::ImageOf(grid.Child(i)));
    }
    std::vector<std::string> expected;
    for (const Card& card : Cs({"5-H", "4-S", "9-S"})) {
        expected.push_back(*Card::GetCardSpritePath(card));
    }
    EXPECT_EQ(pictures, expected);
    EXPECT_EQ(scroll.Get<engine::ScrollView>()->normalizedPosition, (engine::Vec2{0, 1}));

    // Looking again does not add the cards twice.
    ASSERT_TRUE(driver.Touch("TakenCardsPanel/CloseButton"));
    EXPECT_FALSE(driver.IsVisible("TakenCardsPanel"));
    ASSERT_TRUE(driver.Touch("BPTakenButton"));
    EXPECT_EQ(grid.ChildCount(), 3u);
}

TEST_F(TakenPiles, TheOpponentsPileNeverShowsItsCards) {
    const auto message = [&] {
        EXPECT_TRUE(driver.Touch("TPTakenButton"));
        EXPECT_EQ(AlertTitle(), "Odnete karte protivnika");
        const std::string text = AlertMessage();
        EXPECT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));
        EXPECT_FALSE(driver.IsVisible("TakenCardsPanel"));
        return text;
    };
    EXPECT_EQ(message(), "Protvnik nije odneo nijednu kartu u trenutnoj partiji.");

    // The user discards; the computer takes 5 + 3 with its 8.
    ASSERT_TRUE(TouchHandCard(C("2-D")));
    SetPosition(
        {Game().GetMatch().GetPlayers().bottom.cards, Cs({"8-H"}), Cs({"5-H", "3-D", "Q-D"})});
    ReachUserTurn();
    ASSERT_EQ(Game().GetMatch().GetPlayers().top.cardsTaken.size(), 3u);
    EXPECT_EQ(message(),
              "Nije dozvoljeno videti\nsve odnete karte.\n\nPoslednji potez:\n"
              "Protivnik je odneo 3 i 5 osmicom.");

    // After the user's own move the last move is not described.
    ASSERT_TRUE(TouchHandCard(C("J-C")));
    EXPECT_EQ(message(), "Nije dozvoljeno videti\nsve odnete karte.");
}

}  // namespace
}  // namespace vorlin::test
