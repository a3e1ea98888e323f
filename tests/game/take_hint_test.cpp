// Help for the new player: in the first games, until the first take, the status line alternates
// between the turn's message and how a take is made.
#include "game/take_hint.h"

#include <gtest/gtest.h>

#include "game_screen_fixture.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

const Cards kHand = Cs({"7-H", "Q-H", "2-D", "9-S", "J-C", "6-H"});
const Cards kComputerHand = Cs({"K-S", "8-C", "10-H", "A-C", "5-H", "9-D"});

// The two limits end differently: the last of the first games still gets the hint, while the turn
// counter ends it on reaching kTurns. With kFirstGames games played, kTurns - 1 turns are due and
// kTurns are not.
TEST(TakeHintRule, TheFirstGamesUntilTheFirstTake) {
    struct Case {
        int gamesPlayed;
        int hintTurns;
        bool due;
    };
    for (const Case c :
         {Case{1, 0, true}, Case{1, TakeHint::kTurns - 1, true}, Case{1, TakeHint::kTurns, false},
          Case{2, 0, true}, Case{TakeHint::kFirstGames, TakeHint::kTurns - 1, true},
          Case{TakeHint::kFirstGames, TakeHint::kTurns, false},
          Case{TakeHint::kFirstGames + 1, 0, false}, Case{7, 0, false}}) {
        EXPECT_EQ(TakeHint::IsDue(c.gamesPlayed, c.hintTurns), c.due)
            << c.gamesPlayed << " games, " << c.hintTurns << " turns";
    }
}

class TakeHintInGame : public GameScreenTest {
  protected:
    // The game opened here counts too: with earlierGames equal to kFirstGames it is game
    // kFirstGames + 1, the first without help. The counter must be raised before OpenGame for the
    // new game to see it.
    void Start(Language language, int earlierGames = 0) {
        Prefs().SetLanguage(language);
        for (int i = 0; i < earlierGames; ++i) Prefs().IncrementGamesPlayedCount();
        OpenGame();
        ReachUserTurn();
        // Read as soon as the turn begins, before kMessageMs can pass and put the hint in its
        // place.
        turnMessage = Status();
    }

    std::string turnMessage;
};

TEST_F(TakeHintInGame, TheFirstGameAlternatesTheTurnMessageAndTheHintInBothLanguages) {
    struct Case {
        Language language;
        const char* hint;
    };
    for (const Case c :
         {Case{Language::english,
               "To take: touch the table cards you want, then the card in your hand that takes "
               "them."},
          Case{
              Language::serbian,
              "Da odneseš: dodirni karte na stolu koje želiš, pa kartu iz ruke kojom ih nosiš."}}) {
        // Clears the games and hint turns counted for the previous language, so the second pass is
        // a first game again. It has to come before Start, which stores the language.
        Store().DeleteAll();
        Start(c.language);
        ASSERT_NE(turnMessage, c.hint) << "the turn's own message comes first";
        driver.AdvanceMs(TakeHint::kMessageMs - 1);
        EXPECT_EQ(Status(), turnMessage);
        driver.AdvanceMs(1);
        EXPECT_EQ(Status(), c.hint);
        driver.AdvanceMs(TakeHint::kHintMs);
        EXPECT_EQ(Status(), turnMessage) << "and back, so neither hides the other";
        driver.AdvanceMs(TakeHint::kMessageMs);
        EXPECT_EQ(Status(), c.hint);
        // The hint has been shown twice by now, but the counter goes by turns and not by showings.
        EXPECT_EQ(Prefs().GetTakeHintTurns(), 1) << "one turn counted";
    }
}

TEST_F(TakeHintInGame, ALaterGameShowsNoHint) {
    Start(Language::english, TakeHint::kFirstGames);
    // Half of kHintMs past the message lands in the middle of the time a hint would be on the
    // line.
    driver.AdvanceMs(TakeHint::kMessageMs + TakeHint::kHintMs / 2);
    EXPECT_EQ(Status(), turnMessage);
    EXPECT_EQ(Prefs().GetTakeHintTurns(), 0);
}

TEST_F(TakeHintInGame, PlayingBringsTheTurnMessageBackAndATakeEndsTheHelp) {
    Start(Language::english);
    SetPosition({kHand, kComputerHand, Cs({"7-S", "4-D", "3-C"})});
    driver.AdvanceMs(TakeHint::kMessageMs);
    ASSERT_EQ(Status(), Services().texts.Get(TranslationKey::takeHint));
    // The 7 of spades is taken by the 7 of hearts; with the card played that makes the two cards
    // taken.
    EXPECT_TRUE(driver.TouchChild("TableCards", 0));
    EXPECT_TRUE(TouchHandCard(C("7-H")));
    EXPECT_NE(Status(), Services().texts.Get(TranslationKey::takeHint)) << "gone with the move";
    EXPECT_EQ(Game().GetMatch().GetPlayers().bottom.cardsTaken.size(), 2u) << "the take was made";
    // A take sets the counter straight to kTurns, the value from which IsDue answers false.
    EXPECT_EQ(Prefs().GetTakeHintTurns(), TakeHint::kTurns) << "and the help is over";

    ReachUserTurn();
    const std::string next = Status();
    driver.AdvanceMs(TakeHint::kMessageMs + TakeHint::kHintMs / 2);
    EXPECT_EQ(Status(), next) << "the next turn has no hint";
}

TEST_F(TakeHintInGame, ADiscardKeepsTheHelpForTheNextTurns) {
    Start(Language::serbian);
    SetPosition({kHand, kComputerHand, Cs({"5-S", "4-D", "3-C"})});
    EXPECT_TRUE(TouchHandCard(C("Q-H")));  // nothing marked: it stays on the table
    ReachUserTurn();
    driver.AdvanceMs(TakeHint::kMessageMs);
    EXPECT_EQ(Status(), Services().texts.Get(TranslationKey::takeHint));
    // The turn reached by Start and the one after the discard.
    EXPECT_EQ(Prefs().GetTakeHintTurns(), 2);
}

// However many turns pass without a take, the help stays.
TEST_F(TakeHintInGame, ManyTurnsWithoutATakeKeepTheHelp) {
    Prefs().SetTakeHintTurns(TakeHint::kTurns - 1);
    Start(Language::english, 1);
    driver.AdvanceMs(TakeHint::kMessageMs);
    EXPECT_EQ(Status(), Translations::Get(TranslationKey::takeHint, Language::english));
    // The counter stops one short of kTurns: counting this turn would reach the limit and end the
    // help without a take.
    EXPECT_EQ(Prefs().GetTakeHintTurns(), TakeHint::kTurns - 1);
}

}  // namespace
}  // namespace vorlin::test
