// The game screen in an online game, with the test as the other device: it reads what this
// device publishes and writes the other device's deck and moves into the tree.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/prefs/prefs_test_support.h"
#include "game/game_screen_fixture.h"
#include "game/game_timeline.h"
#include "match/match.h"
#include "multiplayer/firebase_paths.h"
#include "multiplayer/moves_string.h"
#include "multiplayer/session.h"
#include "rules/deck.h"
#include "rules/game_params.h"
#include "saves/saved_game_store.h"
#include "support/headless_saving_game.h"
#include "support/settling_tree_database.h"
#include "text/online_names.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

const std::string kOpponent = "opponent7";

class OnlineGameTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        JoinTheGame();
    }

    // The app's database, its game and its opponent, as the home screen's pairing leaves them.
    void JoinTheGame() {
        Services().fbDatabaseManager.reference = database.Root();
        MpPrefs().SetGameID("game1");
        Services().session.SetMPGame(true);
        Services().session.SetOpponentName(kOpponent);
        me = Services().session.MyName();
    }

    GameVC& OpenOnline(bool dealer) {
        Services().session.SetDealer(dealer);
        return OpenGame();
    }

    std::string Node(const std::string& path) {
        std::string text;
        database.Root().Child(path).GetValueOnce([&](const engine::Snapshot& snapshot) {
            if (snapshot.Value().is_string()) text = snapshot.Value().get<std::string>();
        });
        backend->WaitUntilIdle();
        return text;
    }
    std::string Moves() { return Node(FirebasePaths::GetMovesPath(MpPrefs().GetGameID())); }
    std::string Deck() { return Node(FirebasePaths::GetDeckPath(MpPrefs().GetGameID())); }
    void Write(const std::string& path, const std::string& text) {
        database.Root().Child(path).SetValue(text);
    }
    // The other device appends its entry, as its own move would.
    void OpponentWrites(const std::string& entry) {
        Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), Moves() + entry);
    }
    void OpponentPlays(const Move& move) { OpponentWrites(MoveEntryText(kOpponent, move)); }

    // The other device publishes a fresh deck of the variant and this one deals it.
    Cards PublishDeck(GameType variant, std::uint64_t seed = 5) {
        RandomEngine engine(seed);
        const Cards deck = GetNewDeck(engine);
        Write(FirebasePaths::GetDeckPath(MpPrefs().GetGameID()), DeckString(deck, variant));
        return deck;
    }

    static Cards TableDealtFrom(const Cards& deck) {
        Match match;
        match.UseDeck(deck);
        return match.DealTableCards();
    }
    static Cards TableOf(const Match& match) {
        Cards table;
        for (const TableCard& card : match.GetTableCards()) table.push_back(card.card);
        return table;
    }

    bool OpponentOnMove() {
        return Game().GetMatch().GetPlayerOnMoveTurn() == Position::top &&
               !Game().IsChoosingCardEnabled();
    }
    Card FirstOpponentCard() { return Game().GetMatch().GetPlayers().top.cards.front(); }
    // The other device deals a regular game; the user has the first move.
    void OpenAtTheUsersFirstTurn() {
        OpenOnline(false);
        driver.AdvanceMs(Timeline::deckDealt);
        PublishDeck(GameType::regular);
        ReachUserTurn();
    }
    // The last move of the deck is the user's, with the 5 of hearts: 47 are played, on both
    // sides, and in the tree.
    void ReachTheDecksLastMove() {
        std::string played;
        for (int i = 0; i < 47; ++i) {
            played += MoveEntryText(
                i % 2 == 0 ? me : kOpponent,
                Move{i % 2 == 0 ? Position::bottom : Position::top, C("2-D"), std::nullopt});
        }
        Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), played);
        EditMatch([&](MatchParts& match) {
            match.deck.clear();
            match.currentDealing = 4;
            match.moves.assign(47, Move{Position::bottom, C("2-D"), std::nullopt});
        });
        SetPosition({Cs({"5-H"}), {}, Cs({"9-C"})});
    }
    bool OnlineAlertSays(TranslationKey message) {
        return AlertShown() &&
               AlertTitle() == Services().texts.Get(TranslationKey::onlineGameOverTitle) &&
               AlertMessage() == Services().texts.Get(message);
    }

    std::shared_ptr<SettlingTreeDatabase> backend = std::make_shared<SettlingTreeDatabase>();
    engine::Database database{backend};
    std::string me;
};

TEST_F(OnlineGameTest, TheDealerEmptiesTheNodesPublishesItsDeckAndShowsTheOpponentsId) {
    Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), "old:K-S;");
    // Online both devices keep the normal pace, whatever this one chose for its own games.
    Prefs().SetAnimationSpeed(AnimationSpeed::fast);
    OpenOnline(true);
    driver.AdvanceMs(Timeline::deckDealt - 1);
    EXPECT_FALSE(ReadDeckString(Deck()).has_value()) << Deck();
    driver.AdvanceMs(1);
    const std::optional<PublishedDeck> published = ReadDeckString(Deck());
    ASSERT_TRUE(published.has_value()) << Deck();
    EXPECT_EQ(Moves(), "");
    EXPECT_EQ(published->variant, Prefs().GetGameType());
    // What the dealer deals is the deck it published.
    driver.AdvanceMs(Timeline::firstTurn - Timeline::deckDealt);
    EXPECT_EQ(TableOf(Game().GetMatch()), TableDealtFrom(published->cards));
    EXPECT_EQ(Game().GetMatch().GetPlayers().top.name,
              OnlineOpponentName(kOpponent, Prefs().GetLanguage()));
    // Nothing the other device does not share is offered.
    EXPECT_FALSE(driver.IsVisible("GameTypeButton"));
    EXPECT_FALSE(driver.IsVisible("RestartButton"));
}

TEST_F(OnlineGameTest, TheOtherDeviceWaitsForANewDeckAndPlaysInTheDealersVariant) {
    Prefs().SetGameType(GameType::regular);
    // The last single game's deck, still on the node, and the empty text are no new deck.
    Write(FirebasePaths::GetDeckPath(MpPrefs().GetGameID()), "");
    OpenOnline(false);
    driver.AdvanceMs(Timeline::deckDealt + 5000);
    EXPECT_EQ(Status(), Services().texts.Get(TranslationKey::waitingForDeck));
    EXPECT_TRUE(Game().GetMatch().GetPlayers().bottom.cards.empty());
    const Cards deck = PublishDeck(GameType::reverse);
    ReachUserTurn();
    EXPECT_EQ(Game().GetMatch().GetVariant(), GameType::reverse);
    EXPECT_EQ(TableOf(Game().GetMatch()), TableDealtFrom(deck));
}

TEST_F(OnlineGameTest, ADeckThatIsNotAWholeDeckEndsTheGameAndTellsTheOtherDevice) {
    OpenOnline(false);
    driver.AdvanceMs(Timeline::deckDealt);
    Write(FirebasePaths::GetDeckPath(MpPrefs().GetGameID()), "K-S,K-S,2-C,");
    driver.RunFrame();
    EXPECT_TRUE(OnlineAlertSays(TranslationKey::opponentBadDeckMessage));
    EXPECT_EQ(Moves(), LeftEntryText(me));
}

// The dealer empties the deck node before the next single game's deck: a deck put in place of
// the one being played is refused, and the other device is told.
TEST_F(OnlineGameTest, ADeckReplacedInTheMiddleOfASingleGameEndsTheGame) {
    OpenAtTheUsersFirstTurn();
    const Match before = Game().GetMatch();
    PublishDeck(GameType::regular, 9);
    driver.RunFrame();
    EXPECT_TRUE(OnlineAlertSays(TranslationKey::opponentBadDeckMessage)) << AlertMessage();
    EXPECT_EQ(Game().GetMatch().GetPlayers().bottom.cards, before.GetPlayers().bottom.cards);
    EXPECT_EQ(Moves(), LeftEntryText(me));
}

// The user leads on the device that does not deal; each of its moves is appended once, under
// its id, and the opponent's answer is played from the tree.
TEST_F(OnlineGameTest, MovesGoBothWaysAndEachIsPlayedOnce) {
    OpenAtTheUsersFirstTurn();
    const Card played = Game().GetMatch().GetPlayers().bottom.cards.front();
    const std::size_t tableBefore = Game().GetMatch().GetTableCards().size();
    driver.TouchChild("BPCards", 0);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return OpponentOnMove(); }, 10000));
    const std::string mine = Moves();
    ASSERT_EQ(MoveEntryCount(mine), 1u) << mine;
    EXPECT_EQ(MoveEntryAt(mine, 0)->playerId, me);
    EXPECT_EQ(MoveEntryAt(mine, 0)->card, played);

    // Its own entry, heard back, is not the opponent's move.
    driver.AdvanceMs(3000);
    EXPECT_TRUE(OpponentOnMove());

    const Card answer = FirstOpponentCard();
    const Move discard{Position::top, answer, std::nullopt};
    OpponentPlays(discard);
    // The same text heard again changes nothing.
    Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), Moves());
    ReachUserTurn();
    const Match& match = Game().GetMatch();
    ASSERT_EQ(match.GetMoves().size(), 2u);
    EXPECT_EQ(match.GetMoves()[1].card, answer);
    EXPECT_EQ(match.GetPlayers().top.cards.size(), 5u);
    EXPECT_LE(match.GetTableCards().size(), tableBefore + 2);
    EXPECT_EQ(MoveEntryCount(Moves()), 2u);
    EXPECT_FALSE(AlertShown());
}

// The shared game lives in the database: nothing of it is saved on the device, and a game
// saved against the computer stays to be continued later.
TEST_F(OnlineGameTest, NothingIsSavedAndAGameSavedAgainstTheComputerStays) {
    engine::testing::TempFolder folder;
    UsePrefsFile(folder.Path() / "prefs.json");
    JoinTheGame();  // in the new services, as in the fixture's
    SavedGame kept = SaveOfAGame(
        9, [](const SavedGame& s) { return s.point == SavePoint::counted; }, GameType::reverse);
    kept.strength = OpponentStrength::strong;
    kept.speed = AnimationSpeed::fast;
    CurrentSavedGame(Store()).Save(kept);
    ASSERT_EQ(CurrentSavedGame(Store()).Load(), kept);

    OpenAtTheUsersFirstTurn();
    driver.TouchChild("BPCards", 0);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return OpponentOnMove(); }, 10000));
    OpponentPlays({Position::top, FirstOpponentCard(), std::nullopt});
    ReachUserTurn();
    ASSERT_EQ(Game().GetMatch().GetMoves().size(), 2u);
    const std::optional<SavedGame> saved = CurrentSavedGame(Store()).Load();
    EXPECT_EQ(saved, kept);
}

TEST_F(OnlineGameTest, TheOpponentsTakeIsShownThenPerformed) {
    OpenOnline(true);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return OpponentOnMove(); }, 20000));
    ComputerMovesOn({Cs({"2-C"}), Cs({"K-S"}), Cs({"K-H", "3-C"})});
    OpponentPlays(Move{Position::top, C("K-S"), Cs({"K-H"})});
    driver.RunFrame();
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, false}));
    ASSERT_TRUE(
        driver.AdvanceUntil([&] { return Game().GetMatch().GetMoves().size() == 1; }, 10000));
    const Cards& taken = Game().GetMatch().GetPlayers().top.cardsTaken;
    EXPECT_NE(std::find(taken.begin(), taken.end(), C("K-H")), taken.end());
}

struct RefusedEntry {
    const char* name;
    // The entry from the opponent's hand (one card) and the table.
    std::string (*entry)(const Card& inHand, const Card& onTable);
};

class RefusedEntryTest : public OnlineGameTest,
                         public ::testing::WithParamInterface<RefusedEntry> {};

// A move the opponent could not make, or an entry that does not read, ends the game: nothing of
// it reaches the match.
TEST_P(RefusedEntryTest, EndsTheGameWithoutTouchingTheMatch) {
    OpenOnline(true);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return OpponentOnMove(); }, 20000));
    const Card inHand = C("9-S");
    const Card onTable = C("4-H");
    ComputerMovesOn({Cs({"2-C"}), {inHand}, {onTable}});
    const Match before = Game().GetMatch();
    OpponentWrites(GetParam().entry(inHand, onTable));
    driver.AdvanceMs(3000);
    EXPECT_TRUE(OnlineAlertSays(TranslationKey::opponentIllegalMoveMessage)) << AlertMessage();
    EXPECT_EQ(Game().GetMatch().GetPlayers().top.cards, before.GetPlayers().top.cards);
    EXPECT_TRUE(Game().GetMatch().GetMoves().empty());
    EXPECT_EQ(LastMoveEntry(Moves())->playerId, me);
    EXPECT_TRUE(LastMoveEntry(Moves())->left);
    // The alert's answer leads home.
    driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton");
    driver.AdvanceMs(1000);
    EXPECT_EQ(driver.GetApp().CurrentName(), "HomeScene");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedEntryTest,
    ::testing::Values(RefusedEntry{"card_not_in_hand",
                                   [](const Card&, const Card&) { return kOpponent + ":A-D;"; }},
                      RefusedEntry{"take_that_does_not_add_up",
                                   [](const Card& inHand, const Card& onTable) {
                                       return kOpponent + ":" + inHand.GetCardString() + ">" +
                                              onTable.GetCardString() + ",;";
                                   }},
                      RefusedEntry{"unreadable",
                                   [](const Card&, const Card&) { return kOpponent + ":?;"; }},
                      RefusedEntry{"written_under_another_id",
                                   [](const Card& inHand, const Card&) {
                                       return "someone:" + inHand.GetCardString() + ";";
                                   }}),
    [](const ::testing::TestParamInfo<RefusedEntry>& refused) {
        return std::string(refused.param.name);
    });

TEST_F(OnlineGameTest, TheOpponentLeavingEndsTheGameWithoutAReply) {
    OpenOnline(false);
    driver.AdvanceMs(Timeline::deckDealt);
    // Heard even before any deck arrives.
    OpponentWrites(LeftEntryText(kOpponent));
    driver.RunFrame();
    EXPECT_TRUE(OnlineAlertSays(TranslationKey::opponentLeftMessage));
    EXPECT_EQ(Moves(), LeftEntryText(kOpponent));
}

TEST_F(OnlineGameTest, TheUsersTimeRunsOutWithACountdownAndACardIsPlayedForThem) {
    OpenAtTheUsersFirstTurn();
    const int limit = *GameParams::timeForThinkingInSeconds;
    const int shown = GameParams::timeLeftShownFromSeconds;
    driver.AdvanceMs((limit - shown) * 1000 - 100);
    EXPECT_EQ(Status().find(Services().texts.Get(TranslationKey::timeLeft)), std::string::npos);
    driver.AdvanceMs(100);
    EXPECT_EQ(Status(),
              Services().texts.Get(TranslationKey::timeLeft) + " " + std::to_string(shown) + " s");
    EXPECT_EQ(MoveEntryCount(Moves()), 0u);
    driver.AdvanceMs(shown * 1000);
    EXPECT_FALSE(Game().IsChoosingCardEnabled());
    ASSERT_TRUE(driver.AdvanceUntil([&] { return MoveEntryCount(Moves()) == 1; }, 5000));
    EXPECT_EQ(MoveEntryAt(Moves(), 0)->playerId, me);
    EXPECT_EQ(Game().GetMatch().GetPlayers().bottom.cards.size(), 5u);
}

// In the reverse variant a card that can take must take: the time-out plays the take the rule
// gives, as an unmarked touch does, so the other device accepts it.
TEST_F(OnlineGameTest, TheTimeOutMoveFollowsTheVariantsRule) {
    OpenOnline(false);
    driver.AdvanceMs(Timeline::deckDealt);
    PublishDeck(GameType::reverse);
    ReachUserTurn();
    SetPosition({Cs({"K-S"}), Cs({"2-C", "3-C"}), Cs({"K-H", "4-D"})});
    driver.RunInFrame([&] { Game().OnTableCardClicked(C("4-D")); });
    ASSERT_TRUE(driver.AdvanceUntil([&] { return MoveEntryCount(Moves()) == 1; }, 40'000));
    const std::optional<MoveEntry> entry = MoveEntryAt(Moves(), 0);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->card, C("K-S"));
    EXPECT_EQ(entry->takenCards, Cs({"K-H"})) << "the user's unfinished marks are dropped";
    EXPECT_FALSE(AlertShown());
}

TEST_F(OnlineGameTest, AnOpponentThatNeverAnswersCountsAsLost) {
    OpenOnline(true);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return OpponentOnMove(); }, 20000));
    ASSERT_TRUE(driver.AdvanceUntil([&] { return AlertShown(); }, 120'000));
    EXPECT_TRUE(OnlineAlertSays(TranslationKey::opponentLostMessage));
    EXPECT_TRUE(LastMoveEntry(Moves())->left);
}

TEST_F(OnlineGameTest, AMoveThatCannotBeAppendedIsTriedAgainThenReported) {
    OpenAtTheUsersFirstTurn();
    backend->failTransactions = true;
    driver.TouchChild("BPCards", 0);
    driver.AdvanceMs(2500);
    EXPECT_FALSE(AlertShown()) << "gave up after the first try";
    ASSERT_TRUE(driver.AdvanceUntil([&] { return AlertShown(); }, 10000));
    EXPECT_TRUE(OnlineAlertSays(TranslationKey::moveNotSentMessage));
}

// The user's entry goes in only where it belongs, so a retry after a lost answer does not
// append it twice; another entry in its place, even one under the user's id, means the move
// was not sent.
// A write whose answer was lost (a time-out while the servers elect a leader) may have landed:
// the next try finds the entry in its place and the game goes on.
TEST_F(OnlineGameTest, AMoveToldAsFailedThatLandedIsNotSentTwiceAndTheGameGoesOn) {
    OpenAtTheUsersFirstTurn();
    backend->landedTransactionsFail = 1;
    driver.TouchChild("BPCards", 0);
    driver.AdvanceMs(5000);
    EXPECT_FALSE(AlertShown()) << AlertMessage();
    EXPECT_EQ(MoveEntryCount(Moves()), 1u) << Moves();
    const Card answer = FirstOpponentCard();
    OpponentPlays({Position::top, answer, std::nullopt});
    ReachUserTurn();
    EXPECT_EQ(Game().GetMatch().GetMoves().size(), 2u);
    EXPECT_FALSE(AlertShown()) << AlertMessage();
}

// The answers of a retried write can come after the opponent's next move (a fail-over takes
// seconds): the retry still looks for the user's entry where it was first sent, not at the end.
TEST_F(OnlineGameTest, AMoveRetriedAfterTheOpponentAnsweredIsFoundWhereItWasSent) {
    OpenAtTheUsersFirstTurn();
    backend->landedTransactionsFail = 2;
    driver.TouchChild("BPCards", 0);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return MoveEntryCount(Moves()) == 1; }, 5000));
    OpponentPlays({Position::top, FirstOpponentCard(), std::nullopt});
    ReachUserTurn();
    driver.AdvanceMs(3000);  // the third try has come and gone
    EXPECT_EQ(backend->landedTransactionsFail, 0);
    EXPECT_FALSE(AlertShown()) << AlertMessage();
    EXPECT_EQ(Game().GetMatch().GetMoves().size(), 2u);
    EXPECT_EQ(MoveEntryCount(Moves()), 2u) << Moves();
}

TEST_F(OnlineGameTest, AMoveIsAppendedOnlyWhereItBelongs) {
    for (const bool underTheUsersId : {false, true}) {
        SCOPED_TRACE(underTheUsersId ? "under the user's id" : "the opponent's");
        OpenOnline(false);
        Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), "");
        driver.AdvanceMs(Timeline::deckDealt);
        PublishDeck(GameType::regular);
        ReachUserTurn();
        const Cards& hand = Game().GetMatch().GetPlayers().bottom.cards;
        const Card other = hand.back();
        OpponentWrites((underTheUsersId ? me : kOpponent) + ":" + other.GetCardString() + ";");
        driver.TouchChild("BPCards", 0);
        ASSERT_TRUE(driver.AdvanceUntil([&] { return AlertShown(); }, 5000));
        EXPECT_TRUE(OnlineAlertSays(TranslationKey::moveNotSentMessage)) << AlertMessage();
    }
}

// The last move of a deck lands, but its answer is lost; before it is tried again the dealer,
// who has every move, starts the next single game and empties the moves node.
TEST_F(OnlineGameTest, ADecksLastMoveRetriedAfterTheNextDeckBeganIsNotReportedAsLost) {
    OpenAtTheUsersFirstTurn();
    ReachTheDecksLastMove();
    backend->landedTransactionsFail = 1;
    ASSERT_TRUE(TouchHandCard(C("5-H")));
    ASSERT_TRUE(driver.AdvanceUntil([&] { return MoveEntryCount(Moves()) == 48; }, 5000));
    Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), "");
    PublishDeck(GameType::regular, 9);
    driver.AdvanceMs(3000);  // the retry has come and gone
    EXPECT_FALSE(OnlineAlertSays(TranslationKey::moveNotSentMessage)) << AlertMessage();
    EXPECT_EQ(Moves(), "") << "the retry wrote into the next single game";
}

// The deck and moves nodes are heard apart: the next deck can arrive while the last single
// game's moves are all this device has heard. Those are not the opponent's next move.
TEST_F(OnlineGameTest, TheLastSingleGamesMovesAreNotTakenForTheNextOnes) {
    OpenAtTheUsersFirstTurn();
    ReachTheDecksLastMove();
    ASSERT_TRUE(TouchHandCard(C("5-H")));
    ASSERT_TRUE(
        driver.AdvanceUntil([&] { return driver.IsVisible("EndPanel/NewDeckButton"); }, 10000));
    EXPECT_EQ(MoveEntryCount(Moves()), 48u);
    ASSERT_TRUE(driver.Touch("EndPanel/NewDeckButton"));

    // The dealer leads the second single game; its deck is heard before the emptied moves.
    PublishDeck(GameType::regular, 9);
    ASSERT_TRUE(driver.AdvanceUntil([&] { return OpponentOnMove(); }, 20000));
    driver.AdvanceMs(2000);
    EXPECT_FALSE(AlertShown()) << AlertMessage();
    EXPECT_TRUE(Game().GetMatch().GetMoves().empty());

    Write(FirebasePaths::GetMovesPath(MpPrefs().GetGameID()), "");
    const Card first = FirstOpponentCard();
    OpponentPlays(Move{Position::top, first, std::nullopt});
    ReachUserTurn();
    ASSERT_EQ(Game().GetMatch().GetMoves().size(), 1u);
    EXPECT_EQ(Game().GetMatch().GetMoves()[0].card, first);
    EXPECT_FALSE(AlertShown());
}

}  // namespace
}  // namespace vorlin::test
