// The end of a game through touches on the virtual clock: a decided game and its record, and an
// undecided single game that records nothing.
#include <gtest/gtest.h>

#include <numeric>

#include "ai/move_as_computer.h"
#include "engine/ads/ads_testing.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ui/ui_helpers.h"
#include "game_screen_fixture.h"
#include "rules/scoring.h"
#include "stats/firebase_storage_type.h"
#include "text/string_extension.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

// What a player brings to the last move of a deck.
struct Seat {
    std::vector<int> earlierDecks;
    int notches = 0;
    PileOf taken;  // in this deck
};

class EndOfGame : public GameScreenTest {
  protected:
    std::string Total(int points) {
        return StringExtension::UpperCase(Services().texts.Get(TranslationKey::total)) + " " +
               std::to_string(points);
    }

    static void SeatPlayer(Player& player, const Seat& seat, GameType type) {
        player.singleGamePoints = seat.earlierDecks;
        player.notches = seat.notches;
        player.allGamesPoints =
            std::accumulate(seat.earlierDecks.begin(), seat.earlierDecks.end(), 0) +
            seat.notches * GetSingleNotchPoints(type);
    }

    // The deck is used up and the user plays its 48th card, the five of hearts, which takes
    // nothing from the two of spades and the nine of diamonds; the computer took last, so the
    // three cards go to it. Runs on to the end popup.
    void PlayTheLastMoveOfADeck(GameType type, const Seat& user, const Seat& computer) {
        Prefs().SetGameType(type);
        OpenGame();
        ReachUserTurn();
        EditMatch([&](MatchParts& match) {
            // The last move's cards are set below; the rest of the deck is in the piles.
            match.deck.clear();
            match.tableCards.clear();
            match.players.bottom.cards.clear();
            match.players.top.cards.clear();
            match.currentDealing = 4;
            match.moves.assign(47, Move(Position::top, C("2-D"), std::nullopt));
            SeatPlayer(match.players.bottom, user, type);
            SeatPlayer(match.players.top, computer, type);
            std::tie(match.players.bottom.cardsTaken, match.players.top.cardsTaken) =
                TakenPiles(user.taken, computer.taken, Cs({"5-H", "2-S", "9-D"}));
            match.lastTakenBy = Position::top;
        });
        SetPosition({Cs({"5-H"}), {}, Cs({"2-S", "9-D"})});
        ASSERT_TRUE(TouchHandCard(C("5-H")));
        ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.IsVisible("EndPanel"); }, 5000));
    }

    // The user's move chosen as the computer would choose it, played by touches.
    void PlayUserMove() {
        GameVC& game = Game();
        const TouchedMove move = ChooseMoveAsTheComputer(game.GetMatch().GetPlayers().bottom.cards,
                                                         game.GetMatch().GetMappedTableCards(),
                                                         Prefs().GetGameType(), *game.random);
        for (std::size_t position : move.tablePositions) {
            ASSERT_TRUE(driver.TouchChild("TableCards", position));
        }
        ASSERT_TRUE(driver.TouchChild("BPCards", move.handPosition));
    }

    // The bot plays the user's moves until the end popup shows.
    void PlayUntilEndPopup() {
        for (int move = 0; move < 30; ++move) {
            ASSERT_TRUE(driver.AdvanceUntil(
                [&] { return Game().IsChoosingCardEnabled() || driver.IsVisible("EndPanel"); },
                30000))
                << "the match stalled; status \"" << Status() << "\"";
            if (driver.IsVisible("EndPanel")) return;
            ASSERT_FALSE(AlertShown()) << AlertMessage();
            PlayUserMove();
            if (HasFatalFailure()) return;
        }
        FAIL() << "a deck has 24 moves of the user";
    }

    bool WinnerMarkOn(const std::string& data) {
        return driver.IsVisible("EndPanel/Panel/" + data + "/WinnerIndicator");
    }
};

// A regular game whose last deck the bot plays by touches from 100 : 50: the user cannot lose
// it, and with this seed takes points in it and wins.
TEST_F(EndOfGame, ARegularGameWonIsRecordedAndNewGameStartsTheNextOnTheSameScreenWithoutAnAd) {
    GameVC& game = OpenGame(5);
    ReachUserTurn();
    // Earlier decks only: what was taken so far in this deck stays.
    EditMatch([](MatchParts& match) {
        match.players.bottom.singleGamePoints = {60, 40};
        match.players.bottom.allGamesPoints = 100;
        match.players.top.singleGamePoints = {30, 20};
        match.players.top.allGamesPoints = 50;
    });
    const Players& players = game.GetMatch().GetPlayers();
    PlayUntilEndPopup();

    const int user = players.bottom.allGamesPoints;
    const int computer = players.top.allGamesPoints;
    ASSERT_GT(user, 100) << "the user took no points in the last deck";
    EXPECT_LT(computer, 101);
    ASSERT_EQ(players.bottom.singleGamePoints.size(), 3u);
    EXPECT_TRUE(driver.IsVisible("EndPanel/NewGameButton"));
    EXPECT_FALSE(driver.IsVisible("EndPanel/RestartGameButton"));
    EXPECT_FALSE(driver.IsVisible("EndPanel/NewDeckButton"));
    EXPECT_TRUE(WinnerMarkOn("MyData"));
    EXPECT_FALSE(WinnerMarkOn("OpponentData"));
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/WinnerIndicator"),
              Services().texts.Get(TranslationKey::winner));
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Total"), Total(user));
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/Total"), Total(computer));
    EXPECT_EQ(driver.Require("EndPanel/Panel/MyData/Points").ChildCount(), 3u);

    // The record, then the outcome's counter; the game counts as finished before the record.
    EXPECT_EQ(Prefs().GetGamesFinishedCount(), 1);
    const std::string score =
        "WIN: R3. " + std::to_string(user) + ":" + std::to_string(computer) + ". 1/1";
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[records.size() - 2], (Record{FirebaseStorageType::ENDSCORE_REGULAR, score}));
    EXPECT_EQ(records.back(), (Record{FirebaseStorageType::GAMES_ENDED_WIN, ""}));
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::GAMES_ENDED_LOSS).empty());
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::ENDSCORE_REVERSE).empty());

    const std::weak_ptr<const bool> screen = driver.Require("EndPanel").AliveToken();
    ASSERT_TRUE(driver.Touch("EndPanel/NewGameButton"));
    engine::AdsTesting::WaitIdle();
    driver.AdvanceMs(500);
    EXPECT_FALSE(driver.IsVisible("EndPanel"));
    EXPECT_FALSE(driver.IsVisible(engine::HouseAdNames::interstitial));
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::ADERR_INTLOAD).empty());
    EXPECT_FALSE(screen.expired()) << "the next game runs on the same screen";
    EXPECT_EQ(&Game(), &game);
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
    EXPECT_EQ(RecordsOf(FirebaseStorageType::GAMES_STARTED_REGULAR).size(), 2u);
    EXPECT_TRUE(game.GetMatch().GetPlayers().bottom.singleGamePoints.empty());
    EXPECT_EQ(driver.Text("BPPoints"), "0");
    ReachUserTurn();
}

// In the reverse game more points lose: 103 : 98 for the user is the computer's win. Three
// earlier decks and notches worth ten bring the user to 100 and the computer to 76; the last
// deck gives the user the 3 for more cards and the computer its 22 card points.
TEST_F(EndOfGame, AReverseGameDecided103To98IsLostByTheUserAndRecordedUnderReverse) {
    PlayTheLastMoveOfADeck(GameType::reverse, {{10, 12, 8}, 7, {.cards = 28, .points = 0}},
                           {{12, 10, 14}, 4, {.cards = 21, .points = 22}});
    ASSERT_EQ(Game().GetMatch().GetPlayers().bottom.allGamesPoints, 103);
    ASSERT_EQ(Game().GetMatch().GetPlayers().top.allGamesPoints, 98);

    EXPECT_TRUE(driver.IsVisible("EndPanel/NewGameButton"));
    EXPECT_FALSE(driver.IsVisible("EndPanel/NewDeckButton"));
    EXPECT_TRUE(WinnerMarkOn("OpponentData"));
    EXPECT_FALSE(WinnerMarkOn("MyData"));
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/WinnerIndicator"),
              Services().texts.Get(TranslationKey::winner));
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Total"), Total(103));
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/Total"), Total(98));

    EXPECT_EQ(
        RecordsOf(FirebaseStorageType::ENDSCORE_REVERSE),
        (std::vector<Record>{{FirebaseStorageType::ENDSCORE_REVERSE, "LOSS: R4. 103:98. 1/1"}}));
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::ENDSCORE_REGULAR).empty());
    EXPECT_EQ(RecordsOf(FirebaseStorageType::GAMES_ENDED_LOSS).size(), 1u);
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::GAMES_ENDED_WIN).empty());
    EXPECT_EQ(Prefs().GetGamesFinishedCount(), 1);
}

// 40 : 35 after three decks decides nothing: the popup offers the next deck or a new game and
// records nothing.
TEST_F(EndOfGame, ARegularSingleGameEnding40To35OffersTheNextDeckAndRecordsNothing) {
    PlayTheLastMoveOfADeck(GameType::regular, {{15, 10}, 0, {.cards = 28, .points = 12}},
                           {{10, 15}, 0, {.cards = 21, .points = 10}});
    ASSERT_EQ(Game().GetMatch().GetPlayers().bottom.allGamesPoints, 40);
    ASSERT_EQ(Game().GetMatch().GetPlayers().top.allGamesPoints, 35);

    EXPECT_FALSE(driver.IsVisible("EndPanel/NewGameButton"));
    ASSERT_TRUE(driver.IsVisible("EndPanel/RestartGameButton"));
    ASSERT_TRUE(driver.IsVisible("EndPanel/NewDeckButton"));
    EXPECT_EQ(driver.Text("EndPanel/RestartGameButton"),
              Services().texts.Get(TranslationKey::playAgain));
    EXPECT_EQ(driver.Text("EndPanel/NewDeckButton"),
              Services().texts.Get(TranslationKey::dealNewDeck));
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Total"), Total(40));
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/Total"), Total(35));
    EXPECT_FALSE(WinnerMarkOn("MyData"));
    EXPECT_FALSE(WinnerMarkOn("OpponentData"));
    // One row per deck, in playing order: the last one 12 + 3 against 10.
    engine::Element& rows = driver.Require("EndPanel/Panel/MyData/Points");
    ASSERT_EQ(rows.ChildCount(), 3u);
    const auto text = [&](std::size_t row, const char* name) {
        return engine::FindFirstText(rows.Child(row).Require(name))->Get<engine::Text>()->text;
    };
    EXPECT_EQ(text(0, "Ordinal"), "1. ");
    EXPECT_EQ(text(0, "Value"), "15");
    EXPECT_EQ(text(2, "Ordinal"), "3. ");
    EXPECT_EQ(text(2, "Value"), "15");

    EXPECT_EQ(records, (std::vector<Record>{{FirebaseStorageType::GAMES_STARTED_REGULAR, ""}}));
    EXPECT_EQ(Prefs().GetGamesFinishedCount(), 0);
}

}  // namespace
}  // namespace vorlin::test
