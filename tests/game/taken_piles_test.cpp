// The two piles of taken cards: the user may look through his own, never through the opponent's.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"

namespace vorlin::test {
namespace {

const Cards kHand = Cs({"9-S", "2-D", "J-C", "6-H", "4-C", "7-S"});

class TakenPiles : public GameScreenTest {
  protected:
    // The hand holds what the tests need against this table: the 9 takes 5 + 4, while the 2 and
    // the jack are put down. The queen stays behind after a take, so the table is not cleared and
    // no notch comes into play.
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
    // The alert adds no sound of its own to that of the button.
    EXPECT_EQ(SoundsFrom(mark), std::vector<std::string>{"Audio/button"});
}

TEST_F(TakenPiles, MyPileShowsTheCardsInTheOrderTakenFromTheTop) {
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    ASSERT_TRUE(TouchHandCard(C("9-S")));
    engine::Element& scroll = driver.Require("TakenCardsPanel/GridContainer");
    // Scrolled to the bottom beforehand, so that finding {0, 1} later proves that opening the
    // panel goes back to the top.
    scroll.Edit<engine::ScrollView>()->normalizedPosition = {0, 0};

    ASSERT_TRUE(driver.Touch("BPTakenButton"));
    EXPECT_FALSE(AlertShown());
    ASSERT_TRUE(driver.IsVisible("TakenCardsPanel"));
    EXPECT_EQ(driver.Text("TakenCardsPanel/Title"), "Moje odnete karte");
    EXPECT_EQ(driver.Text("TakenCardsPanel/Summary"), "Karata: 3 · Poena: 0");
    EXPECT_EQ(driver.Text("TakenCardsPanel/Note"), "");
    engine::Element& grid = driver.Require("TakenCardsPanel/GridContainer/Grid");
    std::vector<std::string> pictures;
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
        pictures.push_back(engine::HeadlessDriver::ImageOf(grid.Child(i)));
    }
    std::vector<std::string> expected;
    // The taken cards come first, in table order, and the card that took them last.
    for (const Card& card : Cs({"5-H", "4-S", "9-S"})) {
        expected.push_back(*Card::GetCardSpritePath(card));
    }
    EXPECT_EQ(pictures, expected);
    EXPECT_EQ(scroll.Get<engine::ScrollView>()->normalizedPosition, (engine::Vec2{0, 1}));

    // Looking again does not add the cards twice.
    ASSERT_TRUE(driver.Touch("TakenCardsPanel/CloseButton"));
    EXPECT_FALSE(driver.IsVisible("TakenCardsPanel"));
    ASSERT_TRUE(driver.Touch("BPTakenButton"));
    // The grid is the same element as before the panel was closed; three children mean it was
    // emptied and filled again, where appending would give six.
    EXPECT_EQ(grid.ChildCount(), 3u);
}

// Never all its cards: before its first take the pile only tells so, afterwards it shows the
// last take as cards, the card that took framed first, whoever moved since.
TEST_F(TakenPiles, TheOpponentsPileShowsOnlyItsLastTakeAsCards) {
    EXPECT_TRUE(driver.Touch("TPTakenButton"));
    EXPECT_EQ(AlertTitle(), "Odnete karte protivnika");
    EXPECT_EQ(AlertMessage(), "Protvnik nije odneo nijednu kartu u trenutnoj partiji.");
    EXPECT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));
    EXPECT_FALSE(driver.IsVisible("TakenCardsPanel"));

    // The user discards; the computer takes 5 + 3 with its 8.
    ASSERT_TRUE(TouchHandCard(C("2-D")));
    // The user's hand is passed back as it stands after the discard. The queen on the table keeps
    // the computer's take from clearing it.
    SetPosition(
        {Game().GetMatch().GetPlayers().bottom.cards, Cs({"8-H"}), Cs({"5-H", "3-D", "Q-D"})});
    ReachUserTurn();
    ASSERT_EQ(Game().GetMatch().GetPlayers().top.cardsTaken.size(), 3u);
    // A copy, because the user's next move adds to the list and back() is then no longer the
    // computer's take.
    const Cards took = *Game().GetMatch().GetMoves().back().takenCards;
    // In the first pass the computer's take is the last move of the match; in the second the
    // user's discard is. The panel has to show the same take both times, so it cannot simply show
    // the last move.
    for (bool afterTheUsersMove : {false, true}) {
        SCOPED_TRACE(afterTheUsersMove);
        if (afterTheUsersMove) {
            ASSERT_TRUE(TouchHandCard(C("J-C")));
        }
        ASSERT_TRUE(driver.Touch("TPTakenButton"));
        EXPECT_FALSE(AlertShown());
        ASSERT_TRUE(driver.IsVisible("TakenCardsPanel"));
        EXPECT_EQ(driver.Text("TakenCardsPanel/Title"), "Odnete karte protivnika");
        EXPECT_EQ(driver.Text("TakenCardsPanel/Summary"), "Karata: 3");
        EXPECT_EQ(driver.Text("TakenCardsPanel/Note"),
                  "Nije dozvoljeno videti sve odnete karte. Ovde je njegovo poslednje nošenje: "
                  "uokvirenom kartom su nošene ostale.");
        engine::Element& grid = driver.Require("TakenCardsPanel/GridContainer/Grid");
        // The 8 that took, then the 5 and the 3: three children.
        ASSERT_EQ(grid.ChildCount(), 1 + took.size());
        // Cards here have a picture and a frame as parts, whereas in the user's own pile the
        // grid's child is the picture itself.
        EXPECT_EQ(engine::HeadlessDriver::ImageOf(grid.Child(0).Require("Image")),
                  *Card::GetCardSpritePath(C("8-H")));
        EXPECT_TRUE(grid.Child(0).Require("Indicator").IsActive());
        for (std::size_t i = 0; i < took.size(); ++i) {
            EXPECT_EQ(engine::HeadlessDriver::ImageOf(grid.Child(i + 1).Require("Image")),
                      *Card::GetCardSpritePath(took[i]));
            EXPECT_FALSE(grid.Child(i + 1).Require("Indicator").IsActive());
        }
        ASSERT_TRUE(driver.Touch("TakenCardsPanel/CloseButton"));
    }
}

}  // namespace
}  // namespace vorlin::test
