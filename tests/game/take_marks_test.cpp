// While the user marks table cards, the hand cards that would take exactly them are framed; a
// first touch on a card with nothing marked still puts it down.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"

namespace vorlin::test {
namespace {

class TakeMarks : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        OpenGame();
        ReachUserTurn();
        SetPosition({Cs({"8-H", "Q-S", "2-C"}), Cs({"9-D"}), Cs({"5-H", "3-D", "Q-D"})});
    }

    std::vector<bool> Marks() {
        engine::Element& hand = driver.Require("BPCards");
        std::vector<bool> marks;
        for (std::size_t i = 0; i < hand.ChildCount(); ++i) {
            marks.push_back(hand.Child(i).Require("TakeMark").IsActive());
        }
        return marks;
    }
};

TEST_F(TakeMarks, FollowTheMarkedTableCards) {
    using Marks_ = std::vector<bool>;
    EXPECT_EQ(Marks(), (Marks_{false, false, false}));
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    EXPECT_EQ(Marks(), (Marks_{false, false, false})) << "no card takes a five alone";
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    EXPECT_EQ(Marks(), (Marks_{true, false, false}));
    ASSERT_TRUE(driver.TouchChild("TableCards", 2));
    EXPECT_EQ(Marks(), (Marks_{false, false, false})) << "no card takes all three";
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    EXPECT_EQ(Marks(), (Marks_{false, true, false}));

    // The take clears the table's marks and with them the hand's.
    ASSERT_TRUE(TouchHandCard(C("Q-S")));
    driver.AdvanceMs(100);
    EXPECT_EQ(Marks(), (Marks_{false, false}));
}

}  // namespace
}  // namespace vorlin::test
