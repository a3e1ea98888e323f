// The user's touches on table and hand cards: marks, refusals, discards, takes, notches and
// their pauses, in both variants.
#include <gtest/gtest.h>

#include "game_screen_fixture.h"
#include "game_timeline.h"
#include "text/translations.h"
#include "view/card_pictures.h"

namespace vorlin::test {
namespace {

// The clips the tests below compare with. The comparisons are of whole lists, so the order of the
// sounds and their number count as well as their names.
const std::string kButton = "Audio/button";
const std::string kMove = "Audio/move";
const std::string kPoints = "Audio/points";
const std::string kError = "Audio/error";

// A hand with none of the cards the positions below put on the table.
const Cards kHand = Cs({"Q-H", "7-H", "2-D", "9-S", "J-C", "6-H"});

// Tests usually go through three steps: StartAt puts the cards in place at the user's turn, Play
// touches the cards and answers the time of the touch, and ExpectComputerOnMoveAfter measures the
// pause from that time. All times are those of the driver's clock, which moves when a test
// advances it, so they can be checked to the millisecond.
class UserMove : public GameScreenTest {
  protected:
    // Opens the game in the variant and plays the first dealing up to the user's first turn.
    void StartAt(const CardsInPlay& position, GameType type = GameType::regular,
                 Language language = Language::serbian) {
        // Both preferences are stored before the game opens, so that it starts in this variant and
        // language.
        Prefs().SetGameType(type);
        Prefs().SetLanguage(language);
        OpenGame();
        ReachUserTurn();
        // The position replaces the dealt cards once the user has the turn; put in earlier, it
        // would be mixed up with a dealing still going on.
        SetPosition(position);
    }

    // Marks the table cards at the indices, then plays the hand card; answers the touch time.
    std::int64_t Play(const Card& card, std::initializer_list<std::size_t> marked = {}) {
        // The touches toggle: an index whose card is already marked would lose its mark. A test
        // that has marked cards itself therefore leaves the list empty.
        for (std::size_t index : marked) {
            EXPECT_TRUE(driver.TouchChild("TableCards", index));
        }
        // Time and sound count are taken after the marking and just before the hand card, so that
        // pauses and sounds are counted from the move alone, without the button sounds of the
        // marks.
        const std::int64_t at = driver.NowMs();
        soundsBeforePlay_ = SoundCount();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that answers one. The result says that the touch landed, not that
        // the move was accepted: refused cards pass here too.
        EXPECT_TRUE(TouchHandCard(card));
        return at;
    }

    // What sounded from the touch on the hand card of the last Play on.
    std::vector<std::string> SoundsOfThePlay() { return SoundsFrom(soundsBeforePlay_); }

    // The computer is given the turn exactly waitMs after the moment.
    void ExpectComputerOnMoveAfter(std::int64_t from, std::int64_t waitMs) {
        GameVC& game = Game();
        // Advances to one millisecond before the moment, wherever the clock stands now. With a
        // touch at 1000 and a wait of 700 it stops at 1699, and the single millisecond below
        // reaches 1700. A test may have advanced the clock itself in between, but not past that
        // last millisecond.
        driver.AdvanceMs(from + waitMs - 1 - driver.NowMs());
        EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::bottom) << "too early";
        driver.AdvanceMs(1);
        EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::top)
            << "not after " << waitMs << " ms";
        // The status line has to change together with the turn: the computer's name, then the
        // ending for the language stored in the preferences.
        EXPECT_EQ(Status(),
                  game.GetMatch().GetPlayers().top.name +
                      (Prefs().GetLanguage() == Language::english ? "'s turn." : " na potezu."));
    }

  private:
    std::size_t soundsBeforePlay_ = 0;
};

// --- refusals ---

struct RefusalCase {
    const char* name;
    Language language;
    // Indices in the order they are touched, which may differ from the order on the table.
    std::vector<std::size_t> marked;  // of the table 5, 4, 3, 8
    const char* played;
    const char* title;
    const char* message;  // before the blank line and the reminder
    // The text sent as an INVALIDMOVE record, or nullopt when none may be sent. In the cases below
    // three or more marked cards are recorded, one or two are not.
    std::optional<std::string> record;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// type. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in Test a second time.
class Refusal : public UserMove, public ::testing::WithParamInterface<RefusalCase> {};

// The test follows one refused move from the touch to well after the alert is closed. Marks, hand,
// move list and turn are compared with what they were, to show that a refusal leaves the match
// alone.
TEST_P(Refusal, AlertWithErrorSoundMarksKeptAndTheUserPlaysAgain) {
    const RefusalCase& c = GetParam();
    // The ten makes a hand of seven, the number checked after the refusal. It is there for the
    // case that plays it.
    StartAt({Join(kHand, Cs({"10-H"})), Cs({"K-S"}), Cs({"5-H", "4-S", "3-C", "8-D"})},
            GameType::regular, c.language);
    GameVC& game = Game();
    for (std::size_t index : c.marked) ASSERT_TRUE(driver.TouchChild("TableCards", index));
    // The expected marks are built by index, so the order of the touches does not matter: {3, 2,
    // 1, 0} and {0, 1, 2, 3} both give four marks.
    std::vector<bool> marks(4, false);
    for (std::size_t index : c.marked) marks[index] = true;
    ASSERT_EQ(TableMarks(), marks);

    const std::size_t mark = SoundCount();
    ASSERT_TRUE(TouchHandCard(C(c.played)));

    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertTitle(), c.title);
    EXPECT_EQ(AlertMessage(), std::string(c.message) + "\n\n" +
                                  Translations::Get(TranslationKey::invalidMoveSuffix, c.language));
    EXPECT_TRUE(driver.IsVisible("AlertPanel/AlertPopup/Buttons/OKButton"));
    EXPECT_FALSE(driver.IsVisible("AlertPanel/AlertPopup/Buttons/YesButton"));
    EXPECT_FALSE(driver.IsVisible("AlertPanel/AlertPopup/Buttons/NoButton"));
    EXPECT_EQ(driver.Text("AlertPanel/AlertPopup/Buttons/OKButton"), "OK");
    // The error sound comes first, then that of the touch. The button sounds once here, against
    // twice for a touch that changes a mark on the table.
    EXPECT_EQ(SoundsFrom(mark), (std::vector<std::string>{kError, kButton}));

    // Nothing in the match changed, and the user keeps the turn.
    EXPECT_TRUE(game.IsChoosingCardEnabled());
    EXPECT_EQ(TableMarks(), marks);
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards.size(), 7u);
    EXPECT_TRUE(game.GetMatch().GetMoves().empty());
    // The list stays empty when the case has no record, so the one comparison checks both that a
    // record is sent once and that none is sent.
    std::vector<Record> expectedRecords;
    if (c.record) expectedRecords.push_back({"INVALIDMOVE", *c.record});
    EXPECT_EQ(RecordsOf("INVALIDMOVE"), expectedRecords);

    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));
    EXPECT_FALSE(AlertShown());
    // Closing the alert adds two button sounds to the two already counted from the mark.
    EXPECT_EQ(SoundsFrom(mark), (std::vector<std::string>{kError, kButton, kButton, kButton}));
    // Much longer than the longest pause tested below, 1700 ms, so a turn wrongly handed to the
    // computer would show by now.
    driver.AdvanceMs(5000);
    EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), Position::bottom);
    EXPECT_EQ(TableMarks(), marks);
}

// The jack takes 12 and the queen does not, so 5 + 4 + 3 is refused with a queen. Two orders are
// told apart: the message names the cards from the lowest up, while the record keeps them as they
// lie on the table. Four cards touched from last to first still give "5 4 3 8 => 9" and a message
// with 3, 4, 5 and 8.
INSTANTIATE_TEST_SUITE_P(
    Regular, Refusal,
    ::testing::Values(
        RefusalCase{.name = "ThreeCardsSerbian",
                    .language = Language::serbian,
                    .marked = {0, 1, 2},
                    .played = "Q-H",
                    .title = "Nedozvoljen potez",
                    .message = "Nije moguće nositi trojku, četvorku i peticu kraljicom.",
                    .record = "5 4 3 => Q"},
        RefusalCase{.name = "ThreeCardsEnglish",
                    .language = Language::english,
                    .marked = {0, 1, 2},
                    .played = "Q-H",
                    .title = "Invalid move",
                    .message = "It's not allowed to take 3, 4 and 5 with queen.",
                    .record = "5 4 3 => Q"},
        RefusalCase{.name = "FourCardsInTableOrder",
                    .language = Language::english,
                    .marked = {3, 2, 1, 0},
                    .played = "9-S",
                    .title = "Invalid move",
                    .message = "It's not allowed to take 3, 4, 5 and 8 with 9.",
                    .record = "5 4 3 8 => 9"},
        RefusalCase{.name = "TwoCardsNoRecord",
                    .language = Language::serbian,
                    .marked = {0, 1},
                    .played = "Q-H",
                    .title = "Nedozvoljen potez",
                    .message = "Nije moguće nositi četvorku i peticu kraljicom.",
                    .record = std::nullopt},
        RefusalCase{.name = "OneCardNoRecord",
                    .language = Language::english,
                    .marked = {1},
                    .played = "10-H",
                    .title = "Invalid move",
                    .message = "It's not allowed to take 4 with 10.",
                    .record = std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// A refusal is not the end of the turn: the marks that remain are the starting point for the next
// try. Here 5 + 4 + 3 fails with the queen, and without the 5 the remaining 4 + 3 go to the 7.
TEST_F(UserMove, AfterARefusalTheUserChangesTheMarksAndTakes) {
    StartAt({kHand, Cs({"K-S"}), Cs({"5-H", "4-S", "3-C", "8-D"})});
    GameVC& game = Game();
    Play(C("Q-H"), {0, 1, 2});
    ASSERT_TRUE(AlertShown());
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/OKButton"));

    ASSERT_TRUE(driver.TouchChild("TableCards", 0));  // unmarks the 5
    EXPECT_EQ(TableMarks(), (std::vector<bool>{false, true, true, false}));
    // No indices are given, because the 4 and the 3 are still marked from before the refusal;
    // naming them again would unmark them.
    const std::int64_t at = Play(C("7-H"));
    EXPECT_EQ(game.GetMatch().GetMappedTableCards(), Cs({"5-H", "8-D"}));
    // The order matters: the cards from the table as they lay there, then the card that took them.
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cardsTaken, Cs({"4-S", "3-C", "7-H"}));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(driver.IsVisible("BPTaken/Image"));
    // Measured from the second play. Neither the refusal nor the time the alert was open adds to
    // the pause.
    ExpectComputerOnMoveAfter(at, 200);
}

TEST_F(UserMove, TouchingATableCardTogglesItsMarkWithTheButtonSoundTwice) {
    StartAt({kHand, Cs({"K-S"}), Cs({"5-H", "4-S", "3-C"})});
    const std::size_t mark = SoundCount();
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{false, true, false}));
    // The mark is in the match as well as on the screen; a frame drawn without it would not count
    // for the take.
    EXPECT_TRUE(Game().GetMatch().GetTableCards()[1].isSelected);
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{false, false, false}));
    // Two touches with two sounds each, and unmarking sounds the same as marking.
    EXPECT_EQ(SoundsFrom(mark), std::vector<std::string>(4, kButton));
}

TEST_F(UserMove, AMarkedTableCardAndItsFrameStandAboveTheOthersUntilUnmarked) {
    StartAt({kHand, Cs({"K-S"}), Cs({"5-H", "4-S", "3-C"})});
    // Looks the card up again at each call, so that no reference is held over a touch that may
    // draw the cards anew.
    const auto height = [&](std::size_t card, const char* part) {
        return driver.Require("TableCards").Child(card).Require(part).LocalPosition().y;
    };
    // Taken from an unmarked neighbour before the first touch. The cards lie in one line, so its
    // height serves as the resting height for the others.
    const float inLine = height(0, "Image");
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    // Picture and frame rise by the same 14, which keeps the frame around the card. The next card
    // is checked too, so that a shift of the whole row would be caught.
    EXPECT_EQ(height(1, "Image"), inLine + 14);
    EXPECT_EQ(height(1, "Indicator"), height(0, "Indicator") + 14);
    EXPECT_EQ(height(2, "Image"), inLine);
    ASSERT_TRUE(driver.TouchChild("TableCards", 1));
    EXPECT_EQ(height(1, "Image"), inLine);
    EXPECT_EQ(height(1, "Indicator"), height(0, "Indicator"));
}

// A move makes only the cards that changed place: the others stay the elements they were (a
// pointer resting on one keeps its look), and every card still shows its own face.
TEST_F(UserMove, ADiscardKeepsTheCardsThatStayAndShowsEveryCardInItsPlace) {
    StartAt({kHand, Cs({"K-S"}), Cs({"5-H", "8-D"})});
    // Gathers the addresses of the elements and not what they show. Comparing two such lists tells
    // whether a card is still the same element, which a comparison of pictures could not: a card
    // made anew would look the same.
    const auto shown = [&](const char* container) {
        std::vector<const engine::Element*> cards;
        engine::Element& parent = driver.Require(container);
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) cards.push_back(&parent.Child(i));
        return cards;
    };
    // In the hand the child itself carries the picture, so the part is empty; on the table the
    // picture is a child named "Image".
    const auto pictures = [&](const char* container, const char* part) {
        std::vector<std::string> paths;
        for (const engine::Element* card : shown(container)) {
            const engine::Element& image = *part ? card->Require(part) : *card;
            paths.push_back(image.Get<engine::Image>()->resourcePath);
        }
        return paths;
    };
    // The expected pictures depend on the four-colour preference, which is read here just as it
    // stands, so the test does not rest on either deck.
    const auto faces = [this](const Cards& cards) {
        std::vector<std::string> paths;
        for (const Card& card : cards) {
            paths.push_back(FacePicture(card, Prefs().UsesFourColourDeck()));
        }
        return paths;
    };
    // Not const, as the played card's entry is taken out below. From then on the old addresses are
    // compared and never followed, since the played card's element may be gone.
    std::vector<const engine::Element*> hand = shown("BPCards");
    const std::vector<const engine::Element*> table = shown("TableCards");
    ASSERT_EQ(hand.size(), kHand.size());
    Play(C("2-D"));  // the third card

    // The 2 of diamonds is at index 2 of the hand. What is left must be the same five elements in
    // the same order.
    hand.erase(hand.begin() + 2);
    EXPECT_EQ(shown("BPCards"), hand);
    const std::vector<const engine::Element*> tableAfter = shown("TableCards");
    ASSERT_EQ(tableAfter.size(), 3u);
    // The first two table cards are the old elements and the third is the discard. The round
    // brackets matter: they copy the range, where braces would make a vector of two iterators.
    EXPECT_EQ(std::vector(tableAfter.begin(), tableAfter.begin() + 2), table);
    const Match& match = Game().GetMatch();
    // Keeping the elements is not enough: one that stayed could still show the face of another
    // card. The faces are therefore compared with the match, place by place.
    EXPECT_EQ(pictures("BPCards", ""), faces(match.GetPlayers().bottom.cards));
    EXPECT_EQ(pictures("TableCards", "Image"), faces(match.GetMappedTableCards()));
}

TEST_F(UserMove, TouchesWhileTheUserMayNotChooseChangeNothingButSoundTheButton) {
    // The steps of StartAt are written out here because the test has to stop in the middle of the
    // dealing, which StartAt plays through.
    Prefs().SetGameType(GameType::regular);
    GameVC& game = OpenGame();
    // During the dealing: the table is drawn, the hands are not yet.
    driver.AdvanceMs(Timeline::tableDrawn + 100);
    std::size_t mark = SoundCount();
    ASSERT_TRUE(driver.TouchChild("TableCards", 0));
    // Four cards are on the table by this time, and the one touched stays unmarked.
    EXPECT_EQ(TableMarks(), (std::vector<bool>(4, false)));
    // One sound: the touch itself. The second one, heard when a mark changes, is missing.
    EXPECT_EQ(SoundsFrom(mark), std::vector<std::string>{kButton});

    ReachUserTurn();
    SetPosition({kHand, Cs({"K-S", "K-D"}), Cs({"5-H", "4-S"})});
    Play(C("2-D"));
    // After the user's own move, and then during the computer's turn.
    for (const std::int64_t wait : {100, 400}) {
        // The waits add up, so the checks fall 100 and 500 ms after the move. The first lies
        // within the 200 ms before the computer's turn. The second lies within that turn but
        // before its card is played, which is why one move is still expected.
        driver.AdvanceMs(wait);
        mark = SoundCount();
        ASSERT_TRUE(driver.TouchChild("TableCards", 0));
        ASSERT_TRUE(driver.TouchChild("BPCards", 0));
        // Three cards, since the discarded 2 has joined the 5 and the 4.
        EXPECT_EQ(TableMarks(), (std::vector<bool>(3, false)));
        EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards.size(), 5u);
        EXPECT_EQ(game.GetMatch().GetMoves().size(), 1u);
        // One button sound for each of the two touches, neither of which changed anything.
        EXPECT_EQ(SoundsFrom(mark), (std::vector<std::string>{kButton, kButton}));
    }
}

// --- moves and the pause before the computer's turn ---

struct MoveCase {
    const char* name;
    GameType type;
    Language language;
    // Stored both as the list of single games and as the total, so the two agree. It decides
    // whether a clearing take still scores.
    int earlierPoints;  // from earlier single games
    std::vector<const char*> table;
    std::vector<std::size_t> marked;
    const char* played;
    std::vector<const char*> tableAfter;
    std::vector<const char*> takenAfter;
    std::optional<std::string> status;  // the status line right after the move, when it changes
    std::vector<std::string> sounds;    // right after the touch
    // Counted from the touch on the hand card. It is 200 for a plain move, with 500 more for a
    // scored notch and 1500 more for the message that notches no longer count.
    std::int64_t waitBeforeComputer;
    int notchesAfter;
    bool canScoreNotchesAfter;
    // Earlier points and this game's notches together: 89 and a regular notch show 90.
    int pointsShown;
};

// Turns the short codes of a case into cards in the order given, which matters because the tests
// compare whole lists.
Cards Codes(const std::vector<const char*>& codes) {
    Cards cards;
    for (const char* code : codes) cards.push_back(C(code));
    return cards;
}

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveTiming : public UserMove, public ::testing::WithParamInterface<MoveCase> {};

// The checks come in two groups. Right after the touch the cards, points, sounds and status are
// already those of the finished move, while the user may no longer choose. The record of the move
// and the computer's turn may come later, after the wait of the case.
TEST_P(MoveTiming, TheMoveThenItsPausesThenTheComputer) {
    const MoveCase& c = GetParam();
    // A card of the table is not in the hand as well.
    Cards hand = Join(kHand, Cs({"5-S", "8-S", "3-D", "A-S"}));
    // One hand serves all the cases, so a table card has to be left out of it. With the queen of
    // hearts on the table, for example, the hand goes from ten cards to nine.
    std::erase_if(hand, [&](const Card& card) {
        return std::find(c.table.begin(), c.table.end(), card.GetCardString()) != c.table.end();
    });
    StartAt({hand, Cs({"K-S"}), Codes(c.table)}, c.type, c.language);
    GameVC& game = Game();
    // Done after StartAt, as the points belong to a match that has to exist first.
    EditMatch([&](MatchParts& match) {
        match.players.bottom.singleGamePoints = {c.earlierPoints};
        match.players.bottom.allGamesPoints = c.earlierPoints;
    });
    // A reference taken after the edit: the checks below read through it what the touch has made
    // of the player.
    const Player& me = game.GetMatch().GetPlayers().bottom;
    // Needed for the cases without a status of their own, where the line has to stay as it was.
    const std::string statusBefore = Status();

    for (std::size_t index : c.marked) ASSERT_TRUE(driver.TouchChild("TableCards", index));
    const std::int64_t at = driver.NowMs();
    const std::size_t mark = SoundCount();
    ASSERT_TRUE(TouchHandCard(C(c.played)));
    // The user loses the choice with the touch itself and not with the computer's turn, so a
    // second card cannot be played during the pause.
    EXPECT_FALSE(game.IsChoosingCardEnabled());
    EXPECT_EQ(SoundsFrom(mark), c.sounds);
    EXPECT_EQ(Status(), c.status.value_or(statusBefore));
    EXPECT_EQ(game.GetMatch().GetMappedTableCards(), Codes(c.tableAfter));
    EXPECT_EQ(me.cardsTaken, Codes(c.takenAfter));
    EXPECT_EQ(me.notches, c.notchesAfter);
    EXPECT_EQ(me.canScoreNotches, c.canScoreNotchesAfter);
    EXPECT_EQ(driver.Text("BPPoints"), std::to_string(c.pointsShown));
    EXPECT_EQ(driver.Require("BPNotches").ChildCount(), static_cast<std::size_t>(c.notchesAfter));
    // A wait of 200 means that the move has no pause of its own and is recorded at once. With 700
    // or 1700 the list is still empty here, although the cards have already moved.
    ASSERT_EQ(game.GetMatch().GetMoves().size(), c.waitBeforeComputer == 200 ? 1u : 0u)
        << "a move is recorded once its pause is over";

    ExpectComputerOnMoveAfter(at, c.waitBeforeComputer);
    // Fatal, because the lines below read the first move. One record also shows that the pause did
    // not lead to a second one.
    ASSERT_EQ(game.GetMatch().GetMoves().size(), 1u);
    EXPECT_EQ(game.GetMatch().GetMoves()[0].card, C(c.played));
    EXPECT_EQ(game.GetMatch().GetMoves()[0].IsDiscard(), c.takenAfter.empty());
}

const std::vector<std::string> kDiscardSounds{kMove, kButton};
const std::vector<std::string> kTakeSounds{kMove, kButton};
// A scored notch puts its own sound before the two of a plain take. A clearing take that no longer
// scores sounds like any other, as the cases with 90 points show.
const std::vector<std::string> kNotchSounds{kPoints, kMove, kButton};

// Nothing marked means a discard, even for an 8 with another 8 on the table. In the take of 3 + 6
// with the 9, the ace and the 8 would also make nine but stay, because they were not marked. The
// limit goes by the points before the take: with 89 the notch still counts, gives 90 and leaves
// canScoreNotches true; with 90 it gives nothing, and the flag turns false.
INSTANTIATE_TEST_SUITE_P(Regular, MoveTiming,
                         ::testing::Values(MoveCase{.name = "Discard",
                                                    .type = GameType::regular,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"5-H", "8-D"},
                                                    .marked = {},
                                                    .played = "3-D",
                                                    .tableAfter = {"5-H", "8-D", "3-D"},
                                                    .takenAfter = {},
                                                    .status = std::nullopt,
                                                    .sounds = kDiscardSounds,
                                                    .waitBeforeComputer = 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 0},
                                           MoveCase{.name = "DiscardOfACardThatCouldTake",
                                                    .type = GameType::regular,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"5-H", "8-D"},
                                                    .marked = {},
                                                    .played = "8-S",
                                                    .tableAfter = {"5-H", "8-D", "8-S"},
                                                    .takenAfter = {},
                                                    .status = std::nullopt,
                                                    .sounds = kDiscardSounds,
                                                    .waitBeforeComputer = 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 0},
                                           MoveCase{.name = "TakeLeavingWhatElseItCouldTake",
                                                    .type = GameType::regular,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"A-H", "3-S", "6-C", "8-D", "Q-H"},
                                                    .marked = {1, 2},
                                                    .played = "9-S",
                                                    .tableAfter = {"A-H", "8-D", "Q-H"},
                                                    .takenAfter = {"3-S", "6-C", "9-S"},
                                                    .status = std::nullopt,
                                                    .sounds = kTakeSounds,
                                                    .waitBeforeComputer = 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 0},
                                           MoveCase{.name = "NotchSerbian",
                                                    .type = GameType::regular,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"5-H"},
                                                    .marked = {0},
                                                    .played = "5-S",
                                                    .tableAfter = {},
                                                    .takenAfter = {"5-H", "5-S"},
                                                    .status = "Tabla! +1 poen",
                                                    .sounds = kNotchSounds,
                                                    .waitBeforeComputer = 500 + 200,
                                                    .notchesAfter = 1,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 1},
                                           MoveCase{.name = "NotchEnglish",
                                                    .type = GameType::regular,
                                                    .language = Language::english,
                                                    .earlierPoints = 0,
                                                    .table = {"5-H"},
                                                    .marked = {0},
                                                    .played = "5-S",
                                                    .tableAfter = {},
                                                    .takenAfter = {"5-H", "5-S"},
                                                    .status = "Notch! +1 point",
                                                    .sounds = kNotchSounds,
                                                    .waitBeforeComputer = 500 + 200,
                                                    .notchesAfter = 1,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 1},
                                           MoveCase{.name = "NotchJustBelowTheLimit",
                                                    .type = GameType::regular,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 89,
                                                    .table = {"5-H"},
                                                    .marked = {0},
                                                    .played = "5-S",
                                                    .tableAfter = {},
                                                    .takenAfter = {"5-H", "5-S"},
                                                    .status = "Tabla! +1 poen",
                                                    .sounds = kNotchSounds,
                                                    .waitBeforeComputer = 500 + 200,
                                                    .notchesAfter = 1,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 90},
                                           MoveCase{.name = "NoMoreNotchesSerbian",
                                                    .type = GameType::regular,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 90,
                                                    .table = {"5-H"},
                                                    .marked = {0},
                                                    .played = "5-S",
                                                    .tableAfter = {},
                                                    .takenAfter = {"5-H", "5-S"},
                                                    .status = "Table se ne boduju nakon 90 poena.",
                                                    .sounds = kTakeSounds,
                                                    .waitBeforeComputer = 1500 + 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = false,
                                                    .pointsShown = 90},
                                           MoveCase{.name = "NoMoreNotchesEnglish",
                                                    .type = GameType::regular,
                                                    .language = Language::english,
                                                    .earlierPoints = 90,
                                                    .table = {"5-H"},
                                                    .marked = {0},
                                                    .played = "5-S",
                                                    .tableAfter = {},
                                                    .takenAfter = {"5-H", "5-S"},
                                                    .status = "No notches after 90 points.",
                                                    .sounds = kTakeSounds,
                                                    .waitBeforeComputer = 1500 + 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = false,
                                                    .pointsShown = 90}),
                         [](const auto& p) { return std::string(p.param.name); });

// With cards marked, the reverse game plays the take at once, without the 600 ms in which a
// completed take is shown. The marked ace is taken and the ten stays, although an ace played with
// nothing marked would take both. A card that can take nothing, like the 5 against king and queen,
// is put down as in the regular game.
INSTANTIATE_TEST_SUITE_P(Reverse, MoveTiming,
                         ::testing::Values(MoveCase{.name = "MarkedTakeIsTakenAtOnce",
                                                    .type = GameType::reverse,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"A-H", "10-S", "K-C"},
                                                    .marked = {0},
                                                    .played = "A-S",
                                                    .tableAfter = {"10-S", "K-C"},
                                                    .takenAfter = {"A-H", "A-S"},
                                                    .status = std::nullopt,
                                                    .sounds = kTakeSounds,
                                                    .waitBeforeComputer = 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 0},
                                           MoveCase{.name = "CardThatTakesNothingIsPutDown",
                                                    .type = GameType::reverse,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"K-C", "Q-D"},
                                                    .marked = {},
                                                    .played = "5-S",
                                                    .tableAfter = {"K-C", "Q-D", "5-S"},
                                                    .takenAfter = {},
                                                    .status = std::nullopt,
                                                    .sounds = kDiscardSounds,
                                                    .waitBeforeComputer = 200,
                                                    .notchesAfter = 0,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 0},
                                           // A reverse notch is worth 10.
                                           MoveCase{.name = "NotchIsWorthTen",
                                                    .type = GameType::reverse,
                                                    .language = Language::serbian,
                                                    .earlierPoints = 0,
                                                    .table = {"5-H"},
                                                    .marked = {0},
                                                    .played = "5-S",
                                                    .tableAfter = {},
                                                    .takenAfter = {"5-H", "5-S"},
                                                    .status = "Tabla! +1 poen",
                                                    .sounds = kNotchSounds,
                                                    .waitBeforeComputer = 500 + 200,
                                                    .notchesAfter = 1,
                                                    .canScoreNotchesAfter = true,
                                                    .pointsShown = 10}),
                         [](const auto& p) { return std::string(p.param.name); });

// The message about the limit and its 1500 ms belong to the first clearing take that no longer
// scores. The test makes two such takes in one game and checks the second.
TEST_F(UserMove, OnceTheNotchLimitIsReachedAClearingTakeScoresNothingAndDoesNotPause) {
    StartAt({Join(kHand, Cs({"5-S", "6-S"})), Cs({"K-S", "K-D"}), Cs({"5-H"})});
    GameVC& game = Game();
    // With 90 points the limit is already reached, but the flag changes with the first clearing
    // take and not with this edit.
    EditMatch([](MatchParts& match) {
        match.players.bottom.singleGamePoints = {90};
        match.players.bottom.allGamesPoints = 90;
    });
    Play(C("5-S"), {0});
    EXPECT_FALSE(game.GetMatch().GetPlayers().bottom.canScoreNotches);

    ReachUserTurn();
    // The new hand gets the same number of cards as the user has now. With seven kept, six come
    // from the deck and the 6 of spades is the seventh.
    const std::size_t kept = game.GetMatch().GetPlayers().bottom.cards.size();
    // The rest of the hand: cards of the deck, as many as the user kept.
    Cards rest;
    for (const Card& card : game.GetMatch().GetDeck()) {
        // These three are given places of their own in the position below, so drawing them here
        // would put the same card in two places.
        const bool placed = card == C("6-S") || card == C("K-S") || card == C("6-H");
        // Written as a sum on the left because the sizes are unsigned: kept - 1 would wrap round
        // to a huge number if the hand were empty.
        if (!placed && rest.size() + 1 < kept) rest.push_back(card);
    }
    SetPosition({Join(Cs({"6-S"}), rest), Cs({"K-S"}), Cs({"6-H"})});
    // Read after the new position is in place, so the comparison below covers the move alone.
    const std::string statusBefore = Status();
    const std::int64_t at = Play(C("6-S"), {0});
    EXPECT_TRUE(game.GetMatch().GetTableCards().empty());
    // No message this time. The first such take would have changed this line and waited 1700 ms
    // instead of 200.
    EXPECT_EQ(Status(), statusBefore);
    EXPECT_EQ(SoundsOfThePlay(), kTakeSounds);
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.notches, 0);
    ExpectComputerOnMoveAfter(at, 200);
}

// Nothing is marked, so the rule chooses the cards itself and shows them first. The take then goes
// like any other, only 600 ms later, which moves its sound and the computer's turn by the same
// time.
TEST_F(UserMove, ReverseCompletionIsMarkedFor600MsBeforeTheTake) {
    StartAt({Join(kHand, Cs({"A-S"})), Cs({"K-S"}), Cs({"A-H", "10-S", "K-C"})}, GameType::reverse);
    GameVC& game = Game();
    const std::int64_t at = Play(C("A-S"));

    // The rule adds A and 10 (a group of 11); they are marked, the king is not.
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, true, false}));
    // The touch sounds at once, but the sound of the move waits for the cards to move.
    EXPECT_EQ(SoundsOfThePlay(), std::vector<std::string>{kButton});
    driver.AdvanceMs(599);
    // One millisecond before the end everything is still in place: three cards on the table and
    // the ace among the seven in the hand.
    EXPECT_EQ(game.GetMatch().GetTableCards().size(), 3u);
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cards.size(), 7u);
    EXPECT_TRUE(game.GetMatch().GetPlayers().bottom.cardsTaken.empty());
    driver.AdvanceMs(1);
    EXPECT_EQ(game.GetMatch().GetMappedTableCards(), Cs({"K-C"}));
    // The ace and the ten from the table and the ace that took them.
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cardsTaken.size(), 3u);
    EXPECT_EQ(game.GetMatch().GetPlayers().bottom.cardsTaken.back(), C("A-S"));
    EXPECT_EQ(TableMarks(), std::vector<bool>{false});
    // The list holds a single time, so the move sounded once and exactly with the take.
    EXPECT_EQ(TimesOf(kMove), std::vector<std::int64_t>{at + 600});
    ExpectComputerOnMoveAfter(at, 600 + 200);
}

TEST_F(UserMove, ReverseCompletionThatClearsTheTableIsANotchAfterItsMarks) {
    StartAt({Join(kHand, Cs({"A-S"})), Cs({"K-S"}), Cs({"A-H", "10-S"})}, GameType::reverse);
    GameVC& game = Game();
    const std::int64_t at = Play(C("A-S"));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, true}));
    // The clock is now 600 ms past the touch. The last check counts from the touch again and so
    // advances 699 ms, then 1, to reach 1300.
    driver.AdvanceMs(600);
    EXPECT_TRUE(game.GetMatch().GetTableCards().empty());
    EXPECT_EQ(Status(), "Tabla! +1 poen");
    EXPECT_EQ(driver.Text("BPPoints"), "10");
    // Three pauses follow one another: the marks, the notch and the usual wait before the
    // computer.
    ExpectComputerOnMoveAfter(at, 600 + 500 + 200);
}

TEST_F(UserMove, ReverseRefusesAMarkedTakeTheRegularRuleRefuses) {
    // The ten could take 4 + 6, but the user marks the 4 alone. The rule does not add the missing
    // 6 to a marked choice: it refuses the move as the regular game would.
    StartAt({Join(kHand, Cs({"10-D"})), Cs({"K-S"}), Cs({"4-H", "6-S"})}, GameType::reverse,
            Language::english);
    Play(C("10-D"), {0});
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(AlertMessage(), "It's not allowed to take 4 with 10.\n\n" +
                                  Services().texts.Get(TranslationKey::invalidMoveSuffix));
    EXPECT_EQ(SoundsOfThePlay(), (std::vector<std::string>{kError, kButton}));
    // The 6 is still unmarked, so the refusal has not hinted at the right take either.
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Game().IsChoosingCardEnabled());
}

}  // namespace
}  // namespace vorlin::test

namespace vorlin::test {
namespace {

// Touches by screen position, as a finger would land.
class UserTouchesByPosition : public UserMove {
  protected:
    // The touch is given as a point on the screen, so what lies on top at that point gets it. The
    // answer tells whether anything was hit.
    bool TouchCentreOf(engine::Element& element) {
        return driver.TouchAt(element.GetScreenPosition());
    }
};

TEST_F(UserTouchesByPosition, EachCardOfTheOverlappingHandIsHitAtItsCentre) {
    StartAt({kHand, Cs({"K-S"}), Cs({"5-H", "4-S", "3-C"})});
    GameVC& game = Game();
    engine::Element& table = driver.Require("TableCards");
    ASSERT_TRUE(TouchCentreOf(table.Child(2)));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{false, false, true}));
    // Takes the mark off again. With the 3 still marked, the fourth card, a 9 in this hand, would
    // be refused instead of put down.
    ASSERT_TRUE(TouchCentreOf(table.Child(2)));

    // The hand's fourth card, whatever its neighbours overlap.
    const Card fourth = game.GetMatch().GetPlayers().bottom.cards[3];
    ASSERT_TRUE(TouchCentreOf(driver.Require("BPCards").Child(3)));
    // The move has to exist before its card can be read. Had a neighbour been hit, the card below
    // would differ.
    ASSERT_EQ(game.GetMatch().GetMoves().size(), 1u);
    EXPECT_EQ(game.GetMatch().GetMoves()[0].card, fourth);
}

TEST_F(UserTouchesByPosition, TheAlertKeepsTouchesOffTheBoard) {
    StartAt({kHand, Cs({"K-S"}), Cs({"5-H", "4-S", "3-C"})});
    // The queen does not take 5 + 4, so the alert opens and the two marks stay as something to
    // compare with.
    Play(C("Q-H"), {0, 1});
    ASSERT_TRUE(AlertShown());
    engine::Element& table = driver.Require("TableCards");
    // The answers of these two touches are left unchecked on purpose: what counts is that neither
    // the marks nor the moves change and the alert stays open.
    TouchCentreOf(table.Child(2));
    TouchCentreOf(driver.Require("BPCards").Child(1));
    EXPECT_EQ(TableMarks(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(Game().GetMatch().GetMoves().empty());
    EXPECT_TRUE(AlertShown());
    // The same kind of touch does reach the alert's own button, so the board was covered and
    // touches were not simply switched off.
    ASSERT_TRUE(TouchCentreOf(driver.Require("AlertPanel/AlertPopup/Buttons/OKButton")));
    EXPECT_FALSE(AlertShown());
}

}  // namespace
}  // namespace vorlin::test
