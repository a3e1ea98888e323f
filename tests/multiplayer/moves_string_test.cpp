/*
 * Pins the text form of a deck and of the moves, both as it is written and as it is read back. A
 * deck is a run of card codes, each ended by a comma, with the variant as a last piece that may be
 * absent. A move entry is the player's id, a colon, the played card, an optional ">" with the
 * taken codes, and a semicolon. A deck or an entry that departs from its form gives nothing at
 * all, not the part that could be read. Round trips then tie the writers and the readers together.
 */
#include "multiplayer/moves_string.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/deck.h"
#include "support/cards.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// The 52 cards in the order a new deck is built, before any shuffle.
Cards OrderedDeck() {
    Cards deck;
    for (CardValue value : kAllCardValues) {
        for (CardSuit suit : kAllCardSuits) deck.emplace_back(value, suit);
    }
    return deck;
}

std::string Codes(const Cards& cards) {
    std::string text;
    for (const Card& card : cards) text += card.GetCardString() + ",";
    return text;
}

TEST(DeckStringTest, EveryCodeIsFollowedByACommaAndTheVariantComesLast) {
    EXPECT_EQ(DeckString(Cs({"K-S", "2-C"}), GameType::regular), "K-S,2-C,variant=regular,");
    EXPECT_EQ(DeckString(Cs({"10-D"}), GameType::reverse), "10-D,variant=reverse,");
}

TEST(DeckStringTest, AShuffledDeckReadsBackInOrderWithItsVariant) {
    RandomEngine random(7);
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        const Cards deck = GetNewDeck(random);
        // Filled on purpose: a successful read has to clear an older reason, which the last check
        // of the loop looks for.
        std::string error = "left from before";
        const std::optional<PublishedDeck> read = ReadDeckString(DeckString(deck, variant), &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->cards, deck);
        EXPECT_EQ(read->variant, variant);
        EXPECT_EQ(error, "");
    }
}

TEST(DeckStringTest, ADeckWithoutTheVariantPieceReadsWithNoVariant) {
    const std::optional<PublishedDeck> read = ReadDeckString(Codes(OrderedDeck()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cards, OrderedDeck());
    // A missing variant is reported as missing and not as regular, so the caller can tell a deck
    // that names its variant from one that does not.
    EXPECT_EQ(read->variant, std::nullopt);
}

struct BadDeckCase {
    const char* name;
    std::string text;
};

void PrintTo(const BadDeckCase& c, std::ostream* os) {
    *os << c.name;
}

class BadDeckTest : public ::testing::TestWithParam<BadDeckCase> {};

TEST_P(BadDeckTest, IsRefusedWholeWithAReason) {
    std::string error;
    EXPECT_FALSE(ReadDeckString(GetParam().text, &error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(ReadDeckString(GetParam().text)) << "with no place for the reason";
}

// The full deck but its first card (A-S), so that each case adds a piece of its own.
std::string Deck51() {
    const Cards deck = OrderedDeck();
    return Codes(Cards(deck.begin() + 1, deck.end()));
}
const std::string kDeck51 = Deck51();
const std::string kFullDeck = Codes(OrderedDeck());

// Where one bad piece is added to kDeck51 there are 52 pieces, so the count alone cannot refuse
// the text. With "2-S," it is 52 readable cards with one of them twice; with "X-S," it is 51 good
// cards and one unknown mark. The cases with an empty piece or a word hold all 52 good cards and
// something extra. Without the last comma, only the end of the variant piece is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDeckTest,
    ::testing::Values(
        BadDeckCase{"Empty", ""}, BadDeckCase{"FiftyOneCards", kDeck51},
        BadDeckCase{"FiftyTwoWithATwin", kDeck51 + "2-S,"},
        BadDeckCase{"FiftyThreeCards", kFullDeck + "A-S,"},
        // "X-S" and "k-S" decode as the king of spades; "A-s" and "A-" as a suitless ace.
        BadDeckCase{"UnknownMark", "X-S," + kDeck51},
        BadDeckCase{"LowerCaseMark", "a-S," + kDeck51},
        BadDeckCase{"LowerCaseLetter", "A-s," + kDeck51}, BadDeckCase{"NoSuit", "A-," + kDeck51},
        BadDeckCase{"EmptyPiece", "A-S,," + kDeck51}, BadDeckCase{"Word", "A-S,hello," + kDeck51},
        BadDeckCase{"NoLastComma", kFullDeck + "variant=reverse"},
        BadDeckCase{"UnknownVariant", kFullDeck + "variant=Reverse,"},
        BadDeckCase{"TwoVariants", kFullDeck + "variant=regular,variant=reverse,"},
        BadDeckCase{"Blank", "A-S ," + kDeck51}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MoveEntryTextTest, ADiscardHasNoTakePartAndATakeEndsEveryCodeWithAComma) {
    EXPECT_EQ(MoveEntryText("p1", Move(Position::bottom, C("K-S"), std::nullopt)), "p1:K-S;");
    EXPECT_EQ(MoveEntryText("p1", Move(Position::bottom, C("K-S"), Cs({"8-H", "6-C"}))),
              "p1:K-S>8-H,6-C,;");
    // An empty taken list is written like a discard, without ">". The reader refuses a ">" with
    // nothing after it, so the writer must not produce one.
    EXPECT_EQ(MoveEntryText("p1", Move(Position::bottom, C("10-D"), Cards{})), "p1:10-D;");
    // The seat of the move is not written: the id names the mover.
    EXPECT_EQ(MoveEntryText("p2", Move(Position::top, C("A-H"), Cs({"A-C"}))), "p2:A-H>A-C,;");
    EXPECT_EQ(LeftEntryText("p1"), "p1:left;");
}

struct EntryCase {
    const char* name;
    std::string text;                // one entry, ";" included
    std::optional<MoveEntry> entry;  // none: it does not read
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << "\"";
}

MoveEntry Entry(const std::string& id, const char* card, std::optional<Cards> taken) {
    return {id, C(card), std::move(taken)};
}

MoveEntry Left(const std::string& id) {
    // The card keeps its default value, because this kind of entry carries none; the test compares
    // cards only for the other kind.
    MoveEntry entry;
    entry.playerId = id;
    entry.left = true;
    return entry;
}

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, ReadsAsTheWriterMeantOrNotAtAll) {
    const EntryCase& c = GetParam();
    const std::optional<MoveEntry> read = LastMoveEntry(c.text);
    // Once this holds, an entry that was read also has an expected one, so the lines below may
    // dereference both.
    ASSERT_EQ(read.has_value(), c.entry.has_value());
    if (!read) return;
    EXPECT_EQ(read->playerId, c.entry->playerId);
    EXPECT_EQ(read->left, c.entry->left);
    if (!c.entry->left) {
        EXPECT_EQ(read->card, c.entry->card);
    }
    EXPECT_EQ(read->takenCards, c.entry->takenCards);
}

// An entry holds exactly one colon, so an id cannot contain one: "p:1:K-S;" is refused and not
// read as the id "p:1". A ">" needs at least one code after it, and each taken code needs its own
// comma. So "p1:K-S>8-H,6-C;" is refused whole instead of giving a take of 8-H alone, which would
// be a different move.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTest,
    ::testing::Values(EntryCase{"PutDown", "p1:K-S;", Entry("p1", "K-S", std::nullopt)},
                      EntryCase{"TakeOfOne", "p1:K-S>K-H,;", Entry("p1", "K-S", Cs({"K-H"}))},
                      EntryCase{"TakeOfTwo", "pA7:10-D>8-H,2-C,;",
                                Entry("pA7", "10-D", Cs({"8-H", "2-C"}))},
                      EntryCase{"Left", "p1:left;", Left("p1")},
                      EntryCase{"LeftInCapitals", "p1:LEFT;", std::nullopt},
                      EntryCase{"UnknownMark", "p1:X-S;", std::nullopt},
                      EntryCase{"LowerCaseMark", "p1:k-S;", std::nullopt},
                      EntryCase{"UnknownLetter", "p1:K-s;", std::nullopt},
                      EntryCase{"NoSuit", "p1:K-;", std::nullopt},
                      EntryCase{"UnknownTakenMark", "p1:K-S>X-H,;", std::nullopt},
                      EntryCase{"TwoTakeMarks", "p1:K-S>8-H,>6-C,;", std::nullopt},
                      EntryCase{"TwoColons", "p1:K-S:Q-H;", std::nullopt},
                      EntryCase{"ColonInTheId", "p:1:K-S;", std::nullopt},
                      EntryCase{"NoColon", "K-S;", std::nullopt},
                      EntryCase{"NoId", ":K-S;", std::nullopt},
                      EntryCase{"NoCard", "p1:;", std::nullopt},
                      EntryCase{"TakeOfNothing", "p1:K-S>;", std::nullopt},
                      EntryCase{"TakenCodeWithoutItsComma", "p1:K-S>8-H,6-C;", std::nullopt},
                      EntryCase{"EmptyTakenPiece", "p1:K-S>8-H,,6-C,;", std::nullopt},
                      EntryCase{"CommaAfterThePlayedCard", "p1:K-S,;", std::nullopt},
                      EntryCase{"Empty", ";", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MoveEntriesTest, SeveralEntriesAreCountedAndReadOneByOne) {
    const std::string moves = "pA:K-S;pB:Q-H>Q-C,;pA:X-S;pB:left;";
    // Only three of the four can be read, but the count takes in "pA:X-S;" too. An index therefore
    // keeps pointing at the same entry whether or not its neighbours read.
    EXPECT_EQ(MoveEntryCount(moves), 4U);
    const std::optional<MoveEntry> first = MoveEntryAt(moves, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->playerId, "pA");
    EXPECT_EQ(first->card, C("K-S"));
    EXPECT_EQ(first->takenCards, std::nullopt);
    const std::optional<MoveEntry> second = MoveEntryAt(moves, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->playerId, "pB");
    EXPECT_EQ(second->takenCards, Cs({"Q-C"}));
    EXPECT_FALSE(MoveEntryAt(moves, 2)) << "an unreadable entry is counted, not read";
    ASSERT_TRUE(MoveEntryAt(moves, 3));
    EXPECT_TRUE(MoveEntryAt(moves, 3)->left);
    // The index just past the end gives nothing, the same answer as for an unreadable entry.
    // MoveEntryCount or EntryTextAt tells the two apart.
    EXPECT_FALSE(MoveEntryAt(moves, 4));
    ASSERT_TRUE(LastMoveEntry(moves));
    EXPECT_TRUE(LastMoveEntry(moves)->left);
    // As written, unreadable or not.
    EXPECT_EQ(EntryTextAt(moves, 1), "pB:Q-H>Q-C,;");
    EXPECT_EQ(EntryTextAt(moves, 2), "pA:X-S;");
    EXPECT_EQ(EntryTextAt(moves, 4), std::nullopt);
}

TEST(MoveEntriesTest, OnlyPiecesEndingWithASemicolonAreEntries) {
    EXPECT_EQ(MoveEntryCount(""), 0U);
    EXPECT_FALSE(MoveEntryAt("", 0));
    EXPECT_FALSE(LastMoveEntry(""));
    // A text cut short: its last entry is the last one that ended.
    EXPECT_EQ(MoveEntryCount("pA:K-S;pB:Q-H"), 1U);
    ASSERT_TRUE(LastMoveEntry("pA:K-S;pB:Q-H"));
    EXPECT_EQ(LastMoveEntry("pA:K-S;pB:Q-H")->playerId, "pA");
    // The last entry not reading gives no move, not the one before it.
    EXPECT_EQ(MoveEntryCount("pA:K-S;junk;"), 2U);
    // A caller thus cannot take the older "pA:K-S;" for the newest move.
    EXPECT_FALSE(LastMoveEntry("pA:K-S;junk;"));
}

TEST(MoveEntriesTest, AnEntryReadsBackAsTheMoveItWasWrittenFrom) {
    // The taken lists are absent, two cards and four cards long, so the comma after each code is
    // tried at several lengths. All three entries go into one text before any is read, so reading
    // by index also has to find the borders between them. Whether the takes are legal plays no
    // part here.
    const Move moves[] = {Move(Position::bottom, C("7-C"), std::nullopt),
                          Move(Position::bottom, C("J-D"), Cs({"A-S", "A-H"})),
                          Move(Position::bottom, C("K-C"), Cs({"A-S", "3-D", "10-H", "4-S"}))};
    std::string text;
    for (const Move& move : moves) text += MoveEntryText("pQ3", move);
    ASSERT_EQ(MoveEntryCount(text), std::size(moves));
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        const std::optional<MoveEntry> entry = MoveEntryAt(text, i);
        ASSERT_TRUE(entry) << i;
        EXPECT_EQ(entry->playerId, "pQ3");
        EXPECT_EQ(entry->card, moves[i].card);
        EXPECT_EQ(entry->takenCards, moves[i].takenCards);
    }
}

}  // namespace
}  // namespace vorlin
