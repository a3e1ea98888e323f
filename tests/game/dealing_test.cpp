// Dealing: packets of three, the flights from the deck, their sounds, the sort, four dealings a
// deck and the deck information.
#include <gtest/gtest.h>

#include <set>

#include "game_screen_fixture.h"
#include "game_timeline.h"
#include "text/card_wording.h"

namespace vorlin::test {
namespace {

// Positions are floats that come out of animation and layout sums, so the tests accept half a
// pixel of difference per axis instead of exact equality.
constexpr float kPixel = 0.5f;

// The hands a dealing gives from the twelve cards it draws: 3 to the first player, 3 to the
// second, 3 to the first, 3 to the second.
Cards FirstPlayersShare(const Cards& twelve) {
    // Index 0 is the front of the deck. The slice 3 to 5 goes to the other player, so the second
    // packet of this hand starts at index 6. The argument must hold at least nine cards, because
    // the subscripts are unchecked.
    return {twelve[0], twelve[1], twelve[2], twelve[6], twelve[7], twelve[8]};
}
Cards SecondPlayersShare(const Cards& twelve) {
    // Together with FirstPlayersShare this covers indices 0 to 11 once each, so a test that checks
    // both hands accounts for the whole draw.
    return {twelve[3], twelve[4], twelve[5], twelve[9], twelve[10], twelve[11]};
}
// Returns a copy, which lets a test remember the cards before the dealing takes them off the deck.
// The deck must hold at least 12 cards, otherwise the range runs past its end.
Cards FirstTwelve(const Cards& deck) {
    return Cards(deck.begin(), deck.begin() + 12);
}

// A card without a sprite path becomes "?", so a comparison with a real image name fails as an
// ordinary mismatch instead of throwing from an empty optional.
std::string Face(const Card& card) {
    return Card::GetCardSpritePath(card).value_or("?");
}

class DealingTest : public GameScreenTest {
  protected:
    engine::Vec2 PositionOf(const std::string& path) {
        return driver.Require(path).GetScreenPosition();
    }
    float RotationOf(const std::string& path) { return driver.Require(path).Rotation(); }
    // Builds names such as "AnimationCard2" from a prefix and a zero-based index. The prefix may
    // itself be a path, for example "Deck/ShufflingCards/ShuffleCard".
    static std::string Numbered(const char* prefix, int k) { return prefix + std::to_string(k); }
};

// The moments of the dealing at either pace: fast shortens every one of them by the same factor.
class Dealing : public DealingTest, public ::testing::WithParamInterface<AnimationSpeed> {
  protected:
    // The base set-up comes first. The speed is stored here, before a test body calls OpenGame, so
    // the opening dealing already runs at the pace under test.
    void SetUp() override {
        DealingTest::SetUp();
        Prefs().SetAnimationSpeed(GetParam());
    }
    // A moment of the normal pace at the pace under test.
    std::int64_t At(std::int64_t normalMs) const {
        // Takes moments and durations alike: At(500) is the paced length of a 500 ms pause, and
        // At(Timeline::firstTurn) a paced point on the driver's clock.
        return Paced(static_cast<int>(normalMs), GetParam());
    }
    // To the moment, or offset ms from it ("just before" is -1).
    void AdvanceTo(std::int64_t normalMs, std::int64_t offset = 0) {
        // The target is absolute, so the step is whatever is still missing from now: at 1000 ms, a
        // target of 1300 with offset -1 advances 299 ms. The offset is added after pacing and
        // stays in real milliseconds, which keeps "one millisecond before" exact when the pace is
        // fast. Targets have to be visited in ascending order, or the step turns negative.
        driver.AdvanceMs(At(normalMs) + offset - driver.NowMs());
    }
};

// Each argument is evaluated once into a local, so an expression that looks up an element is not
// repeated for x and y. The do/while wrapper makes the macro a single statement, usable in an
// unbraced if. A failure prints the source text of the actual argument, which tells apart the many
// position checks of one test.
#define EXPECT_AT(actual, expected)                 \
    do {                                            \
        const engine::Vec2 a_ = (actual);           \
        const engine::Vec2 e_ = (expected);         \
        EXPECT_NEAR(a_.x, e_.x, kPixel) << #actual; \
        EXPECT_NEAR(a_.y, e_.y, kPixel) << #actual; \
    } while (false)

struct FirstPlayerCase {
    const char* name;
    // Read before OpenGame as the number of increments of the stored games count: 0 lets the user
    // start, 1 the computer.
    int gamesPlayedBefore;
    bool userFirst;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const FirstPlayerCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no pace parameter: its test advances by the unscaled Timeline values, unlike the Dealing
// suite below.
class DealingOrder : public DealingTest, public ::testing::WithParamInterface<FirstPlayerCase> {};

TEST_P(DealingOrder, PacketsOfThreeFirstPlayerFirstAfterFourTableCards) {
    for (int i = 0; i < GetParam().gamesPlayedBefore; ++i) {
        Prefs().IncrementGamesPlayedCount();
    }
    GameVC& game = OpenGame();
    driver.AdvanceMs(Timeline::deckDealt);

    // Collects the table cards first and then the remaining deck, which restores the order of
    // drawing. The set drops duplicates, so 52 distinct strings from 4 + 48 cards show that no
    // card was lost or doubled.
    Cards drawn;
    for (const TableCard& tableCard : game.GetMatch().GetTableCards()) {
        drawn.push_back(tableCard.card);
        EXPECT_FALSE(tableCard.isSelected);
    }
    ASSERT_EQ(drawn.size(), 4u);
    drawn.insert(drawn.end(), game.GetMatch().GetDeck().begin(), game.GetMatch().GetDeck().end());
    std::set<std::string> distinct;
    for (const Card& card : drawn) distinct.insert(card.GetCardString());
    EXPECT_EQ(distinct.size(), 52u);
    // Copied before the hands are dealt, because dealing shortens the deck from 48 to 36 cards and
    // these twelve are then gone from it.
    const Cards twelve = FirstTwelve(game.GetMatch().GetDeck());

    // The clock already stands at deckDealt, so that part is subtracted. The extra -1 stops on the
    // last millisecond in which both hands must still be empty, and the next step of 1 ms crosses
    // the boundary.
    driver.AdvanceMs(Timeline::playerDealingStarts - Timeline::deckDealt - 1);
    EXPECT_TRUE(game.GetMatch().GetPlayers().bottom.cards.empty());
    EXPECT_TRUE(game.GetMatch().GetPlayers().top.cards.empty());
    driver.AdvanceMs(1);
    // The model is dealt at once; the flights follow.
    const Players& players = game.GetMatch().GetPlayers();
    const Player& first = GetParam().userFirst ? players.bottom : players.top;
    const Player& second = GetParam().userFirst ? players.top : players.bottom;
    EXPECT_EQ(first.cards, FirstPlayersShare(twelve));
    EXPECT_EQ(second.cards, SecondPlayersShare(twelve));
    EXPECT_EQ(game.GetMatch().GetDeck().size(), 36u);
    // Dealing to the players must leave the four table cards untouched and in their drawn order.
    EXPECT_EQ(game.GetMatch().GetMappedTableCards(), Cards(drawn.begin(), drawn.begin() + 4));
}

INSTANTIATE_TEST_SUITE_P(FirstPlayer, DealingOrder,
                         ::testing::Values(FirstPlayerCase{"UserFirst", 0, true},
                                           FirstPlayerCase{"ComputerFirst", 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Pace, Dealing, ::testing::Values(AnimationSpeed::normal, AnimationSpeed::fast),
    [](const auto& p) { return std::string(p.param == AnimationSpeed::fast ? "Fast" : "Normal"); });

TEST_P(Dealing, ShuffleCardsJumpTwoThirdsOfTheDeckHeightTwice100MsApart) {
    OpenGame();
    AdvanceTo(Timeline::shuffleStarts);
    const float y0 = PositionOf("Deck").y;
    // The height is read from the laid-out deck element, so the expected jump follows the layout
    // instead of a fixed number of pixels.
    const float jump = driver.Require("Deck").GetPxHeight() / 3 * 2;
    std::vector<float> xs;
    for (int b = 0; b < 4; ++b) {
        // The x positions at rest are kept so that the loop below can prove the jump is purely
        // vertical.
        xs.push_back(PositionOf(Numbered("Deck/ShufflingCards/ShuffleCard", b)).x);
    }
    // Card b is up 300 ms after it starts and down 300 ms later, in two passes 600 ms apart.
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = 0; b < 4; ++b) {
            const std::string card = Numbered("Deck/ShufflingCards/ShuffleCard", b);
            // The peaks are visited in time order. In the first pass cards 0 to 3 peak at 300,
            // 400, 500 and 600 ms after the shuffle starts, in the second at 900 to 1200 ms, so
            // the clock does not have to go back.
            const std::int64_t starts = Timeline::shuffleStarts + pass * 600 + b * 100;
            AdvanceTo(starts + 300);
            EXPECT_NEAR(PositionOf(card).y, y0 + jump, kPixel) << card << " pass " << pass;
            EXPECT_NEAR(PositionOf(card).x, xs[static_cast<std::size_t>(b)], kPixel);
        }
    }
    // The last card to come down is card 3 of the second pass: it starts at 600 + 300 = 900 ms,
    // peaks at 1200 and is back at 1500.
    AdvanceTo(Timeline::shuffleStarts + 1500);
    for (int b = 0; b < 4; ++b) {
        EXPECT_NEAR(PositionOf(Numbered("Deck/ShufflingCards/ShuffleCard", b)).y, y0, kPixel);
    }
}

TEST_P(Dealing, TableCardsFlyFromTheDeckThreeHundredMsApartAndAreDrawnAfter1199Ms) {
    GameVC& game = OpenGame();
    AdvanceTo(Timeline::deckDealt);
    const engine::Vec2 deck = PositionOf("Deck");
    // The reference is kept because the same layer is checked again after the flights, when it
    // must have been emptied.
    engine::Element& layer = driver.Require("TableDealingPH");
    ASSERT_EQ(layer.ChildCount(), 4u);
    for (int k = 0; k < 4; ++k) {
        const std::string card = Numbered("TableDealingPH/AnimationCard", k);
        EXPECT_EQ(driver.ImageOf(card), Face(game.GetMatch().GetTableCards()[k].card));
        // Cards lie sideways while on the deck and turn upright during the flight, so the rotation
        // tells a waiting card from a landed one.
        EXPECT_EQ(RotationOf(card), -90.f);
        EXPECT_AT(PositionOf(card), deck);
    }

    // Card k leaves at 300 k ms and lands 1000 ms later on the image of table slot k, upright.
    for (int k = 1; k < 4; ++k) {
        // One millisecond before its start a card must not have moved: card 1 is checked at 299
        // ms, card 2 at 599, card 3 at 899. Card 0 is left out because it leaves at 0 ms.
        AdvanceTo(Timeline::deckDealt + 300 * k, -1);
        EXPECT_AT(PositionOf(Numbered("TableDealingPH/AnimationCard", k)), deck);
        EXPECT_EQ(RotationOf(Numbered("TableDealingPH/AnimationCard", k)), -90.f);
    }
    for (int k = 0; k < 4; ++k) {
        // The landings come at 1000, 1300, 1600 and 1900 ms, later than the 899 ms reached by the
        // loop above, so the clock still moves forward.
        AdvanceTo(Timeline::deckDealt + 300 * k + 1000);
        const std::string card = Numbered("TableDealingPH/AnimationCard", k);
        EXPECT_AT(PositionOf(card),
                  PositionOf(Numbered("TableCardsPH/PlaceholderCard", k) + "/Image"));
        EXPECT_NEAR(RotationOf(card), 0.f, 0.01f);
    }

    // The table is drawn a millisecond before the fourth flight's pause is over.
    AdvanceTo(Timeline::tableDrawn + 1, -2);
    // The 1 belongs to the paced moment and the -2 to real time. At normal pace this is tableDrawn
    // - 1. At the fast pace the end of the pause is scaled first and then approached in whole
    // milliseconds, so the single step below lands on the drawing at either pace.
    EXPECT_EQ(driver.Require("TableCards").ChildCount(), 0u);
    driver.AdvanceMs(1);
    ASSERT_EQ(driver.Require("TableCards").ChildCount(), 4u);
    // The flying copies must disappear in the same millisecond in which the real table cards
    // appear, otherwise a card would be seen twice or not at all.
    EXPECT_EQ(layer.ChildCount(), 0u);
    for (int k = 0; k < 4; ++k) {
        engine::Element& drawnCard = driver.Require("TableCards").Child(k);
        EXPECT_EQ(engine::HeadlessDriver::ImageOf(drawnCard.Require("Image")),
                  Face(game.GetMatch().GetTableCards()[k].card));
        // The real card has to stand where its flight ended, so that the swap does not show as a
        // jump.
        EXPECT_AT(drawnCard.Require("Image").GetScreenPosition(),
                  PositionOf(Numbered("TableCardsPH/PlaceholderCard", k) + "/Image"));
    }
    EXPECT_EQ(TableMarks(), (std::vector<bool>{false, false, false, false}));
}

TEST_P(Dealing, PlayerPacketsFlyToTheirSlotsTheUsersFaceUpTheComputersFaceDown) {
    GameVC& game = OpenGame();
    AdvanceTo(Timeline::playerDealingStarts);
    const engine::Vec2 deck = PositionOf("Deck");
    ASSERT_EQ(driver.Require("BPDealingPH").ChildCount(), 6u);
    ASSERT_EQ(driver.Require("TPDealingPH").ChildCount(), 6u);
    for (int k = 0; k < 6; ++k) {
        const std::string mine = Numbered("BPDealingPH/AnimationCard", k);
        const std::string theirs = Numbered("TPDealingPH/AnimationCard", k);
        // The hand is already in the model when the flights are created, so the picture of flight
        // k can be compared with hand card k before anything moves.
        EXPECT_EQ(driver.ImageOf(mine), Face(game.GetMatch().GetPlayers().bottom.cards[k]));
        EXPECT_EQ(driver.ImageOf(theirs), "Images/card_back");
        EXPECT_AT(PositionOf(mine), deck);
        EXPECT_AT(PositionOf(theirs), deck);
        EXPECT_EQ(RotationOf(mine), -90.f);
    }

    // The user is dealt first: packet 1 takes the user's cards 0 to 2, 100 ms apart.
    AdvanceTo(Timeline::Packet(1) + 100, -1);
    // At 99 ms into packet 1 the second card has not left yet. Card 3 belongs to a later packet of
    // the same layer and must wait as well.
    EXPECT_AT(PositionOf("BPDealingPH/AnimationCard1"), deck);
    EXPECT_AT(PositionOf("BPDealingPH/AnimationCard3"), deck);
    EXPECT_AT(PositionOf("TPDealingPH/AnimationCard0"), deck);
    AdvanceTo(Timeline::Packet(2), -1);
    EXPECT_AT(PositionOf("TPDealingPH/AnimationCard0"), deck);
    for (int k = 0; k < 3; ++k) {
        // Card k leaves 100 k ms after its packet starts and flies for 1000 ms, so the three
        // landings come at 1000, 1100 and 1200 ms.
        AdvanceTo(Timeline::Packet(1) + 100 * k + 1000);
        EXPECT_AT(PositionOf(Numbered("BPDealingPH/AnimationCard", k)),
                  PositionOf(Numbered("BPCardsPH/PlaceholderCard", k)));
        EXPECT_NEAR(RotationOf(Numbered("BPDealingPH/AnimationCard", k)), 0.f, 0.01f);
    }
    // Packet 2 is the computer's first, packet 3 the user's cards 3 to 5, packet 4 the
    // computer's cards 3 to 5.
    AdvanceTo(Timeline::Packet(3), -1);
    EXPECT_AT(PositionOf("BPDealingPH/AnimationCard3"), deck);
    AdvanceTo(Timeline::Packet(2) + 200 + 1000);
    // The third card of a packet leaves after 200 ms and lands 1000 ms later. By 1200 ms the whole
    // packet is down, so one moment serves all three checks.
    for (int k = 0; k < 3; ++k) {
        EXPECT_AT(PositionOf(Numbered("TPDealingPH/AnimationCard", k)),
                  PositionOf(Numbered("TPCardsPH/PlaceholderCard", k)));
    }
    AdvanceTo(Timeline::Packet(4), -1);
    EXPECT_AT(PositionOf("TPDealingPH/AnimationCard3"), deck);
    AdvanceTo(Timeline::Packet(4) + 200 + 1000);
    for (int k = 3; k < 6; ++k) {
        EXPECT_AT(PositionOf(Numbered("TPDealingPH/AnimationCard", k)),
                  PositionOf(Numbered("TPCardsPH/PlaceholderCard", k)));
    }
}

TEST_P(Dealing, SoundsOfTheFirstDealingAtTheirMoments) {
    OpenGame();
    AdvanceTo(Timeline::firstTurn);
    // The complete list of plays is compared at the end, so an extra, missing or reordered sound
    // fails too. Up to the first turn there are ten: one shuffle, four single cards, four packets
    // and one sort. A packet makes one sound, not one per card.
    std::vector<engine::PlayRecord> expected{{"Audio/shuffle", 1, At(Timeline::shuffleStarts)}};
    for (int k = 0; k < 4; ++k) {
        expected.push_back({"Audio/singleDealing", 0.25f, At(Timeline::deckDealt + 300 * k)});
    }
    for (int k = 1; k <= 4; ++k) {
        expected.push_back({"Audio/tripleDealing", 0.25f, At(Timeline::Packet(k))});
    }
    expected.push_back({"Audio/sort", 1, At(Timeline::sortStarts)});
    EXPECT_EQ(driver.Audio().Plays(), expected);
}

TEST_P(Dealing, SortingMovesTheUsersFlyingCardsToTheirSortedSlotsAndTheHandsAppear500MsLater) {
    GameVC& game = OpenGame();
    AdvanceTo(Timeline::playerDealingStarts);
    // A copy in dealing order. The model's hand is sorted before the check below, while the flying
    // cards keep the numbers they got when dealt.
    const Cards dealt = game.GetMatch().GetPlayers().bottom.cards;
    const Cards sorted = Card::SortCards(dealt);

    AdvanceTo(Timeline::firstTurn, -1);
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards, sorted);
    EXPECT_EQ(driver.Require("BPCards").ChildCount(), 0u);
    for (std::size_t j = 0; j < dealt.size(); ++j) {
        // Flight j carries dealt[j] and must end at the slot of that card in the sorted hand. If
        // the third dealt card sorts to the front, j = 2 gives i = 0, so AnimationCard2 has to
        // stand over PlaceholderCard0. The cards of a deck are distinct, so the search has a
        // single match.
        const auto i = std::find(sorted.begin(), sorted.end(), dealt[j]) - sorted.begin();
        EXPECT_AT(PositionOf(Numbered("BPDealingPH/AnimationCard", static_cast<int>(j))),
                  PositionOf(Numbered("BPCardsPH/PlaceholderCard", static_cast<int>(i))));
    }

    // Crossing into firstTurn clears both flight layers and draws both hands within one
    // millisecond, leaving no gap between them.
    driver.AdvanceMs(1);
    EXPECT_EQ(driver.Require("BPDealingPH").ChildCount(), 0u);
    EXPECT_EQ(driver.Require("TPDealingPH").ChildCount(), 0u);
    ASSERT_EQ(driver.Require("BPCards").ChildCount(), 6u);
    ASSERT_EQ(driver.Require("TPCards").ChildCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(engine::HeadlessDriver::ImageOf(driver.Require("BPCards").Child(i)),
                  Face(sorted[i]));
        EXPECT_AT(driver.Require("BPCards").Child(i).GetScreenPosition(),
                  PositionOf(Numbered("BPCardsPH/PlaceholderCard", static_cast<int>(i))));
    }
    EXPECT_EQ(ComputerHandPictures(), std::vector<std::string>(6, "Images/card_back"));
}

TEST_P(Dealing, WithSortingOffTheHandsAppear500MsEarlierInDealingOrder) {
    // Set before the game is opened, so the first dealing already runs without the sorting step.
    Prefs().SetSortingSettings(false);
    GameVC& game = OpenGame();
    AdvanceTo(Timeline::playerDealingStarts);
    const Cards dealt = game.GetMatch().GetPlayers().bottom.cards;

    AdvanceTo(Timeline::sortStarts, -1);
    EXPECT_EQ(driver.Require("BPCards").ChildCount(), 0u);
    // sortStarts is the moment at which the sort would have begun. With sorting off the hands are
    // drawn then, and the user can choose a card straight away.
    driver.AdvanceMs(1);
    EXPECT_EQ(driver.Require("BPCards").ChildCount(), 6u);
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards, dealt);
    EXPECT_TRUE(game.IsChoosingCardEnabled());
    EXPECT_TRUE(TimesOf("Audio/sort").empty());
}

TEST_P(Dealing, FourDealingsADeckEachAfterThe12thMoveAnd500MsTheSameFirstPlayer) {
    GameVC& game = OpenGame();
    for (int dealing = 2; dealing <= 4; ++dealing) {
        // A dealing gives six cards to each player and a move uses one card, so dealings 2, 3 and
        // 4 follow after 12, 24 and 36 moves.
        const std::size_t movesBefore = static_cast<std::size_t>(12 * (dealing - 1));
        ASSERT_TRUE(PlayByDiscardingUntil(
            [&] { return game.GetMatch().GetMoves().size() == movesBefore; }));
        EXPECT_TRUE(game.GetMatch().GetPlayers().bottom.cards.empty());
        EXPECT_TRUE(game.GetMatch().GetPlayers().top.cards.empty());
        // Taken while both hands are empty and the deck is still whole. Half a second later these
        // cards have moved into the hands and can be compared with the shares.
        const Cards twelve = FirstTwelve(game.GetMatch().GetDeck());

        driver.AdvanceMs(At(500) - 1);
        EXPECT_EQ(game.GetMatch().GetCurrentDealing(), dealing - 1);
        EXPECT_TRUE(game.GetMatch().GetPlayers().bottom.cards.empty());
        driver.AdvanceMs(1);
        EXPECT_EQ(game.GetMatch().GetCurrentDealing(), dealing);
        EXPECT_TRUE(game.IsDealingCards());
        // The status line keeps the computer's last move; nobody's plate is highlighted.
        EXPECT_TRUE(Status().starts_with("Protivnik je")) << Status();
        EXPECT_EQ(driver.Require("BPName").Get<engine::Image>()->tint,
                  (engine::Color{23, 70, 49, 255}));
        EXPECT_FALSE(game.IsChoosingCardEnabled());
        EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards, FirstPlayersShare(twelve));
        EXPECT_EQ(game.GetMatch().GetPlayers().top.cards, SecondPlayersShare(twelve));
        // Leaves 24, 12 and 0 cards after dealings 2, 3 and 4, the 48 being what remains after the
        // four table cards.
        EXPECT_EQ(game.GetMatch().GetDeck().size(), static_cast<std::size_t>(48 - 12 * dealing));

        // The deck stays in sight until the last packet of the last dealing has left it.
        driver.AdvanceMs(At(Timeline::PacketAfterDealingStart(4)) - 1);
        // These steps are relative: the clock stands at the start of this dealing, so the paced
        // length up to packet 4 is added to it rather than reached with AdvanceTo.
        EXPECT_TRUE(DeckShown()) << "dealing " << dealing;
        driver.AdvanceMs(1);
        EXPECT_EQ(DeckHidden(), dealing == 4) << "dealing " << dealing;

        // The same player is dealt first and moves first in every dealing.
        driver.AdvanceMs(At(1000 + 500) - 1);
        // The turn opens 1500 ms after packet 4 leaves. Until then a touch on a hand card must not
        // count, even though the model has held the cards since the dealing started.
        EXPECT_FALSE(game.IsChoosingCardEnabled());
        driver.AdvanceMs(1);
        EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::bottom);
        EXPECT_TRUE(game.IsChoosingCardEnabled());
        EXPECT_FALSE(game.IsDealingCards());
    }
    EXPECT_TRUE(game.GetMatch().GetDeck().empty());
    ASSERT_TRUE(PlayByDiscardingUntil([&] { return driver.IsVisible("EndPanel"); }));
    EXPECT_EQ(game.GetMatch().GetMoves().size(), 48u);
    EXPECT_EQ(game.GetMatch().GetCurrentDealing(), 4);
}

TEST_P(Dealing, TheDeckTellsTheDealingTheDealerAndTheLastCard) {
    GameVC& game = OpenGame();
    // In the first game the user is dealt to first, so the computer is the dealer. Its name is
    // read from the match because it is not fixed by the test.
    const std::string dealer = "U ovoj partiji deli " + game.GetMatch().GetPlayers().top.name + ".";

    // During the shuffle before the first single game the deck is empty and nothing was played.
    driver.AdvanceMs(At(1000));
    ASSERT_TRUE(driver.Touch("Deck/DeckButton"));
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), "Špil");
    EXPECT_EQ(AlertMessage(), dealer);
    // The alert is closed before play goes on, so that the next touch reaches the deck button
    // again.
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));

    ReachUserTurn();
    // Hands are drawn from the front of the deck, so its back card stays the same until the fourth
    // dealing. The text built here therefore still holds in the second dealing.
    const Card last = game.GetMatch().GetDeck().back();
    const std::string lastCard = "Poslednja karta u špilu je " +
                                 GetNominative(Language::serbian, last.value) + " " +
                                 GetSuitTranslation(Language::serbian, last.suit) + ".";
    ASSERT_TRUE(driver.Touch("Deck/DeckButton"));
    EXPECT_EQ(AlertMessage(), "Preostali broj deljenja: 3.\n" + dealer + "\n" + lastCard);
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));

    // The first line of the message depends on the dealing: during the first it counts the
    // dealings left, 4 - 1 = 3, and during the second it gives the current number.
    ASSERT_TRUE(PlayByDiscardingUntil([&] { return game.GetMatch().GetCurrentDealing() == 2; }));
    ASSERT_TRUE(driver.Touch("Deck/DeckButton"));
    EXPECT_EQ(AlertMessage(), "Trenutno deljenje po redu: 2.\n" + dealer + "\n" + lastCard);
}

}  // namespace
}  // namespace vorlin::test
