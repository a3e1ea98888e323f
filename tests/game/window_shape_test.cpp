// The game screen as the window changes shape under it: a phone turned in the middle of a deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_screen_fixture.h"
#include "game_timeline.h"

namespace vorlin::test {
namespace {

constexpr engine::Vec2 kLandscape{1280, 720};
constexpr engine::Vec2 kPortrait{720, 1280};

class WindowShape : public GameScreenTest {
  protected:
    void Resize(engine::Vec2 pixels) {
        driver.GetApp().SetScreenSize(pixels);
        driver.RunFrame();
    }

    std::string LayoutName() { return driver.CurrentScene().CurrentShapeLayout().name; }

    // Every card picture shown: the hands, the table, the deck and the cards in flight.
    std::vector<const engine::Element*> CardsShown() {
        std::vector<const engine::Element*> cards;
        driver.CurrentScene().Root().ForEach([&](engine::Element& e) {
            const engine::Image* image = e.Get<engine::Image>();
            if (!image || !e.IsActiveInHierarchy()) return;
            const std::string& picture = image->resourcePath;
            if (picture == "Images/card_back" || picture.starts_with("Images/Deck/")) {
                cards.push_back(&e);
            }
        });
        return cards;
    }

    void ExpectEveryCardInside(engine::Vec2 window, const std::string& when) {
        const std::vector<const engine::Element*> cards = CardsShown();
        EXPECT_FALSE(cards.empty()) << when;
        for (const engine::Element* card : cards) {
            const engine::Vec2 c = card->GetScreenPosition();
            const engine::Vec2 half = card->GetScreenSize() * 0.5f;
            // Turned cards (the deck) are drawn across: the larger half bounds both sides.
            const float reach = std::max(std::fabs(half.x), std::fabs(half.y));
            EXPECT_GE(c.x - reach, -0.5f) << when << ": " << card->Path();
            EXPECT_LE(c.x + reach, window.x + 0.5f) << when << ": " << card->Path();
            EXPECT_GE(c.y - reach, -0.5f) << when << ": " << card->Path();
            EXPECT_LE(c.y + reach, window.y + 0.5f) << when << ": " << card->Path();
        }
    }

    engine::Vec2 PositionOf(const std::string& path) {
        return driver.Require(path).GetScreenPosition();
    }
};

TEST_F(WindowShape, TurningThePhoneMidDealKeepsEveryCardInTheWindow) {
    Resize(kLandscape);
    OpenGame();
    EXPECT_EQ(LayoutName(), "wide");
    // The user's first packet is in the air, the rest wait on the deck.
    driver.AdvanceMs(Timeline::Packet(1) + 150 - driver.NowMs());
    Resize(kPortrait);
    EXPECT_EQ(LayoutName(), "portrait");
    ExpectEveryCardInside(kPortrait, "right after the turn");
    // The cards waiting on the deck sit on the deck where it is now.
    const engine::Vec2 deck = PositionOf("Deck");
    EXPECT_NEAR(PositionOf("TPDealingPH/AnimationCard0").x, deck.x, 0.5f);
    EXPECT_NEAR(PositionOf("TPDealingPH/AnimationCard0").y, deck.y, 0.5f);

    // The flights end on the slots of the new layout.
    driver.AdvanceMs(Timeline::Packet(1) + 1300 - driver.NowMs());
    for (int k = 0; k < 3; ++k) {
        const std::string card = "BPDealingPH/AnimationCard" + std::to_string(k);
        const std::string slot = "BPCardsPH/PlaceholderCard" + std::to_string(k);
        EXPECT_NEAR(PositionOf(card).x, PositionOf(slot).x, 0.5f) << k;
        EXPECT_NEAR(PositionOf(card).y, PositionOf(slot).y, 0.5f) << k;
    }
    // Back to landscape with cards lying on their slots, then the deal ends and the hands and
    // the table are drawn in the layout of the moment.
    Resize(kLandscape);
    ExpectEveryCardInside(kLandscape, "turned back");
    EXPECT_NEAR(PositionOf("BPDealingPH/AnimationCard0").x,
                PositionOf("BPCardsPH/PlaceholderCard0").x, 0.5f);
    driver.AdvanceMs(Timeline::Packet(3) + 100 - driver.NowMs());
    Resize(kPortrait);
    driver.AdvanceMs(Timeline::firstTurn + 100 - driver.NowMs());
    EXPECT_EQ(driver.Require("BPCards").ChildCount(), 6u);
    EXPECT_EQ(driver.Require("TPCards").ChildCount(), 6u);
    ExpectEveryCardInside(kPortrait, "after the deal");
}

TEST_F(WindowShape, TheShuffleEndsOnTheDeckWhereverTheTurnPutsIt) {
    Resize(kPortrait);
    OpenGame();
    driver.AdvanceMs(Timeline::shuffleStarts + 450 - driver.NowMs());  // cards in the air
    Resize(kLandscape);
    driver.AdvanceMs(Timeline::shuffleStarts + 1500 - driver.NowMs());
    const engine::Vec2 deck = PositionOf("Deck/DeckImage");
    for (int b = 0; b < 4; ++b) {
        const std::string card = "Deck/ShufflingCards/ShuffleCard" + std::to_string(b);
        EXPECT_NEAR(PositionOf(card).y, deck.y, 0.5f) << card;
        EXPECT_NEAR(PositionOf(card).x, deck.x, 8) << card;
    }
}

}  // namespace
}  // namespace vorlin::test
