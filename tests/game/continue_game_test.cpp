// The running game is saved at its consistent points, and a saved game is taken over where it
// was left: the turn of the player on move, the next dealing, the count, or the next deck, with
// the strength and the pace it started with and without counting a new game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/whole_game.h"
#include "engine/prefs/prefs_test_support.h"
#include "game_screen_fixture.h"
#include "saves/saved_game_store.h"
#include "stats/firebase_storage_type.h"
#include "support/headless_saving_game.h"
#include "support/whole_game_turn.h"

namespace vorlin::test {
namespace {

using ::testing::Contains;

// In the middle of a dealing: a move made, and more than one to come.
bool MidDealing(const Match& match) {
    // A dealing is twelve moves, six cards from each player. After 14 moves the remainder is 2,
    // which counts; after 23 it is 11, which does not, because only one move is left.
    const std::size_t made = match.GetMoves().size() % 12;
    return made >= 1 && made <= 10;
}

Match AtMove(std::size_t moves, std::size_t decksPlayed = 0) {
    // Both conditions are needed, since the list of moves begins again with every deck: the same
    // number of moves comes up once per deck.
    return TurnOfAWholeGame(3, [=](const Match& m) {
        return m.GetMoves().size() == moves && m.SingleGamesPlayed() == decksPlayed;
    });
}

// The player on move plays its first card onto the table, as the flow records a move.
Match AfterADiscard(Match match) {
    // There must be a player on move, or the optional would be read while empty. The seat is
    // copied first, before the match changes.
    const Position seat = *match.GetPlayerOnMoveTurn();
    // Discarding yields the move, and recording it is a separate step; without that step the match
    // would have one card less in hand and no move to show for it.
    match.RecordMove(match.Discard(seat, match.At(seat).cards.front()).move);
    return match;
}

class ContinueGame : public GameScreenTest {
  protected:
    // The order matters: the store is first tied to its file, and the settings are written
    // afterwards, so that they are in the store the game uses.
    void SetUp() override {
        GameScreenTest::SetUp();
        // A store with a file: the saved game lives beside it.
        UsePrefsFile(folder.Path() / "prefs.json");
        // What a new game would read: the continued one must keep its own.
        Prefs().SetOpponentStrength(OpponentStrength::gentle);
        Prefs().SetAnimationSpeed(AnimationSpeed::normal);
    }

    // Save and request must both be in place before the screen opens. A save without a request is
    // removed in favour of a new game, and a request without a save starts a new game too, as
    // later tests show.
    GameVC& ContinueFrom(const SavedGame& saved) {
        CurrentSavedGame(Store()).Save(saved);
        Services().continueRequest.Request();
        return OpenGame(5);
    }

    // Loads from the store on each call, so it answers what has been saved and not what the screen
    // holds. It is empty when there is no save.
    std::optional<SavedGame> Saved() { return CurrentSavedGame(Store()).Load(); }

    // Lasts as long as the fixture, so the file outlives the screens that a test opens one after
    // another.
    engine::testing::TempFolder folder;
};

TEST_F(ContinueGame, TheGameIsSavedAfterTheDealingAndAfterEveryMove) {
    OpenGame();
    ReachUserTurn();
    std::optional<SavedGame> saved = Saved();
    // Ends the test here if nothing was saved, because the next lines read the optional.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->point, SavePoint::dealt);
    EXPECT_EQ(saved->match, Game().GetMatch());
    EXPECT_EQ(saved->strength, OpponentStrength::gentle);
    // The first card of the hand may be any card; the test needs a move, not a particular one.
    ASSERT_TRUE(TouchHandCard(Game().GetMatch().GetPlayers().bottom.cards.front()));
    ASSERT_TRUE(
        driver.AdvanceUntil([&] { return Game().GetMatch().GetMoves().size() == 1; }, 5000));
    // Loaded again, since the earlier copy still holds the game as dealt. The clock stopped as
    // soon as the first move was recorded, before an answer of the computer could change the
    // match.
    saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->point, SavePoint::moved);
    EXPECT_EQ(saved->match, Game().GetMatch());
}

struct EntryCase {
    const char* name;
    // A function and not a value, so that each saved game is built only when its case comes up.
    std::function<SavedGame()> saved;
    // Holds once the flow has gone on from the save as the uninterrupted game would have.
    std::function<bool(const SavedGame& saved, const GameVC& game)> wentOn;
};

// An equal deck and dealing number mean that no cards were dealt in between.
bool SameDeal(const Match& a, const Match& b) {
    return a.GetDeck() == b.GetDeck() && a.GetCurrentDealing() == b.GetCurrentDealing();
}

// The cases go through the places where a save can fall: 12 moves end a dealing and 48, four
// dealings, end a deck. Strength and pace vary from case to case, so that values taken from the
// preferences would be noticed.
std::vector<EntryCase> EntryCases() {
    return {
        {"a dealing just ended, the user to move: the user's turn, nothing dealt",
         [] {
             return SavedGame{TurnOfAWholeGame(1,
                                               [](const Match& m) {
                                                   // Twelve moves are one whole dealing, so the flow
                                                   // could wrongly take this save for a place to deal
                                                   // again. The save point says that the dealing is
                                                   // already done.
                                                   return m.GetMoves().size() == 12 &&
                                                          m.GetPlayerOnMoveTurn() ==
                                                              Position::bottom;
                                               }),
                              SavePoint::dealt, OpponentStrength::strong, AnimationSpeed::fast};
         },
         [](const SavedGame& s, const GameVC& g) {
             return g.IsChoosingCardEnabled() && g.GetMatch().GetMoves() == s.match.GetMoves() &&
                    SameDeal(g.GetMatch(), s.match);
         }},
        {"the user moved mid-dealing: the computer's move comes next",
         [] {
             Match match = TurnOfAWholeGame(2, [](const Match& m) {
                 return MidDealing(m) && m.GetPlayerOnMoveTurn() == Position::bottom;
             });
             return SavedGame{AfterADiscard(std::move(match)), SavePoint::moved,
                              OpponentStrength::strong, AnimationSpeed::normal};
         },
         [](const SavedGame& s, const GameVC& g) {
             const Moves& moves = g.GetMatch().GetMoves();
             // The save has at most 10 + 1 moves of the dealing, so the computer's answer is at
             // most the twelfth. It still belongs to the same dealing, and the deck must be
             // unchanged.
             return moves.size() == s.match.GetMoves().size() + 1 &&
                    moves.back().player == Position::top && SameDeal(g.GetMatch(), s.match);
         }},
        {"the computer moved mid-dealing: the user's turn",
         [] {
             Match match = TurnOfAWholeGame(2, [](const Match& m) {
                 return MidDealing(m) && m.GetCurrentDealing() == 3 &&
                        m.GetPlayerOnMoveTurn() == Position::top;
             });
             return SavedGame{AfterADiscard(std::move(match)), SavePoint::moved,
                              OpponentStrength::normal, AnimationSpeed::fast};
         },
         [](const SavedGame& s, const GameVC& g) {
             // Equal moves show that the computer did not play a second time.
             return g.IsChoosingCardEnabled() && g.GetMatch().GetMoves() == s.match.GetMoves() &&
                    g.GetMatch().GetPlayerOnMoveTurn() == Position::bottom;
         }},
        {"the twelfth move of a dealing: the next dealing",
         [] {
             // 23 moves and the discard make 24, the end of the second dealing.
             return SavedGame{AfterADiscard(AtMove(23)), SavePoint::moved, OpponentStrength::strong,
                              AnimationSpeed::fast};
         },
         [](const SavedGame& s, const GameVC& g) {
             // Checked once the dealing is over: six cards for each player, twelve fewer in the
             // deck, and the dealing number one higher.
             const Match& m = g.GetMatch();
             return !g.IsDealingCards() &&
                    m.GetCurrentDealing() == s.match.GetCurrentDealing() + 1 &&
                    m.GetPlayers().bottom.cards.size() == 6 &&
                    m.GetPlayers().top.cards.size() == 6 &&
                    m.GetDeck().size() + 12 == s.match.GetDeck().size();
         }},
        {"the last move of a deck: the count and the end popup",
         [] {
             // 47 moves and the discard make 48, the last of the deck, which has not been counted
             // yet.
             return SavedGame{AfterADiscard(AtMove(47)), SavePoint::moved, OpponentStrength::normal,
                              AnimationSpeed::normal};
         },
         [](const SavedGame& s, const GameVC& g) {
             return g.GetMatch().SingleGamesPlayed() == s.match.SingleGamesPlayed() + 1 &&
                    g.GetMatch().GetTableCards().empty();
         }},
        {"a counted deck: the next deck is shuffled and dealt",
         [] {
             Match match = AfterADiscard(AtMove(47));
             // The deck is counted before the save, so the continued game must not count it again.
             match.CountSingleGame();
             return SavedGame{match, SavePoint::counted, OpponentStrength::strong,
                              AnimationSpeed::normal};
         },
         [](const SavedGame& s, const GameVC& g) {
             const Match& m = g.GetMatch();
             // The number of decks stays as saved, while the moves are gone, the deck is another
             // one and the other player has the game turn.
             return m.SingleGamesPlayed() == s.match.SingleGamesPlayed() && m.GetMoves().empty() &&
                    m.GetPlayers().bottom.cards.size() == 6 && m.GetDeck() != s.match.GetDeck() &&
                    m.GetPlayerOnGameTurn() != s.match.GetPlayerOnGameTurn();
         }},
        {"a reverse game with notches: the user's turn comes",
         [] {
             // The computer on move makes the saved move: the user's turn is the flow going on.
             Match match = TurnOfAWholeGame(
                 8,
                 [](const Match& m) {
                     // Waits for a game with at least one notch; with none, the comparison of
                     // notches below would prove little.
                     return m.GetPlayers().top.notches + m.GetPlayers().bottom.notches > 0 &&
                            MidDealing(m) && m.GetPlayerOnMoveTurn() == Position::top;
                 },
                 GameType::reverse);
             return SavedGame{AfterADiscard(std::move(match)), SavePoint::moved,
                              OpponentStrength::gentle, AnimationSpeed::fast};
         },
         [](const SavedGame& s, const GameVC& g) {
             // The saved move is a discard and adds no notch, so both numbers must be the same as
             // in the save.
             const Match& m = g.GetMatch();
             return g.IsChoosingCardEnabled() && m.GetVariant() == GameType::reverse &&
                    m.GetPlayers().top.notches == s.match.GetPlayers().top.notches &&
                    m.GetPlayers().bottom.notches == s.match.GetPlayers().bottom.notches &&
                    m.GetPlayerOnMoveTurn() == s.match.NextPlayerOnTurn();
         }},
    };
}

TEST_F(ContinueGame, ASavedGameGoesOnWhereItWasSavedAsItStarted) {
    for (const EntryCase& c : EntryCases()) {
        SCOPED_TRACE(c.name);
        // Built once and kept, since the same save is both continued and compared with.
        const SavedGame saved = c.saved();
        // Both counters are read before the screen opens, because opening is where a new game
        // would change them.
        const int gamesPlayed = Prefs().GetGamesPlayedCount();
        const int noAds = Prefs().GetNoAdsCounter();
        // The log line and the records looked for below must come from this case and not from an
        // earlier one.
        records.clear();
        log.clear();
        GameVC& game = ContinueFrom(saved);
        // Taken over whole, as the screen tells before its flow goes on.
        EXPECT_THAT(log, Contains("saved game: continuing " + SavedGameToJson(saved).dump()));
        EXPECT_EQ(game.GetOpponentStrength(), saved.strength);
        // The variant preference follows the saved game: continuing the reverse game must leave it
        // at reverse.
        EXPECT_EQ(Prefs().GetGameType(), saved.match.GetVariant());
        // The condition is tried again as the time advances and has to hold at some moment within
        // a minute. If it does not, the other checks of the case still run.
        EXPECT_TRUE(driver.AdvanceUntil([&] { return c.wentOn(saved, Game()); }, 60000));
        // A continued game is not a new one: no ad-free game spent, nothing counted as started.
        EXPECT_EQ(Prefs().GetGamesPlayedCount(), gamesPlayed);
        EXPECT_EQ(Prefs().GetNoAdsCounter(), noAds);
        EXPECT_TRUE(RecordsOf(FirebaseStorageType::GAMES_STARTED_REGULAR).empty());
        EXPECT_TRUE(RecordsOf(FirebaseStorageType::GAMES_STARTED_REVERSE).empty());
    }
}

TEST_F(ContinueGame, TheComputerPlaysAtThePaceTheGameStartedWith) {
    // The same save continued at each pace: the computer's move comes sooner at the fast one.
    Match match = AfterADiscard(AtMove(16));
    // 17 moves are recorded, five into the second dealing, so what comes next is a move of the
    // computer and not a dealing.
    ASSERT_EQ(match.NextPlayerOnTurn(), Position::top);
    std::vector<std::int64_t> tookMs;
    for (AnimationSpeed speed : {AnimationSpeed::normal, AnimationSpeed::fast}) {
        ContinueFrom({match, SavePoint::moved, OpponentStrength::normal, speed});
        const std::int64_t start = driver.NowMs();
        ASSERT_TRUE(driver.AdvanceUntil(
            [&] { return Game().GetMatch().GetMoves().size() == match.GetMoves().size() + 1; },
            20000));
        tookMs.push_back(driver.NowMs() - start);
    }
    // Fast has to take less than half the time. At two fifths of the normal pace, 1000 ms would
    // become 400, and 400 * 2 = 800 is below 1000.
    EXPECT_LT(tookMs[1] * 2, tookMs[0]);
}

TEST_F(ContinueGame, ANewGameRemovesTheSavedOneAndSavesItsOwn) {
    const SavedGame old{AfterADiscard(AtMove(23)), SavePoint::moved, OpponentStrength::strong,
                        AnimationSpeed::fast};
    // Saved without a continue request, so opening the screen means a new game.
    CurrentSavedGame(Store()).Save(old);
    OpenGame();
    // The old save is gone as soon as the screen is open, before the new game has anything of its
    // own to save.
    EXPECT_FALSE(Saved());
    ReachUserTurn();
    const std::optional<SavedGame> fresh = Saved();
    ASSERT_TRUE(fresh);
    // The old save had 24 moves and was strong; no moves and the gentle strength of the
    // preferences show that this one belongs to the new game.
    EXPECT_TRUE(fresh->match.GetMoves().empty());
    EXPECT_EQ(fresh->strength, OpponentStrength::gentle);
}

TEST_F(ContinueGame, ANewGameOrAVariantSwitchConfirmedRemovesTheSaveBeforeTheAd) {
    for (const bool fromTheMenu : {true, false}) {
        SCOPED_TRACE(fromTheMenu ? "new game from the menu" : "variant switch");
        OpenGame();
        ReachUserTurn();
        // Makes sure that there is a save to remove; otherwise its absence below would prove
        // nothing.
        ASSERT_TRUE(Saved());
        if (fromTheMenu) {
            ASSERT_TRUE(driver.Touch("MenuButton"));
            ASSERT_TRUE(driver.Touch("MenuPanel/Menu/RestartButton"));
        } else {
            ASSERT_TRUE(driver.Touch("GameTypeButton"));
        }
        ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
        // Checked directly after Yes, with no ad closed in between: the game given up must not be
        // there to continue even if the player stops at the ad.
        EXPECT_FALSE(Saved());
    }
}

TEST_F(ContinueGame, LeavingForTheHomeScreenKeepsTheSave) {
    OpenGame();
    ReachUserTurn();
    const std::optional<SavedGame> saved = Saved();
    ASSERT_TRUE(saved);
    Game().LeaveScreenFor("HomeScene");
    driver.RunFrame();
    // Compares the contents too, so a save rewritten with other values on leaving would be
    // noticed.
    EXPECT_EQ(Saved(), saved);
}

TEST_F(ContinueGame, ADecidedGameLeavesNothingToContinue) {
    // The last move of a game's last deck: its count decides the game.
    const std::size_t decks = HeadlessSavingGame(GameType::regular, {}, Position::bottom, 9)
                                  .PlayToTheEnd()
                                  .SingleGamesPlayed();
    // The same 9 is given here and to the headless game above, because the number of decks is only
    // of use if both play the same game.
    const SavedGame saved = SaveOfAGame(9, [&](const SavedGame& s) {
        // One deck short of the total and with all 48 moves made, the save is the moment before
        // the count that decides the game.
        return s.point == SavePoint::moved && s.match.SingleGamesPlayed() + 1 == decks &&
               s.match.GetMoves().size() == 48;
    });
    ContinueFrom(saved);
    // The end panel shows that the count is over; only then does the missing save say something
    // about a decided game.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return driver.IsVisible("EndPanel"); }, 20000));
    EXPECT_EQ(Game().GetMatch().SingleGamesPlayed(), decks);
    EXPECT_FALSE(Saved());
}

TEST_F(ContinueGame, WithoutASavedGameTheContinueRequestStartsANewGame) {
    Services().continueRequest.Request();
    OpenGame();
    ReachUserTurn();
    EXPECT_TRUE(Game().GetMatch().GetMoves().empty());
    // In contrast to a continued game, this one is counted as started, exactly once.
    EXPECT_EQ(RecordsOf(FirebaseStorageType::GAMES_STARTED_REGULAR).size(), 1u);
}

}  // namespace
}  // namespace vorlin::test
