// The end of a deck: the cards left on the table, the count, the summary for 3000 ms and the
// end popup with the buttons that follow it.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"
#include "game_timeline.h"
#include "stats/firebase_storage_type.h"

namespace vorlin::test {
namespace {

// Translated by PlayTheLastCardOn into the match's optional player, where nobody becomes an empty
// optional.
enum class Taker { nobody, computer, user };

// One finished deck: the position before the last card and what the screen must show after it.
// PlayTheLastCardOn reads the position fields; the summary, the totals and hasWinner are read by
// the EndSummary test.
struct EndCase {
    const char* name;
    Language language;
    Taker lastTaker;
    // Cards and points in the pile before the cards left are handed out. With 20 cards against 19
    // and three left for the computer, the count is 23 to 19, so the computer gets the 3 points:
    // 10 + 3 = 13. The cards left add no points of their own in these cases.
    PileOf computerTaken;
    PileOf userTaken;
    Cards table;  // before the user's last card joins it
    // Points from an earlier single game of the same match. Zero means there was none, which also
    // decides whether the computer's column has one row or two at the end.
    int computerEarlier;
    const char* summary;
    // Expected score after the count, earlier points included: 100 + 10 + 3 = 113 in the case with
    // a winner.
    int computerTotal;
    int userTotal;
    // In these cases a winner is the computer, so the tests below can treat true as a loss for the
    // user.
    bool hasWinner;
};

class EndOfDeck : public GameScreenTest {
  protected:
    // The last move of a deck, by the user: the deck is used up, 47 moves are played, the user
    // holds one card. Answers the moment it is played.
    std::int64_t PlayTheLastCardOn(const EndCase& c) {
        // The language has to be stored before the game opens, because the expected texts are
        // checked on the screen opened by the next call.
        Prefs().SetLanguage(c.language);
        OpenGame();
        ReachUserTurn();
        EditMatch([&](MatchParts& match) {
            Players& players = match.players;
            players.top.name = "Ana";
            // The hands and the table are set below; the rest of the deck is in the piles.
            match.deck.clear();
            // The normal opening dealing has just been played through, so its cards must be
            // cleared away before the position of the case is put in their place.
            match.tableCards.clear();
            players.top.cards.clear();
            players.bottom.cards.clear();
            // Four dealings of twelve moves make 48. With dealing 4 current and 47 moves entered,
            // the card played below is the last one of the deck.
            match.currentDealing = 4;
            match.moves.clear();
            // The entries exist for their number and their players. The same card is repeated in
            // them, so nothing checked later may depend on which cards these moves name.
            for (int i = 0; i < 47; ++i) {
                match.moves.emplace_back(i % 2 == 0 ? Position::bottom : Position::top, C("2-D"),
                                         std::nullopt);
            }
            // The user's last card and the table cards are passed as well, since they are still in
            // play and do not belong to either pile. The two resulting piles are assigned in one
            // step through std::tie.
            std::tie(players.top.cardsTaken, players.bottom.cardsTaken) =
                TakenPiles(c.computerTaken, c.userTaken, Join(Cs({"5-H"}), c.table));
            if (c.computerEarlier > 0) {
                // The list of single games and the running total describe the same points and are
                // set together, so that the rows and the total of the end panel agree.
                players.top.singleGamePoints = {c.computerEarlier};
                players.top.allGamesPoints = c.computerEarlier;
            }
            // The branches are wrapped in std::optional so that they share a type with
            // std::nullopt; a bare Position would not combine with it in a conditional expression.
            match.lastTakenBy = c.lastTaker == Taker::computer ? std::optional(Position::top)
                                : c.lastTaker == Taker::user   ? std::optional(Position::bottom)
                                                               : std::nullopt;
        });
        // Gives the user the single card, the computer an empty hand and the table the cards of
        // the case.
        SetPosition({Cs({"5-H"}), {}, c.table});
        const std::int64_t at = driver.NowMs();
        // No table card is selected first, so 5-H takes nothing, although 2-S and 3-D add up to
        // five. It joins the table and makes three cards left. EXPECT is used because the fatal
        // ASSERT macros cannot stand in a function that returns a value.
        EXPECT_TRUE(TouchHandCard(C("5-H")));
        return at;
    }
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs one timeline over several decks. Equality is reached by adding the cards left, 23 + 3 = 26
// against 26, and then neither side gets the 3 points. When nobody took, both piles are empty and
// the user is still expected to receive 3.
class EndSummary : public EndOfDeck, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndSummary, CountedAfter500MsSummaryFor3000MsThenTheEndPopup) {
    const EndCase& c = GetParam();
    const std::int64_t at = PlayTheLastCardOn(c);
    GameVC& game = Game();
    const bool english = c.language == Language::english;

    // Up to 499 ms the move is recorded but nothing is counted: the table still holds its cards
    // and the points sound is silent. The next millisecond does the whole count.
    driver.AdvanceMs(499);
    EXPECT_EQ(game.GetMatch().GetMoves().size(), 48u);
    EXPECT_FALSE(game.GetMatch().GetTableCards().empty());
    EXPECT_TRUE(TimesOf("Audio/points").empty());
    driver.AdvanceMs(1);
    EXPECT_TRUE(game.GetMatch().GetTableCards().empty());
    EXPECT_EQ(driver.Require("TableCards").ChildCount(), 0u);
    // Comparing the full list of times also proves that the sound is played once, at the count and
    // not at the move.
    EXPECT_EQ(TimesOf("Audio/points"), std::vector<std::int64_t>{at + 500});
    EXPECT_EQ(Status(), c.summary);
    EXPECT_EQ(driver.Text("TPPoints"), std::to_string(c.computerTotal));
    EXPECT_EQ(driver.Text("BPPoints"), std::to_string(c.userTotal));
    EXPECT_FALSE(game.IsChoosingCardEnabled());

    // The summary is up from 500 to 3500 ms after the move. This stops at 3499, where the panel
    // must still be hidden.
    driver.AdvanceMs(2999);
    EXPECT_EQ(Status(), c.summary);
    EXPECT_FALSE(driver.IsVisible("EndPanel"));
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::GAMES_ENDED_WIN).empty());
    driver.AdvanceMs(1);
    EXPECT_EQ(Status(), "");
    ASSERT_TRUE(driver.IsVisible("EndPanel"));
    // The two sets of buttons exclude each other: a decided game can only be followed by a new
    // game, while an undecided one offers another deck or a restart.
    EXPECT_EQ(driver.IsVisible("EndPanel/NewGameButton"), c.hasWinner);
    EXPECT_EQ(driver.IsVisible("EndPanel/RestartGameButton"), !c.hasWinner);
    EXPECT_EQ(driver.IsVisible("EndPanel/NewDeckButton"), !c.hasWinner);
    // The labels are compared in every case, including those in which the button is hidden, so
    // they must be translated regardless of visibility.
    EXPECT_EQ(driver.Text("EndPanel/NewDeckButton"),
              english ? "DEAL NEW DECK" : "SLEDEĆE DELJENJE");
    EXPECT_EQ(driver.Text("EndPanel/RestartGameButton"), english ? "PLAY AGAIN" : "NOVA IGRA");
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/Name"), "ANA");
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Name"), english ? "ME" : "JA");
    const std::string total = english ? "TOTAL " : "UKUPNO ";
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/Total"),
              total + std::to_string(c.computerTotal));
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Total"), total + std::to_string(c.userTotal));
    engine::Element& myRows = driver.Require("EndPanel/Panel/MyData/Points");
    // The user has no earlier single game in these cases, so there is one row and its value equals
    // the total.
    ASSERT_EQ(myRows.ChildCount(), 1u);
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Points/SingleGamePointsTemplate/Ordinal"), "1. ");
    EXPECT_EQ(driver.Text("EndPanel/Panel/MyData/Points/SingleGamePointsTemplate/Value"),
              std::to_string(c.userTotal));
    // An earlier game adds a row for the computer: one for the 100 points from before and one for
    // this deck.
    EXPECT_EQ(driver.Require("EndPanel/Panel/OpponentData/Points").ChildCount(),
              c.computerEarlier > 0 ? 2u : 1u);
    EXPECT_EQ(driver.IsVisible("EndPanel/Panel/OpponentData/WinnerIndicator"), c.hasWinner);
    EXPECT_FALSE(driver.IsVisible("EndPanel/Panel/MyData/WinnerIndicator"));
    // Results are stored when the game is decided, not after each deck. The computer wins the
    // deciding case, so the loss list gets a record and the win list stays empty.
    EXPECT_EQ(RecordsOf(FirebaseStorageType::ENDSCORE_REGULAR).size(), c.hasWinner ? 1u : 0u);
    EXPECT_EQ(RecordsOf(FirebaseStorageType::GAMES_ENDED_LOSS).size(), c.hasWinner ? 1u : 0u);
    EXPECT_TRUE(RecordsOf(FirebaseStorageType::GAMES_ENDED_WIN).empty());

    // Nothing is pending while the popup is shown.
    const std::int64_t shown = driver.NowMs();
    // Ten seconds is well beyond the pauses used here, so a leftover timer would show itself as a
    // sound or a closed panel. Counting from shown + 1 leaves out sounds that belong to the
    // opening of the panel.
    driver.AdvanceMs(10000);
    EXPECT_TRUE(SoundsSince(shown + 1).empty());
    EXPECT_TRUE(driver.IsVisible("EndPanel"));
}

// The piles' cards and points; the cards left go to the last taker.
INSTANTIATE_TEST_SUITE_P(
    Decks, EndSummary,
    ::testing::Values(
        EndCase{.name = "ComputerTookLastAndMore",
                .language = Language::serbian,
                .lastTaker = Taker::computer,
                .computerTaken = {.cards = 20, .points = 10},
                .userTaken = {.cards = 19, .points = 5},
                .table = Cs({"2-S", "3-D"}),
                .computerEarlier = 0,
                .summary = "Preostale karte odnosi ANA. 3 na karte dobija ANA!",
                .computerTotal = 10 + 3,
                .userTotal = 5,
                .hasWinner = false},
        EndCase{.name = "ComputerTookLastAndMoreEnglish",
                .language = Language::english,
                .lastTaker = Taker::computer,
                .computerTaken = {.cards = 20, .points = 10},
                .userTaken = {.cards = 19, .points = 5},
                .table = Cs({"2-S", "3-D"}),
                .computerEarlier = 0,
                .summary = "Remaining cards go to ANA. +3 points for ANA!",
                .computerTotal = 10 + 3,
                .userTotal = 5,
                .hasWinner = false},
        EndCase{.name = "UserTookLastAndMore",
                .language = Language::serbian,
                .lastTaker = Taker::user,
                .computerTaken = {.cards = 19, .points = 19},
                .userTaken = {.cards = 24, .points = 0},
                .table = Cs({"2-S", "3-D"}),
                .computerEarlier = 0,
                .summary = "Preostale karte odnosiš TI! 3 na karte dobijaš TI!",
                .computerTotal = 19,
                .userTotal = 3,
                .hasWinner = false},
        EndCase{.name = "UserTookLastAndMoreEnglish",
                .language = Language::english,
                .lastTaker = Taker::user,
                .computerTaken = {.cards = 19, .points = 19},
                .userTaken = {.cards = 24, .points = 0},
                .table = Cs({"2-S", "3-D"}),
                .computerEarlier = 0,
                .summary = "Remaining cards go to YOU! +3 points for YOU!",
                .computerTotal = 19,
                .userTotal = 3,
                .hasWinner = false},
        // The cards left decide who took more: 23 + 3 against 26. The deck's 22 points and one
        // from before.
        EndCase{
            .name = "EvenCountsAfterTheRemainingCards",
            .language = Language::serbian,
            .lastTaker = Taker::computer,
            .computerTaken = {.cards = 23, .points = 22},
            .userTaken = {.cards = 26, .points = 0},
            .table = Cs({"2-S", "3-D"}),
            .computerEarlier = 1,
            .summary = "Preostale karte odnosi ANA. Oba igrača su odnela podjednak broj karata.",
            .computerTotal = 23,
            .userTotal = 0,
            .hasWinner = false},
        // Nobody took in this deck: the summary names nobody for the cards left.
        EndCase{.name = "NobodyTook",
                .language = Language::serbian,
                .lastTaker = Taker::nobody,
                .computerTaken = {},
                .userTaken = {},
                .table = Cs({"2-S", "3-D"}),
                .computerEarlier = 0,
                .summary = "3 na karte dobijaš TI!",
                .computerTotal = 0,
                .userTotal = 3,
                .hasWinner = false},
        EndCase{.name = "ComputerPassesTheWinningScore",
                .language = Language::serbian,
                .lastTaker = Taker::computer,
                .computerTaken = {.cards = 20, .points = 10},
                .userTaken = {.cards = 19, .points = 5},
                .table = Cs({"2-S", "3-D"}),
                .computerEarlier = 100,
                .summary = "Preostale karte odnosi ANA. 3 na karte dobija ANA!",
                .computerTotal = 100 + 10 + 3,
                .userTotal = 5,
                .hasWinner = true}),
    [](const auto& p) { return std::string(p.param.name); });

// Used for its position alone, which is why the summary and the totals are left blank. The
// computer ends with 28 + 2 cards against 19, so it scores 19 + 3 = 22.
const EndCase kNoWinner{.name = "",
                        .language = Language::serbian,
                        .lastTaker = Taker::computer,
                        .computerTaken = {.cards = 28, .points = 19},
                        .userTaken = {.cards = 19, .points = 0},
                        .table = Cs({"2-S"}),
                        .computerEarlier = 0,
                        .summary = "",
                        .computerTotal = 0,
                        .userTotal = 0,
                        .hasWinner = false};
// The same position as kNoWinner with points from before: 111 + 19 + 3 = 133 for the computer,
// which decides the game.
const EndCase kWinner{.name = "",
                      .language = Language::serbian,
                      .lastTaker = Taker::computer,
                      .computerTaken = {.cards = 28, .points = 19},
                      .userTaken = {.cards = 19, .points = 0},
                      .table = Cs({"2-S"}),
                      // 100 and the 11 points more than the piles of one deck hold.
                      .computerEarlier = 111,
                      .summary = "",
                      .computerTotal = 0,
                      .userTotal = 0,
                      .hasWinner = true};

TEST_F(EndOfDeck, DealNewDeckStartsTheNextSingleGameAtOnceWithTheComputerLeading) {
    PlayTheLastCardOn(kNoWinner);
    GameVC& game = Game();
    // The panel comes 3500 ms after the move, so the limit of 5000 ms leaves room while still
    // stopping the test if it does not appear.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.IsVisible("EndPanel"); }, 5000));
    const std::int64_t at = driver.NowMs();
    ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));
    EXPECT_FALSE(driver.IsVisible("EndPanel"));
    // Comparing addresses shows that the next deck runs on the same game object, so the reference
    // taken above stays usable.
    EXPECT_EQ(&Game(), &game);
    EXPECT_TRUE(game.GetMatch().GetMoves().empty());
    // The deck just played is kept as one entry, since the match goes on and its points carry
    // over. The moves, in contrast, start again from none.
    EXPECT_EQ(game.GetMatch().GetPlayers().top.singleGamePoints.size(), 1u);
    // The user led the first single game, so the lead passes to the computer.
    EXPECT_EQ(game.GetMatch().GetPlayerOnGameTurn(), Position::top);
    EXPECT_FALSE(driver.IsVisible("TPTaken/Image"));
    EXPECT_EQ(driver.Require("TPCards").ChildCount(), 0u);
    // The deck's 19 points and the 3 for more cards.
    EXPECT_EQ(driver.Text("TPPoints"), "22") << "the running score stays";

    // The shuffle is announced 350 ms after the button: 349 ms without a status, then one more.
    driver.AdvanceMs(349);
    EXPECT_EQ(Status(), "");
    driver.AdvanceMs(1);
    EXPECT_EQ(Status(), "Ti deliš u ovoj partiji. Mešanje karata...");
    // The clock stands at the start of the shuffle, so the rest of the way to the first turn is
    // the difference of the two moments. The -1 stops just before the move passes to the new
    // leader.
    driver.AdvanceMs(Timeline::firstTurn - Timeline::shuffleStarts - 1);
    EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::bottom)
        << "the last mover until the deal";
    driver.AdvanceMs(1);
    EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::top);
    EXPECT_EQ(game.GetMatch().GetCurrentDealing(), 1);
    // The steps add up to 350 + firstTurn - shuffleStarts, so this holds when the shuffle of a
    // later deck starts as long after the button as the first one does after the opening.
    EXPECT_EQ(driver.NowMs() - at, Timeline::firstTurn);
}

TEST_F(EndOfDeck, AfterADecidedGameNewGameStartsOnTheSameScreenWithTheOtherLeading) {
    PlayTheLastCardOn(kWinner);
    GameVC& game = Game();
    // Done after the last card is played but before the panel opens, so the notches are there when
    // the panel is filled and the total is formed.
    EditMatch([](MatchParts& match) { match.players.top.notches = 7; });
    ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.IsVisible("EndPanel"); }, 5000));
    ASSERT_TRUE(driver.IsVisible("EndPanel/NewGameButton"));
    EXPECT_EQ(driver.Text("EndPanel/NewGameButton"), "NOVA IGRA");
    // Seven notches: a full group, then one of two strokes, both drawn from the top.
    engine::Element& notches = driver.Require("EndPanel/Panel/OpponentData/Notches");
    // A full group has four horizontal strokes and a vertical one, so 7 = 5 + 2 needs two groups.
    // The strokes checked are the limits: first, last horizontal and vertical in the full group,
    // then the second and third horizontal in the other.
    ASSERT_EQ(notches.ChildCount(), 2u);
    // Asks for activity in the hierarchy, so a stroke inside a hidden parent counts as hidden even
    // if it is switched on itself.
    const auto shown = [](engine::Element& group, const char* stroke) {
        return group.Require(stroke).IsActiveInHierarchy();
    };
    for (const char* stroke : {"HorizontalNotches/HorizontalNotch1",
                               "HorizontalNotches/HorizontalNotch4", "VerticalNotch"}) {
        EXPECT_TRUE(shown(notches.Child(0), stroke)) << stroke;
    }
    EXPECT_TRUE(shown(notches.Child(1), "HorizontalNotches/HorizontalNotch2"));
    EXPECT_FALSE(shown(notches.Child(1), "HorizontalNotches/HorizontalNotch3"));
    EXPECT_FALSE(shown(notches.Child(1), "VerticalNotch"));
    // The notches add one point each to the score: 111 + 19 + 3 = 133 from the decks, plus 7,
    // gives 140.
    EXPECT_EQ(driver.Text("EndPanel/Panel/OpponentData/Total"),
              "UKUPNO " + std::to_string(100 + 33 + 7));
    EXPECT_EQ(Prefs().GetGamesFinishedCount(), 1);

    ASSERT_TRUE(driver.Touch("EndPanel/NewGameButton"));
    EXPECT_FALSE(driver.IsVisible("EndPanel"));
    EXPECT_EQ(&Game(), &game);
    // The count covers the game just decided and the one started by the button.
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 2);
    // Unlike a new deck, a new game drops the single-game points, the running score and the
    // notches, so nothing carries over from the decided match.
    EXPECT_TRUE(game.GetMatch().GetPlayers().top.singleGamePoints.empty());
    EXPECT_EQ(driver.Text("TPPoints"), "0");
    EXPECT_EQ(driver.Require("TPNotches").ChildCount(), 0u);
    EXPECT_EQ(driver.Text("TPName/Name"), game.GetMatch().GetPlayers().top.name);
    EXPECT_EQ(game.GetMatch().GetPlayerOnGameTurn(), Position::top);
    driver.AdvanceMs(350);
    EXPECT_EQ(Status(), "Ti deliš u ovoj partiji. Mešanje karata...");
}

TEST_F(EndOfDeck, TheLastMoveClearingTheTableIsANotchAndTheCountWaitsForItsPause) {
    GameVC& game = OpenGame();
    ReachUserTurn();
    EditMatch([](MatchParts& match) {
        match.deck.clear();
        // Entered as 47 equal moves, so the card played below is the 48th. The deck is emptied
        // too, and no further dealing can follow.
        match.moves.assign(47, Move(Position::top, C("2-D"), std::nullopt));
        // Starts with the computer as last taker; the user's take below is what ends the deck.
        match.lastTakenBy = Position::top;
    });
    SetPosition({Cs({"5-H"}), {}, Cs({"5-S"})});
    // Selecting 5-S first makes the move a take. Without it 5-H would join the table and there
    // would be no notch.
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    const std::int64_t at = driver.NowMs();
    ASSERT_TRUE(TouchHandCard(C("5-H")));
    EXPECT_EQ(Status(), "Tabla! +1 poen");
    // A notch has a pause of 500 ms of its own before the usual 500 ms to the count, so the count
    // comes 1000 ms after the move instead of 500.
    driver.AdvanceMs(500 + 500 - 1);
    // The notch itself plays the points sound at the moment of the move, so one entry is already
    // there. The second one marks the count.
    EXPECT_TRUE(TimesOf("Audio/points") == std::vector<std::int64_t>{at});
    driver.AdvanceMs(1);
    EXPECT_EQ(TimesOf("Audio/points"), (std::vector<std::int64_t>{at, at + 1000}));
    // Nothing was left on the table, so only the most-cards part is shown.
    EXPECT_EQ(Status(), "3 na karte dobijaš TI!");
    // One point for the notch and three for more cards. The two fives taken add no points
    // themselves.
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.allGamesPoints, 1 + 3);
}

}  // namespace
}  // namespace vorlin::test
