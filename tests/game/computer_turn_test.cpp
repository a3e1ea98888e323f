// The computer's turn: its shown take at human pace, its discard, its notch, and the hand-over.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

// The picture of a face-down card; the computer's hand must show it for each card that has not
// been turned up.
const std::string kBack = "Images/card_back";
// Six cards for the user in each position. They also serve as the reference when touches out of
// turn must leave the hand as it was.
const Cards kUserHand = Cs({"2-D", "9-S", "J-C", "6-H", "4-C", "7-S"});

// A card without a picture becomes "?", which makes the comparison fail with a readable value
// instead of reading an empty optional.
std::string Face(const char* code) {
    return Card::GetCardSpritePath(C(code)).value_or("?");
}

class ComputerTurn : public GameScreenTest {
  protected:
    // Plays the first dealing up to the user's first turn, then gives the computer the turn on
    // the position; answers the moment it got it.
    std::int64_t ComputerPlaysOn(const CardsInPlay& position, GameType type = GameType::regular,
                                 Language language = Language::serbian) {
        // Variant and language are stored before the screen opens, so that the game starts with
        // them.
        Prefs().SetGameType(type);
        Prefs().SetLanguage(language);
        OpenGame();
        // The first dealing has to be over before the position is put in, or its animation would
        // run into the computer's turn.
        ReachUserTurn();
        ComputerMovesOn(position);
        // This moment is the zero of the times checked in the tests.
        return driver.NowMs();
    }

    // The user gets the turn exactly waitMs after the moment, with the status line given.
    void ExpectUserOnMoveAfter(std::int64_t from, std::int64_t waitMs, const std::string& status) {
        GameVC& game = Game();
        // Moves to 1 ms before the deadline, counted from the given moment and not from now. With
        // a wait of 1400 ms and the clock at 1200, it advances 199. The clock must not have passed
        // that point already.
        driver.AdvanceMs(from + waitMs - 1 - driver.NowMs());
        EXPECT_FALSE(game.IsChoosingCardEnabled()) << "too early";
        EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::top);
        // One more millisecond changes the answer, so the two checks together pin the hand-over to
        // an exact time.
        driver.AdvanceMs(1);
        EXPECT_TRUE(game.IsChoosingCardEnabled()) << "not after " << waitMs << " ms";
        EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::bottom);
        EXPECT_EQ(Status(), status);
    }
};

struct ShownTakeCase {
    const char* name;
    Language language;
    const char* userTurnStatus;
};

// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// list the bytes of the struct.
void PrintTo(const ShownTakeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownTake : public ComputerTurn, public ::testing::WithParamInterface<ShownTakeCase> {};

TEST_P(ShownTake, CardFaceUpInItsSlotAndMarksAfter600MsThenTheTake600MsLater) {
    // The 3-H is the one table card that the king's take leaves, so the test can tell taken cards
    // from cards that stay.
    const std::int64_t t0 = ComputerPlaysOn(
        {kUserHand, Cs({"6-C", "9-D", "K-H"}), Cs({"A-S", "3-H", "6-S", "8-C", "Q-D"})},
        GameType::regular, GetParam().language);
    GameVC& game = Game();
    const std::string name = game.GetMatch().GetPlayers().top.name;
    const std::string onMove =
        GetParam().language == Language::english ? "'s turn." : " na potezu.";
    // Only the end of the status is fixed here; whatever the line says before the name is left
    // open.
    EXPECT_TRUE(Status().ends_with(" " + name + onMove)) << Status();
    EXPECT_FALSE(game.IsChoosingCardEnabled());

    // One millisecond before the card is shown: still three backs, no marks and no chosen card.
    driver.AdvanceMs(599);
    EXPECT_EQ(ComputerHandPictures(), (std::vector<std::string>{kBack, kBack, kBack}));
    EXPECT_EQ(TableMarks(), std::vector<bool>(5, false));
    EXPECT_FALSE(game.OpponentChosenCardIndex().has_value());

    // The king turns face up where it lies; the cards it takes (8 + 6 and Q + A) are marked.
    driver.AdvanceMs(1);
    EXPECT_EQ(game.OpponentChosenCardIndex(), 2);
    EXPECT_EQ(ComputerHandPictures(), (std::vector<std::string>{kBack, kBack, Face("K-H")}));
    // Same order as the table: ace, 3, 6, 8, queen. Only the 3 at index 1 stays unmarked.
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, false, true, true, true}));

    // Now 1199 ms after the start. The take is announced but not carried out: table and hand are
    // still whole, and nothing has sounded.
    driver.AdvanceMs(599);
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 5u);
    EXPECT_EQ(game.GetMatch().GetPlayers().top.cards.size(), 3u);
    EXPECT_TRUE(TimesOf("Audio/move").empty());
    EXPECT_FALSE(driver.IsVisible("TPTaken/Image"));

    driver.AdvanceMs(1);
    // At 1200 ms the take happens, and the choice has to be cleared along with it, since index 2
    // no longer exists in a hand of two cards.
    EXPECT_FALSE(game.OpponentChosenCardIndex().has_value());
    EXPECT_EQ(game.GetMatch().GetMappedTableCards(), Cs({"3-H"}));
    EXPECT_EQ(TableMarks(), std::vector<bool>{false});
    EXPECT_EQ(game.GetMatch().GetPlayers().top.cards, Cs({"6-C", "9-D"}));
    EXPECT_EQ(ComputerHandPictures(), (std::vector<std::string>{kBack, kBack}));
    // Four table cards and the king that took them make five.
    const Cards& taken = game.GetMatch().GetPlayers().top.cardsTaken;
    ASSERT_EQ(taken.size(), 5u);
    // The order among the cards from the table is not part of the rule, so they are sorted before
    // comparing. The card that took them must come last.
    EXPECT_EQ(Card::SortCards(Cards(taken.begin(), taken.end() - 1)),
              Cs({"A-S", "6-S", "8-C", "Q-D"}));
    EXPECT_EQ(taken.back(), C("K-H"));
    EXPECT_EQ(game.GetMatch().GetLastTakenBy(), Position::top);
    EXPECT_TRUE(driver.IsVisible("TPTaken/Image"));
    EXPECT_FALSE(driver.IsVisible("BPTaken/Image"));
    EXPECT_EQ(SoundsSince(t0), std::vector<std::string>{"Audio/move"});
    EXPECT_EQ(TimesOf("Audio/move"), std::vector<std::int64_t>{t0 + 1200});

    // 600 ms until the card shows, 600 until the take and 200 until the hand-over: 1400 in all, of
    // which 1200 have passed.
    ExpectUserOnMoveAfter(t0, 600 + 600 + 200, GetParam().userTurnStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Regular, ShownTake,
    ::testing::Values(
        ShownTakeCase{"Serbian", Language::serbian,
                      "Protivnik je odneo keca, 6, 8 i kraljicu kraljem. Ti si na potezu."},
        ShownTakeCase{"English", Language::english,
                      "The opponent took ace, 6, 8 and queen with king. It's your turn."}),
    [](const auto& p) { return std::string(p.param.name); });

// Two status lines, because the call of the notch is shown during the pause and is gone from the
// line once the user is on move.
struct NotchCase {
    const char* name;
    Language language;
    const char* notchStatus;
    const char* userTurnStatus;
};

void PrintTo(const NotchCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputerNotch : public ComputerTurn, public ::testing::WithParamInterface<NotchCase> {};

TEST_P(ComputerNotch, ClearingTheTableScoresANotchAndPauses500Ms) {
    // The 7 takes 3 + 4 and leaves the table empty, which is what makes a notch.
    const std::int64_t t0 = ComputerPlaysOn({kUserHand, Cs({"2-S", "7-H"}), Cs({"3-S", "4-D"})},
                                            GameType::regular, GetParam().language);
    GameVC& game = Game();
    driver.AdvanceMs(600);
    EXPECT_EQ(ComputerHandPictures(), (std::vector<std::string>{kBack, Face("7-H")}));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, true}));

    driver.AdvanceMs(600);
    EXPECT_TRUE(game.GetMatch().GetTableCards().empty());
    EXPECT_EQ(Status(), GetParam().notchStatus);
    // The notch has to appear in three places: in the match, in the points shown and as a mark on
    // the screen.
    EXPECT_EQ(game.GetMatch().GetPlayers().top.notches, 1);
    EXPECT_EQ(driver.Text("TPPoints"), "1");
    EXPECT_EQ(driver.Require("TPNotches").ChildCount(), 1u);
    // The whole list is compared, so the order counts: the sound of the points comes before that
    // of the move.
    EXPECT_EQ(SoundsSince(t0), (std::vector<std::string>{"Audio/points", "Audio/move"}));

    // The notch adds 500 ms to the usual take: 600 + 600 + 500 + 200 = 1900.
    ExpectUserOnMoveAfter(t0, 600 + 600 + 500 + 200, GetParam().userTurnStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Regular, ComputerNotch,
    ::testing::Values(NotchCase{"Serbian", Language::serbian,
                                "Tabla! Protivnik je odneo 3 i 4 sedmicom.",
                                "Protivnik je odneo 3 i 4 sedmicom. Ti si na potezu."},
                      NotchCase{"English", Language::english,
                                "Notch! The opponent took 3 and 4 with 7.",
                                "The opponent took 3 and 4 with 7. It's your turn."}),
    [](const auto& p) { return std::string(p.param.name); });

// Hands and table are kept as card codes; the test body turns them into cards.
struct DiscardCase {
    const char* name;
    GameType type;
    std::vector<const char*> hand;
    std::vector<const char*> table;
    const char* discarded;
    const char* userTurnStatus;
};

void PrintTo(const DiscardCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputerDiscard : public ComputerTurn, public ::testing::WithParamInterface<DiscardCase> {};

// A discard is not shown beforehand: the card goes straight from the hidden hand to the table at
// 600 ms, without the second 600 ms that a take needs.
TEST_P(ComputerDiscard, UnannouncedAfter600MsThenTheUserAfter200Ms) {
    const DiscardCase& c = GetParam();
    Cards hand;
    for (const char* code : c.hand) hand.push_back(C(code));
    Cards table;
    for (const char* code : c.table) table.push_back(C(code));
    const std::int64_t t0 = ComputerPlaysOn({kUserHand, hand, table}, c.type);
    GameVC& game = Game();

    // The user's touches change nothing meanwhile; only the button sounds.
    driver.AdvanceMs(300);
    // An empty table has no child to touch, as in the second regular case.
    if (!table.empty()) {
        ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    }
    ASSERT_TRUE(driver.TouchChild("BPCards", 0));
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards, kUserHand);
    EXPECT_EQ(TableMarks(), std::vector<bool>(table.size(), false));

    // The touches came at 300 ms, so 299 more lead to 599, the last moment before the discard.
    driver.AdvanceMs(599 - 300);
    EXPECT_EQ(game.GetMatch().GetPlayers().top.cards, hand);
    EXPECT_EQ(ComputerHandPictures(), std::vector<std::string>(hand.size(), kBack));
    driver.AdvanceMs(1);
    // The discarded card joins the table at the end; the cards already there keep their order.
    Cards expectedTable = table;
    expectedTable.push_back(C(c.discarded));
    EXPECT_EQ(game.GetMatch().GetMappedTableCards(), expectedTable);
    EXPECT_EQ(TableMarks(), std::vector<bool>(expectedTable.size(), false));
    EXPECT_EQ(ComputerHandPictures(), std::vector<std::string>(hand.size() - 1, kBack));
    EXPECT_EQ(TimesOf("Audio/move"), std::vector<std::int64_t>{t0 + 600});
    ASSERT_EQ(game.GetMatch().GetMoves().size(), 1u);
    EXPECT_TRUE(game.GetMatch().GetMoves()[0].IsDiscard());

    // 600 ms until the discard and 200 until the hand-over, so the user is on move after 800.
    ExpectUserOnMoveAfter(t0, 600 + 200, c.userTurnStatus);
}

// On the empty table the K-S and the A-D are passed over for the 8-C, although they come first in
// the hand. In the reverse case the Q-D takes nothing either, but the K-C is higher.
INSTANTIATE_TEST_SUITE_P(Variants, ComputerDiscard,
                         ::testing::Values(
                             // Nothing can be taken: the first card worth no points.
                             DiscardCase{"RegularFirstCardWorthNothing",
                                         GameType::regular,
                                         {"K-S", "5-D", "7-C"},
                                         {"3-H", "J-S"},
                                         "5-D",
                                         "Protivnik je odigrao peticu. Ti si na potezu."},
                             DiscardCase{"RegularEmptyTable",
                                         GameType::regular,
                                         {"K-S", "A-D", "8-C"},
                                         {},
                                         "8-C",
                                         "Protivnik je odigrao osmicu. Ti si na potezu."},
                             // The 5 would take; the king is the highest card that takes nothing.
                             DiscardCase{"ReverseHighestCardThatTakesNothing",
                                         GameType::reverse,
                                         {"5-S", "K-C", "Q-D"},
                                         {"5-H"},
                                         "K-C",
                                         "Protivnik je odigrao kralja. Ti si na potezu."}),
                         [](const auto& p) { return std::string(p.param.name); });

// Five seconds are far more than the 800 ms of a discard, yet no move, no sound and no hand-over
// may come: the computer stays the player on move.
TEST_F(ComputerTurn, AnEmptyHandEndsTheTurnWithoutAMove) {
    const std::int64_t t0 = ComputerPlaysOn({kUserHand, {}, Cs({"3-H"})});
    driver.AdvanceMs(5000);
    EXPECT_TRUE(Game().GetMatch().GetMoves().empty());
    EXPECT_TRUE(SoundsSince(t0).empty());
    EXPECT_EQ(Game().GetMatch().GetPlayerOnMoveTurn(), Position::top);
}

}  // namespace
}  // namespace vorlin::test
