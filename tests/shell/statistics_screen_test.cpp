// The user's own statistics screen from the menu: games decided on the game screen show there in
// both languages, stay after a restart of the app on the same preferences file, and a reset
// asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "game/match_statistics.h"
#include "multiplayer/session.h"
#include "rules/scoring.h"
#include "screens/screens.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "shell/shell_fixture.h"

namespace vorlin::test {
namespace {

const std::string kBox = "StatisticsPanel/Box/";
const std::string kFigures = kBox + "Figures/";
const std::string kAlertButtons = "AlertPanel/AlertPopup/Buttons/";
const std::string kDash = "\xE2\x80\x93";

// The 28 cards of a deck that count no points, but for the last move's 5-H, 2-S and 9-D.
Cards Blanks() {
    Cards blanks = Cs({"2-D", "2-H"});
    for (const char* value : {"3", "4", "5", "6", "7", "8", "9"}) {
        for (const char* suit : {"S", "H", "D", "C"}) {
            const std::string code = std::string(value) + "-" + suit;
            if (code != "5-H" && code != "9-D") blanks.push_back(C(code));
        }
    }
    return blanks;
}

// n of the 19 cards that count a point each.
Cards Honours(int n) {
    const Cards all = Cs({"A-S", "A-H", "A-D", "A-C", "K-S", "K-H", "K-D", "K-C", "Q-S", "Q-H",
                          "Q-D", "Q-C", "J-S", "J-H", "J-D", "J-C", "10-S", "10-H", "10-C"});
    return Cards(all.begin(), all.begin() + n);
}

// The last deck of a game, set up so that its count gives these final scores: the user has the
// kings' points before it and takes the most cards (3 more), the computer takes aces (a point
// each) and the last three cards.
struct LastDeck {
    GameType variant;
    int userBefore, userKings;         // the user ends on userBefore + userKings + 3
    int computerBefore, computerAces;  // the computer on computerBefore + computerAces
};

// What one row of the table shows: its label, then the regular and the reverse figure.
struct Row {
    const char* row;
    std::string label, regular, reverse;
};

class StatisticsScreen : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenPrefs();
    }

    // A store on the same file, as a new start of the app opens it.
    void OpenPrefs() { UsePrefsFile(PrefsFile()); }
    // What a new start of the app would read from the file.
    OwnStatistics StoredStatistics() const {
        return AppServices({}, PrefsFile()).ownStatistics.Read();
    }
    std::filesystem::path PrefsFile() const { return folder.Path() / "prefs.json"; }

    // Plays the last move of the deck on a fresh game screen, then waits for the end popup: the
    // user's five of hearts takes nothing, and the table goes to the computer, who took last.
    void PlayLastDeck(const LastDeck& deck) {
        Prefs().SetGameType(deck.variant);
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
            Seat(match.players.bottom, deck.userBefore + deck.userKings, Blanks());
            Seat(match.players.top, deck.computerBefore, Honours(deck.computerAces));
            match.lastTakenBy = Position::top;
        });
        SetPosition({Cs({"5-H"}), {}, Cs({"2-S", "9-D"})});
        ASSERT_TRUE(TouchHandCard(C("5-H")));
        ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.IsVisible("EndPanel"); }, 5000));
    }

    static void Seat(Player& player, int before, Cards taken) {
        player.singleGamePoints = {before};
        player.allGamesPoints = before;
        player.cardsTaken = std::move(taken);
    }

    static void OpenStatistics(engine::HeadlessDriver& app) {
        ASSERT_TRUE(app.Touch("MenuButton"));
        ASSERT_TRUE(app.Touch("MenuPanel/Menu/StatisticsButton"));
        ASSERT_TRUE(app.IsVisible("StatisticsPanel"));
    }

    static void ExpectRows(engine::HeadlessDriver& app, const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            const std::string base = kFigures + row.row + "/";
            EXPECT_EQ(app.Text(base + "Label"), row.label) << row.row;
            EXPECT_EQ(app.Text(base + "Regular"), row.regular) << row.row;
            EXPECT_EQ(app.Text(base + "Reverse"), row.reverse) << row.row;
        }
    }

    engine::testing::TempFolder folder;
};

// Regular: 105, 120 won, 90 lost, 101 and 130 won. Reverse: 103 lost, 60 and 45 won. The loss
// in the fifth game breaks a streak of two (the third game's) wins; the last three make three.
const std::vector<LastDeck> kSeries = {
    {GameType::regular, 90, 12, 50, 10},   // 105 : 60, won
    {GameType::regular, 100, 17, 70, 10},  // 120 : 80, won
    {GameType::reverse, 100, 0, 88, 10},   // 103 : 98, lost: the streak of two ends
    {GameType::reverse, 50, 7, 100, 10},   // 60 : 110, won
    {GameType::regular, 80, 7, 95, 10},    // 90 : 105, lost
    {GameType::regular, 90, 8, 60, 10},    // 101 : 70, won
    {GameType::reverse, 40, 2, 91, 10},    // 45 : 101, won
    {GameType::regular, 100, 27, 10, 10},  // 130 : 20, won: three in a row
};

const std::vector<Row> kEnglishRows = {
    {"HeaderRow", "", "REGULAR", "REVERSE"},     {"PlayedRow", "Games played", "5", "3"},
    {"WonRow", "Games won", "4", "2"},           {"WinRateRow", "Win rate", "80%", "67%"},
    {"BestScoreRow", "Best score", "130", "45"}, {"WorstScoreRow", "Worst score", "90", "103"},
};

const std::vector<Row> kSerbianRows = {
    {"HeaderRow", "", "OBIČAN", "KONTRA"},
    {"PlayedRow", "Odigrane igre", "5", "3"},
    {"WonRow", "Dobijene igre", "4", "2"},
    {"WinRateRow", "Procenat pobeda", "80%", "67%"},
    {"BestScoreRow", "Najbolji rezultat", "130", "45"},
    {"WorstScoreRow", "Najlošiji rezultat", "90", "103"},
};

TEST_F(StatisticsScreen, DecidedGamesShowInBothLanguagesAndStayAfterARestart) {
    // A single game that decides nothing counts for nothing.
    PlayLastDeck({GameType::regular, 25, 12, 25, 10});
    ASSERT_EQ(Game().GetMatch().GetPlayers().bottom.allGamesPoints, 40);
    for (const LastDeck& deck : kSeries) {
        PlayLastDeck(deck);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(driver.IsVisible("EndPanel/NewGameButton")) << "the game was decided";
    }

    Prefs().SetLanguage(Language::english);
    OpenGame();
    EXPECT_EQ(driver.Text("MenuPanel/Menu/StatisticsButton"), "STATISTICS");
    OpenStatistics(driver);
    EXPECT_EQ(driver.Text(kBox + "Title"), "Your statistics");
    ExpectRows(driver, kEnglishRows);
    EXPECT_EQ(driver.Text(kBox + "LongestStreak"), "Longest winning streak: 3");
    EXPECT_EQ(driver.Text(kBox + "CurrentStreak"), "Current winning streak: 3");
    EXPECT_EQ(driver.Text(kBox + "ResetButton"), "RESET");
    ASSERT_TRUE(driver.Touch(kBox + "CloseButton"));
    EXPECT_FALSE(driver.IsVisible("StatisticsPanel"));

    // A new start of the app: a new store on the same file, a new app from its first frame.
    AppServices restartedServices({}, PrefsFile());
    restartedServices.prefs.SetLanguage(Language::serbian);
    engine::HeadlessDriver restarted(VORLIN_ASSETS_DIR);
    RegisterScreens(restarted.GetApp(), restartedServices);
    restarted.Load("GameScene");
    EXPECT_EQ(restarted.Text("MenuPanel/Menu/StatisticsButton"), "STATISTIKA");
    OpenStatistics(restarted);
    EXPECT_EQ(restarted.Text(kBox + "Title"), "Tvoja statistika");
    ExpectRows(restarted, kSerbianRows);
    EXPECT_EQ(restarted.Text(kBox + "LongestStreak"), "Najduži niz pobeda: 3");
    EXPECT_EQ(restarted.Text(kBox + "CurrentStreak"), "Trenutni niz pobeda: 3");
    EXPECT_EQ(restarted.Text(kBox + "ResetButton"), "PONIŠTI");
}

TEST_F(StatisticsScreen, AResetAsksFirstNoKeepsTheFiguresAndYesClearsThem) {
    Services().ownStatistics.RecordDecidedGame({GameType::regular, true, 110});
    Services().ownStatistics.RecordDecidedGame({GameType::reverse, false, 102});
    Prefs().SetLanguage(Language::english);
    OpenGame();
    OpenStatistics(driver);

    ASSERT_TRUE(driver.Touch(kBox + "ResetButton"));
    ASSERT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), "Reset statistics");
    EXPECT_EQ(AlertMessage(), "Clear all your statistics on this device? This cannot be undone.");
    ASSERT_TRUE(driver.Touch(kAlertButtons + "NoButton"));
    EXPECT_FALSE(AlertShown());
    EXPECT_TRUE(driver.IsVisible("StatisticsPanel"));
    ExpectRows(driver, {{"PlayedRow", "Games played", "1", "1"}});
    EXPECT_EQ(StoredStatistics().regular.played, 1) << "the file keeps them";

    ASSERT_TRUE(driver.Touch(kBox + "ResetButton"));
    ASSERT_TRUE(driver.Touch(kAlertButtons + "YesButton"));
    EXPECT_FALSE(AlertShown());
    EXPECT_TRUE(driver.IsVisible("StatisticsPanel")) << "showing the cleared figures";
    ExpectRows(driver, {{"PlayedRow", "Games played", "0", "0"},
                        {"WonRow", "Games won", "0", "0"},
                        {"WinRateRow", "Win rate", kDash, kDash},
                        {"BestScoreRow", "Best score", kDash, kDash},
                        {"WorstScoreRow", "Worst score", kDash, kDash}});
    EXPECT_EQ(driver.Text(kBox + "LongestStreak"), "Longest winning streak: 0");
    EXPECT_EQ(StoredStatistics(), OwnStatistics{}) << "cleared in the file too";
}

// Only games against the computer are the user's own record.
TEST_F(StatisticsScreen, AnOnlineGameDecidedIsNotCounted) {
    MatchParts parts;
    parts.variant = GameType::regular;
    parts.players.bottom.allGamesPoints = 104;
    parts.players.top.allGamesPoints = 60;
    const Match match = FromParts(std::move(parts));
    MatchStatistics statistics(Services().fbDatabaseManager, Prefs(), Services().ownStatistics,
                               Services().session);
    Services().session.SetMPGame(true);
    statistics.OnGameDecided(match);
    Services().session.SetMPGame(false);
    EXPECT_EQ(Services().ownStatistics.Read(), OwnStatistics{});
    statistics.OnGameDecided(match);
    EXPECT_EQ(Services().ownStatistics.Read().regular, (VariantRecord{1, 1, 104, 104}));
}

}  // namespace
}  // namespace vorlin::test
