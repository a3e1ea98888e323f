// Leaving the game screen while timed steps are pending: nothing of the old screen runs
// afterwards, and the new screen starts as on first entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/platform.h"
#include "game_screen_fixture.h"
#include "game_timeline.h"

namespace vorlin::test {
namespace {

// Where the match is when the screen is left.
enum class Moment {
    shuffle,
    tableDealing,
    playerDealing,
    sort,
    computerChoosing,
    computerShowing,
    userNotchPause,
    reverseCompletion,
    afterUserMove,
    endOfDeckSummary,
};

struct LeaveCase {
    const char* name;
    Moment moment;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// The user's six cards in the arranged positions. It holds no ace, so the reverse case adds one as
// a seventh card.
const Cards kHand = Cs({"2-D", "9-S", "J-C", "6-H", "4-C", "5-S"});

// A test first runs ReachMoment, then leaves the screen, and after a reload calls
// ExpectAFreshStartFrom with the time at which it left.
class LeavingScreen : public GameScreenTest {
  protected:
    // The platform counts as Android only while the key press is handled. SetValues returns the
    // values it replaced, and these are put back afterwards so that the rest of the test runs on
    // the usual platform.
    void PressBackKeyOnAndroid() {
        engine::PlatformValues android = engine::Platform::Values();
        android.isAndroid = true;
        const engine::PlatformValues before = engine::Platform::SetValues(android);
        driver.RunInFrame([] { engine::Platform::NotifyBackKey(); });
        engine::Platform::SetValues(before);
    }

    // Runs the match to the moment; answers the game screen's controller there.
    GameVC& ReachMoment(Moment moment) {
        // Has to come before OpenGame, since opening the screen starts the match with the game
        // type found in the preferences.
        if (moment == Moment::reverseCompletion) Prefs().SetGameType(GameType::reverse);
        GameVC& game = OpenGame();
        switch (moment) {
            case Moment::shuffle:
                // 1000 ms lies between the start of the shuffle at 350 and the deal at 2350.
                driver.AdvanceMs(1000);
                break;
            case Moment::tableDealing:
                // At 2450 ms the first of the four table flights has started and the second, due
                // at 2650, is still pending.
                driver.AdvanceMs(Timeline::deckDealt + 100);
                break;
            case Moment::playerDealing:
                // At 5050 ms two of the four packets have left; the third is due at 5750.
                driver.AdvanceMs(Timeline::Packet(2) + 100);
                break;
            case Moment::sort:
                // At 7650 ms the sort has been heard and the first turn is still 400 ms away.
                driver.AdvanceMs(Timeline::sortStarts + 100);
                break;
            // The computer waits 600 ms, then shows its take for another 600. Stopping at 300 ms
            // falls in the first wait and at 900 ms in the second. Its king is worth 14 and takes
            // the 6 and the 8, so the table goes from two cards to none when the take completes.
            case Moment::computerChoosing:
            case Moment::computerShowing:
                ReachUserTurn();
                ComputerMovesOn({kHand, Cs({"2-H", "3-D", "K-H"}), Cs({"6-S", "8-C"})});
                driver.AdvanceMs(moment == Moment::computerChoosing ? 300 : 900);
                break;
            case Moment::userNotchPause:
                ReachUserTurn();
                SetPosition({kHand, Cs({"K-S"}), Cs({"5-H"})});
                // The table card must be marked before the hand card is played: the 5 of hearts is
                // selected, then taken with the 5 of spades, which empties the table.
                driver.TouchChild("TableCards", 0);
                TouchHandCard(C("5-S"));
                driver.AdvanceMs(300);
                break;
            case Moment::reverseCompletion:
                ReachUserTurn();
                SetPosition({Join(kHand, Cs({"A-H"})), Cs({"K-S"}), Cs({"A-S", "10-S", "K-C"})});
                // No table card is marked first, unlike in the notch case; the ace alone is
                // played, with another ace on the table.
                TouchHandCard(C("A-H"));
                driver.AdvanceMs(300);
                break;
            case Moment::afterUserMove:
                ReachUserTurn();
                // The dealt position is kept here, so the first card of the hand can be any card.
                driver.TouchChild("BPCards", 0);
                driver.AdvanceMs(100);
                break;
            case Moment::endOfDeckSummary:
                ReachUserTurn();
                // An empty deck and 47 recorded moves make the user's next move the 48th, one for
                // each card dealt from the deck, and so the last. The recorded moves are all the
                // same filler; only their number is arranged.
                EditMatch([](MatchParts& match) {
                    match.deck.clear();
                    match.moves.assign(47, Move(Position::top, C("2-D"), std::nullopt));
                });
                // With the computer's hand empty and the 5 as the user's only card, no card is
                // left to play after this touch.
                SetPosition({Cs({"5-H"}), {}, Cs({"3-S"})});
                TouchHandCard(C("5-H"));
                driver.AdvanceMs(500 + 1000);
                break;
        }
        return game;
    }

    // The new screen runs exactly the start of a first game: its shuffle, table dealing, packets
    // and sort sounds at their moments after the load, and nothing else until its first turn.
    void ExpectAFreshStartFrom(std::int64_t loadedAt) {
        // The match that was left counted as the first game, and the reload counts the second.
        EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
        // Fetched again after the load, because a reference to the old screen's controller no
        // longer stands for the current one.
        GameVC& game = Game();
        // These checks must run before the clock moves: the new match is empty only until its own
        // shuffle and deal.
        EXPECT_TRUE(game.GetMatch().GetMoves().empty());
        EXPECT_TRUE(game.GetMatch().GetTableCards().empty());
        EXPECT_TRUE(game.GetMatch().GetDeck().empty());
        EXPECT_EQ(game.GetMatch().GetCurrentDealing(), 0);
        EXPECT_FALSE(game.IsChoosingCardEnabled());
        EXPECT_EQ(driver.Require("BPCards").ChildCount(), 0u);
        EXPECT_EQ(driver.Require("TableDealingPH").ChildCount(), 0u);
        EXPECT_FALSE(driver.IsVisible("EndPanel"));
        EXPECT_EQ(Status(), "");

        // Until the new screen's first turn plus the computer's pause: nothing is due after it.
        driver.AdvanceMs(Timeline::firstTurn + 599);
        // The backend keeps the plays of both screens, so only those from the load onwards are
        // compared. A play without a time counts as -1 and is left out.
        std::vector<engine::PlayRecord> heard;
        for (const engine::PlayRecord& play : driver.Audio().Plays()) {
            if (play.timeMs.value_or(-1) >= loadedAt) heard.push_back(play);
        }
        // Listed in playing order, because the vectors are compared whole. After the load come the
        // shuffle at 350, four table cards from 2350 to 3250, four packets from 4150 to 6550 and
        // the sort at 7550 ms. One leftover sound of the old match would break the equality.
        std::vector<engine::PlayRecord> expected{
            {"Audio/shuffle", 1, loadedAt + Timeline::shuffleStarts}};
        for (int k = 0; k < 4; ++k) {
            expected.push_back(
                {"Audio/singleDealing", 0.25f, loadedAt + Timeline::deckDealt + 300 * k});
        }
        // Counts from 1, because Packet numbers the packets 1 to 4, while the first table flight
        // starts with no delay.
        for (int k = 1; k <= 4; ++k) {
            expected.push_back({"Audio/tripleDealing", 0.25f, loadedAt + Timeline::Packet(k)});
        }
        expected.push_back({"Audio/sort", 1, loadedAt + Timeline::sortStarts});
        EXPECT_EQ(heard, expected);
        // The second game on a fresh screen: the computer leads.
        EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::top);
        EXPECT_EQ(game.GetMatch().GetCurrentDealing(), 1);
        // The computer is still in its first wait, so nobody has played and the user holds a full
        // hand.
        EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards.size(), 6u);

        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("failed") != std::string::npos;
        })) << "a step failed instead of ending";
    }
};

class LeaveMidStep : public LeavingScreen, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveMidStep, NothingOfTheOldScreenRunsAfterTheReload) {
    ReachMoment(GetParam().moment);
    // Cleared just before leaving, so the cancelled line found below can only come from this exit
    // and not from the way there.
    log.clear();
    // Taken before the reload, as the new screen's moments are all measured from it.
    const std::int64_t leftAt = driver.NowMs();
    driver.RunInFrame([&] { Game().LeaveScreenFor("GameScene"); });
    // Proves that a step really was pending at this moment; without it, a case that stopped
    // between steps would pass without testing anything.
    EXPECT_NE(std::find(log.begin(), log.end(), "A timed step was cancelled."), log.end());
    ExpectAFreshStartFrom(leftAt);
}

// Holds each value of Moment once. A new value needs a branch in ReachMoment as well as a row
// here.
INSTANTIATE_TEST_SUITE_P(Moments, LeaveMidStep,
                         ::testing::Values(LeaveCase{"Shuffle", Moment::shuffle},
                                           LeaveCase{"TableDealing", Moment::tableDealing},
                                           LeaveCase{"PlayerDealing", Moment::playerDealing},
                                           LeaveCase{"Sort", Moment::sort},
                                           LeaveCase{"ComputerChoosing", Moment::computerChoosing},
                                           LeaveCase{"ComputerShowing", Moment::computerShowing},
                                           LeaveCase{"UserNotchPause", Moment::userNotchPause},
                                           LeaveCase{"ReverseCompletion",
                                                     Moment::reverseCompletion},
                                           LeaveCase{"AfterUserMove", Moment::afterUserMove},
                                           LeaveCase{"EndOfDeckSummary", Moment::endOfDeckSummary}),
                         [](const auto& p) { return std::string(p.param.name); });

// The closed advert is simulated by setting its reason and flag directly, and the next frame acts
// on them. From then on the test goes through Game(), since the game reference belongs to the
// screen that was left.
TEST_F(LeavingScreen, AClosedInterstitialForANewGameReloadsTheScreenInTheFrameUpdate) {
    GameVC& game = ReachMoment(Moment::computerShowing);
    game.Ads().interstitialAdReason = InterstitialAdReason::newVorlinGame;
    game.Ads().interstitialClosed = true;
    const std::int64_t leftAt = driver.NowMs();
    driver.RunFrame();
    ExpectAFreshStartFrom(leftAt);
}

// The two ways home: the menu's home item and the exit panel's back-to-home button, each
// confirmed, while the computer is showing its take.
struct HomeCase {
    const char* name;
    bool fromMenu;
};

void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveForHome : public LeavingScreen, public ::testing::WithParamInterface<HomeCase> {};

// Stops 900 ms into the computer's turn, so its take would come 300 ms later if leaving didn't end
// it.
TEST_P(LeaveForHome, TheHomeScreenLoadsAndNoStepOfTheMatchRunsAfterIt) {
    GameVC& game = ReachMoment(Moment::computerShowing);
    if (GetParam().fromMenu) {
        ASSERT_TRUE(driver.Touch("MenuButton"));
        ASSERT_TRUE(driver.Touch("MenuPanel/Menu/HomeButton"));
        ASSERT_TRUE(AlertShown());
        EXPECT_EQ(AlertTitle(), "Povratak na početnu stranu");
        // Taken after the menu has been used, so that only the confirming touch and what follows
        // it are examined.
        const std::int64_t leftAt = driver.NowMs();
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
        EXPECT_EQ(driver.GetApp().CurrentName(), "HomeScene");
        // 20 seconds is far beyond the 300 ms left of the take and the 8050 ms of a whole opening,
        // so any leftover step would have had its time.
        driver.AdvanceMs(20000);
        EXPECT_EQ(driver.GetApp().Current()->FindController<GameVC>(), nullptr);
        for (const engine::PlayRecord& play : driver.Audio().Plays()) {
            // Plays without a time are skipped here too, so timeMs has a value wherever it is
            // dereferenced below.
            if (play.timeMs.value_or(-1) < leftAt) continue;
            // The touch and the change of screen may be heard; any other clip would come from the
            // match.
            EXPECT_TRUE(play.clip == "Audio/swipe" || play.clip == "Audio/button")
                << "the old match sounded " << play.clip << " at " << *play.timeMs;
        }
    } else {
        PressBackKeyOnAndroid();
        ASSERT_TRUE(driver.IsVisible("ExitPanel"));
        ASSERT_TRUE(game.ExitPanelGO->IsActive());
        const std::int64_t leftAt = driver.NowMs();
        ASSERT_TRUE(driver.Touch("ExitPanel/ExitToHomeButton"));
        EXPECT_EQ(driver.GetApp().CurrentName(), "HomeScene");
        driver.AdvanceMs(20000);
        for (const engine::PlayRecord& play : driver.Audio().Plays()) {
            if (play.timeMs.value_or(-1) < leftAt) continue;
            EXPECT_TRUE(play.clip == "Audio/swipe" || play.clip == "Audio/button")
                << "the old match sounded " << play.clip << " at " << *play.timeMs;
        }
    }
    // Checked for both ways home: the pending steps must end by being cancelled, not by failing on
    // objects that are gone.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("failed") != std::string::npos;
    }));
    EXPECT_TRUE(RecordsOf("ENDSCORE_REGULAR").empty()) << "an abandoned game records nothing";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveForHome,
                         ::testing::Values(HomeCase{"MenuHomeItem", true},
                                           HomeCase{"ExitPanel", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The open panel doesn't stop the clock of the match. The turn is 300 ms old on arrival, 400 when
// the panel is cancelled and 1199 after the next advance, so the take lands on the following
// millisecond.
TEST_F(LeavingScreen, TheExitPanelCancelledLeavesTheMatchWhereItWas) {
    GameVC& game = ReachMoment(Moment::computerChoosing);
    PressBackKeyOnAndroid();
    ASSERT_TRUE(driver.IsVisible("ExitPanel"));
    driver.AdvanceMs(100);
    ASSERT_TRUE(driver.Touch("ExitPanel/CancelExitButton"));
    EXPECT_FALSE(driver.IsVisible("ExitPanel"));
    driver.AdvanceMs(800 - 1);
    // The 6 and the 8 still lie on the table 1 ms before the king takes them.
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 2u);
    driver.AdvanceMs(1);
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 0u)
        << "the take came 1200 ms after the turn began";
}

TEST_F(LeavingScreen, NoAnswerToTheHomeQuestionKeepsTheMatchGoing) {
    GameVC& game = ReachMoment(Moment::computerChoosing);
    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/HomeButton"));
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/NoButton"));
    EXPECT_FALSE(AlertShown());
    // The same controller object shows that the screen was neither left nor loaded again.
    EXPECT_EQ(&Game(), &game);
    // The computer's take still comes 600 + 600 ms after its turn began (300 ms ago).
    driver.AdvanceMs(900 - 1);
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 2u);
    driver.AdvanceMs(1);
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 0u);
}

}  // namespace
}  // namespace vorlin::test
