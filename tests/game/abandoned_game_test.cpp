// A game abandoned for a new one (the variant switch or the menu's new game, confirmed) ends when
// the user confirms, not when the interstitial that follows is closed: none of its steps runs
// behind the advertisement, and nothing of it is counted, recorded or shown.
#include <gtest/gtest.h>

#include <string>

#include "advertising_fixture.h"
#include "settings/own_statistics_store.h"
#include "stats/firebase_storage_type.h"

namespace vorlin::test {
namespace {

enum class Abandon { variantSwitch, menuNewGame };

struct AbandonCase {
    const char* name;
    Abandon how;
};

void PrintTo(const AbandonCase& c, std::ostream* os) {
    *os << c.name;
}

class AbandonedGame : public AdvertisingTest, public ::testing::WithParamInterface<AbandonCase> {
  protected:
    // A regular game with both ads loaded, the user on move.
    void StartRegularGame() {
        Prefs().SetGameType(GameType::regular);
        OpenGameWithAdsLoaded();
        ReachUserTurn();
    }

    // The question answered Yes; the interstitial shows.
    void Confirm(Abandon how) {
        if (how == Abandon::variantSwitch) {
            ASSERT_TRUE(driver.Touch("GameTypeButton"));
        } else {
            ASSERT_TRUE(driver.Touch("MenuButton"));
            ASSERT_TRUE(driver.Touch("MenuPanel/Menu/RestartButton"));
        }
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
        ASSERT_TRUE(InterstitialShown());
    }

    // The last move of a deck that decides the game for the user, 101 : 50: the user's five of
    // hearts goes to the table, whose cards go to the computer, which took last.
    void PlayTheDecidingLastMove() {
        EditMatch([](MatchParts& match) {
            // The last move's cards are set below.
            match.deck.clear();
            match.tableCards.clear();
            match.players.bottom.cards.clear();
            match.players.top.cards.clear();
            match.currentDealing = 4;
            match.moves.assign(47, Move(Position::top, C("2-D"), std::nullopt));
            match.lastTakenBy = Position::top;
            match.players.bottom.singleGamePoints = {101};
            match.players.bottom.allGamesPoints = 101;
            match.players.top.singleGamePoints = {50};
            match.players.top.allGamesPoints = 50;
            match.players.top.cardsTaken = Cs({"3-H", "4-H"});
            match.players.bottom.cardsTaken = Cs({"7-H"});
        });
        SetPosition({Cs({"5-H"}), {}, Cs({"2-S", "9-D"})});
        ASSERT_TRUE(TouchHandCard(C("5-H")));
    }

    void ExpectNothingOfTheGameWasRecorded() {
        for (const std::string* kind :
             {&FirebaseStorageType::ENDSCORE_REGULAR, &FirebaseStorageType::ENDSCORE_REVERSE,
              &FirebaseStorageType::GAMES_ENDED_WIN, &FirebaseStorageType::GAMES_ENDED_LOSS}) {
            EXPECT_TRUE(RecordsOf(*kind).empty()) << *kind;
        }
        EXPECT_EQ(Prefs().GetGamesFinishedCount(), 0);
        EXPECT_EQ(Services().ownStatistics.Read(), OwnStatistics{}) << "the user's own statistics";
    }
};

TEST_P(AbandonedGame, DuringTheComputersShownTakeNothingMoreHappensBehindTheAd) {
    StartRegularGame();
    ComputerMovesOn({Cs({"2-D", "9-S"}), Cs({"2-H", "3-D", "K-H"}), Cs({"6-S", "8-C"})});
    driver.AdvanceMs(900);  // the king shows and the cards it takes are marked
    const std::size_t sounds = SoundCount();
    const std::size_t recorded = records.size();
    Confirm(GetParam().how);
    EXPECT_FALSE(Game().IsChoosingCardEnabled());

    driver.AdvanceMs(20000);
    Settle();
    const Match& match = Game().GetMatch();
    EXPECT_EQ(match.GetTableCards().size(), 2u) << "the take never comes";
    EXPECT_EQ(match.GetPlayers().top.cards.size(), 3u);
    EXPECT_TRUE(match.GetMoves().empty());
    // Only the touches sounded.
    for (const std::string& clip : SoundsFrom(sounds)) EXPECT_EQ(clip, "Audio/button");
    EXPECT_EQ(records.size(), recorded);

    CloseInterstitial();
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
    ReachUserTurn();
}

TEST_P(AbandonedGame, DuringTheLastDecksSummaryTheDecidedGameIsNeitherRecordedNorShown) {
    StartRegularGame();
    PlayTheDecidingLastMove();
    driver.AdvanceMs(500 + 1000);  // counted: the summary is on the status line
    ASSERT_EQ(Game().GetMatch().GetPlayers().bottom.singleGamePoints.size(), 2u);
    Confirm(GetParam().how);

    driver.AdvanceMs(20000);
    Settle();
    EXPECT_FALSE(driver.IsVisible("EndPanel")) << "no end popup under the advertisement";
    ExpectNothingOfTheGameWasRecorded();

    CloseInterstitial();
    ExpectNothingOfTheGameWasRecorded();
    const GameType next =
        GetParam().how == Abandon::variantSwitch ? GameType::reverse : GameType::regular;
    EXPECT_EQ(Game().GetMatch().GetVariant(), next);
    EXPECT_EQ(RecordsOf(next == GameType::reverse ? FirebaseStorageType::GAMES_STARTED_REVERSE
                                                  : FirebaseStorageType::GAMES_STARTED_REGULAR)
                  .size(),
              next == GameType::reverse ? 1u : 2u);
    ReachUserTurn();
}

INSTANTIATE_TEST_SUITE_P(Ways, AbandonedGame,
                         ::testing::Values(AbandonCase{"VariantSwitch", Abandon::variantSwitch},
                                           AbandonCase{"MenuNewGame", Abandon::menuNewGame}),
                         [](const auto& p) { return std::string(p.param.name); });

// The variant is the game's: a preference changed while it runs applies from the next game on.
TEST_F(AdvertisingTest, TheVariantStoredDuringAGameDoesNotChangeItsRules) {
    Prefs().SetGameType(GameType::regular);
    OpenGame();
    ReachUserTurn();
    SetPosition({Cs({"9-S", "2-D"}), Cs({"K-S"}), Cs({"4-H", "5-D"})});
    Prefs().SetGameType(GameType::reverse);
    // Nothing marked: the regular game puts the nine down; the reverse rule would take 4 + 5.
    ASSERT_TRUE(TouchHandCard(C("9-S")));
    EXPECT_EQ(Game().GetMatch().GetMappedTableCards(), Cs({"4-H", "5-D", "9-S"}));
    EXPECT_EQ(Game().GetMatch().GetVariant(), GameType::regular);
}

}  // namespace
}  // namespace vorlin::test
