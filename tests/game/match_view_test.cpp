// The board following the match's events: what a step did is drawn from the event and the
// match after it, whatever the flow does in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/element.h"
#include "game_screen_fixture.h"
#include "shell/go_names.h"
#include "view/board_view.h"
#include "view/card_animations.h"
#include "view/match_view.h"

namespace vorlin::test {
namespace {

// A view of its own over the game screen's board, shown events while the user's turn waits.
class MatchViewTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        OpenGame();
        ReachUserTurn();
        board_ = std::make_unique<BoardView>(
            driver.CurrentScene(), Prefs(), [](const Card&) {}, [](const Card&) {});
        animations_ = std::make_unique<CardAnimations>(*driver.GetApp().Current(), *board_);
        view = std::make_unique<MatchView>(*board_, *animations_);
    }

    // Which cards of the opponent's hand show their back.
    std::vector<bool> OpponentBacks() {
        std::vector<bool> backs;
        engine::Element& hand = driver.Require("TPCards");
        for (std::size_t i = 0; i < hand.ChildCount(); ++i) {
            const engine::Image* image = hand.Child(i).Get<engine::Image>();
            backs.push_back(image && image->resourcePath == ImageNames::cardBack);
        }
        return backs;
    }

    std::unique_ptr<BoardView> board_;
    std::unique_ptr<CardAnimations> animations_;
    std::unique_ptr<MatchView> view;
};

// The card the opponent chose stays face up while its take is shown, and no longer once it
// has played it, although the event of the take does not name it.
TEST_F(MatchViewTest, TheOpponentsCardShownFaceUpTurnsBackWhenItPlays) {
    Match match = Edited(Game().GetMatch(), [](MatchParts& parts) {
        PlaceCards(parts, Cs({"2-H"}), Cs({"K-H", "9-D", "6-C"}), Cs({"K-S", "3-H"}));
        parts.playerOnMoveTurn = Position::top;
    });
    view->Redraw(match, std::nullopt);
    ASSERT_EQ(OpponentBacks(), (std::vector<bool>{true, true, true}));

    view->Show(match_event::OpponentCardShown{0}, match);
    EXPECT_EQ(OpponentBacks(), (std::vector<bool>{false, true, true}));
    match.SelectTableCards(Cs({"K-S"}));
    view->Show(match_event::TableMarked{}, match);
    EXPECT_EQ(OpponentBacks(), (std::vector<bool>{false, true, true})) << "while it is marked";

    const std::optional<PlayedCard> played = match.Take(C("K-H"), Cs({"K-S"}));
    ASSERT_TRUE(played);
    view->Show(match_event::Took{*played}, match);
    EXPECT_EQ(OpponentBacks(), (std::vector<bool>{true, true}));
    EXPECT_EQ(driver.Require("TableCards").ChildCount(), 1u);
    EXPECT_TRUE(driver.IsVisible("TPTaken/Image")) << "the pile shows with the first take";
}

// The deck goes only with the dealing's last packet, and only when nothing is left in it.
TEST_F(MatchViewTest, TheLastPacketOfADealingPutsAnEmptyDeckAway) {
    const struct {
        bool lastOfDealing;
        bool deckEmpty;
        bool deckShown;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        const Match match = Edited(Game().GetMatch(), [&](MatchParts& parts) {
            if (c.deckEmpty) parts.deck.clear();
        });
        view->Show(match_event::GameContinued{}, Game().GetMatch());
        ASSERT_FALSE(DeckHidden());
        view->Show(match_event::PacketDealt{Position::top, true, c.lastOfDealing}, match);
        EXPECT_EQ(!DeckHidden(), c.deckShown)
            << "last " << c.lastOfDealing << ", empty " << c.deckEmpty;
    }
}

}  // namespace
}  // namespace vorlin::test
