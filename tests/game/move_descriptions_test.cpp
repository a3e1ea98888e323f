/*
 * Pins the exact wording that the move, dealer, turn and end-of-deck functions return, in English
 * and in Serbian. Each test builds its input from short card texts, picks a language through the
 * fixture, and compares whole sentences, so punctuation, spaces and card order count too. The
 * longer messages are put together from the shorter ones, so the tests for single moves and suits
 * come first and later ones check how those pieces are joined.
 */
#include "game/move_descriptions.h"

#include <gtest/gtest.h>

#include "support/cards.h"
#include "text/language_fixture.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// The language in use is state shared by the helpers and the test bodies. Tests that expect
// Serbian without calling Use rely on it being the fixture's starting language.
class MoveDescriptionsTest : public test::LanguageTest {
  protected:
    void SetUp() override {
        // The user is the bottom player and is addressed directly, so "Me" appears in none of the
        // expected texts; only the top player's name does.
        players.top.name = "Ana";
        players.bottom.name = "Me";
    }

    // Passing std::nullopt for the taken cards makes the move a discard.
    Move ByOpponent(const char* played, std::optional<Cards> taken) const {
        return Move(Position::top, C(played), std::move(taken));
    }

    // The text in English and in Serbian.
    template <typename Build>
    std::pair<std::string, std::string> InBothLanguages(Build build) {
        // The builder runs once per language and must call InUse() inside itself, or both runs
        // would get the same texts. Serbian stays in use afterwards, so a test that then wants
        // English has to switch back.
        Use(Language::english);
        std::string english = build();
        Use(Language::serbian);
        return {english, build()};
    }

    Players players;
};

using Texts = std::pair<std::string, std::string>;

struct MoveCase {
    const char* played;
    std::optional<Cards> taken;
    const char* english;
    const char* serbian;
};

TEST_F(MoveDescriptionsTest, DescribesTheOpponentsMoves) {
    // Taken cards are listed from the lowest rank up, ace first, whatever order they come in: 8-H,
    // 6-C reads "6 and 8". The playing card is left out when it takes a single card of its own
    // rank, as 7 with 7, unless it is the 10 of diamonds. With several cards taken it is named
    // even if its rank is among them, as in "2, 4 and 6 with 6".
    const MoveCase cases[] = {
        {"7-S", Cs({"7-H"}), "The opponent took 7.", "Protivnik je odneo sedmicu."},
        {"2-H", Cs({"2-C"}), "The opponent took 2 of clubs.", "Protivnik je odneo dvojku tref."},
        {"10-D", Cs({"10-S"}), "The opponent took 10 with 10 of diamonds.",
         "Protivnik je odneo desetku desetkom karo."},
        {"K-S", Cs({"8-H", "6-C"}), "The opponent took 6 and 8 with king.",
         "Protivnik je odneo 6 i 8 kraljem."},
        {"4-S", Cs({"3-H", "A-D"}), "The opponent took ace and 3 with 4.",
         "Protivnik je odneo keca i 3 četvorkom."},
        {"6-S", Cs({"6-H", "2-D", "4-H"}), "The opponent took 2, 4 and 6 with 6.",
         "Protivnik je odneo 2, 4 i 6 šesticom."},
        {"Q-H", std::nullopt, "The opponent played queen.", "Protivnik je odigrao kraljicu."},
        // The special cards in a list keep their suit; a discard never names one.
        {"K-H", Cs({"Q-S", "10-D", "2-C", "J-H"}),
         "The opponent took 2 of clubs, 10 of diamonds, jack and queen with king.",
         "Protivnik je odneo 2 tref, 10 karo, žandara i kraljicu kraljem."},
        {"10-D", std::nullopt, "The opponent played 10.", "Protivnik je odigrao desetku."},
        {"A-S", Cs({"K-H", "J-S", "A-H", "10-C"}),
         "The opponent took ace, 10, jack and king with ace.",
         "Protivnik je odneo keca, 10, žandara i kralja kecom."},
    };
    for (const MoveCase& c : cases) {
        const Move move = ByOpponent(c.played, c.taken);
        EXPECT_EQ(InBothLanguages([&] { return GetOpponentMoveDescription(InUse(), move); }),
                  Texts(c.english, c.serbian))
            << c.english;
    }
}

TEST_F(MoveDescriptionsTest, TheUsersMovesAreNeverDescribed) {
    const Move take(Position::bottom, C("K-S"), Cs({"8-H", "6-C"}));
    const Move discard(Position::bottom, C("Q-H"), std::nullopt);
    EXPECT_EQ(GetOpponentMoveDescription(InUse(), take), "");
    EXPECT_EQ(GetOpponentMoveDescription(InUse(), discard), "");
    // The opponent's earlier discard is not used instead: only the final move is looked at, and
    // here that is the user's.
    EXPECT_EQ(GetLastMoveDescription(InUse(), {ByOpponent("Q-H", std::nullopt), take}), "");
}

TEST_F(MoveDescriptionsTest, TheLastMoveIsTheOneDescribed) {
    EXPECT_EQ(GetLastMoveDescription(InUse(), {}), "");
    const Moves moves = {Move(Position::bottom, C("5-S"), std::nullopt),
                         ByOpponent("Q-H", std::nullopt)};
    EXPECT_EQ(GetLastMoveDescription(InUse(), moves), "Protivnik je odigrao kraljicu.");
}

TEST_F(MoveDescriptionsTest, OnlyTheTwoSpecialCardsGetASuitDescription) {
    Use(Language::english);
    // The leading space belongs to the result, so it can be added straight after the card's name.
    EXPECT_EQ(GetSuitDescriptionIfNeeded(InUse(), C("10-D")), " of diamonds");
    EXPECT_EQ(GetSuitDescriptionIfNeeded(InUse(), C("2-C")), " of clubs");
    EXPECT_EQ(GetSuitDescriptionIfNeeded(InUse(), C("10-C")), "");
    EXPECT_EQ(GetSuitDescriptionIfNeeded(InUse(), C("2-D")), "");
    // A card text with a rank but no suit gets no description either.
    EXPECT_EQ(GetSuitDescriptionIfNeeded(InUse(), C("10-")), "");
}

TEST_F(MoveDescriptionsTest, LastCardInDeckIsTheDecksFinalCard) {
    // The card named is the one at the end of the list, A-S, and its suit is given although it is
    // not one of the special cards.
    const Cards deck = Cs({"3-C", "7-H", "A-S"});
    EXPECT_EQ(
        InBothLanguages([&] { return GetLastCardInDeckMessage(InUse(), deck); }),
        Texts("Last card in the deck is ace of spades.", "Poslednja karta u špilu je kec pik."));
    EXPECT_EQ(GetLastCardInDeckMessage(InUse(), {}), "");
}

// The dealer is worked out from who leads: the user leading means the opponent deals. With the
// opponent leading, or with no leader given, the user is the dealer.
TEST_F(MoveDescriptionsTest, TheOpponentDealsWhenTheUserLeads) {
    EXPECT_EQ(InBothLanguages([&] { return GetDealerMessage(InUse(), Position::bottom, players); }),
              Texts("Dealer in this game is Ana.", "U ovoj partiji deli Ana."));
    for (const std::optional<Position> leader :
         {std::optional(Position::top), std::optional<Position>()}) {
        EXPECT_EQ(InBothLanguages([&] { return GetDealerMessage(InUse(), leader, players); }),
                  Texts("You're the dealer in this game.", "Ti deliš u ovoj partiji."));
    }
    // The loop above left Serbian in use.
    Use(Language::english);
    EXPECT_EQ(GetShufflingMessage(InUse(), Position::top, players),
              "You're the dealer in this game. Shuffling cards...");
}

TEST_F(MoveDescriptionsTest, TurnMessagesStartWithTheLastCardBeforeTheFirstMove) {
    const Cards deck = Cs({"3-C", "7-H"});
    EXPECT_EQ(
        InBothLanguages([&] { return GetTopPlayerOnMoveMessage(InUse(), {}, deck, players); }),
        Texts("Last card in the deck is 7 of hearts. Ana's turn.",
              "Poslednja karta u špilu je 7 herc. Ana na potezu."));
    EXPECT_EQ(InBothLanguages([&] { return GetUserOnMoveMessage(InUse(), {}, deck); }),
              Texts("Last card in the deck is 7 of hearts. It's your turn.",
                    "Poslednja karta u špilu je 7 herc. Ti si na potezu."));
}

TEST_F(MoveDescriptionsTest, TurnMessagesAfterAMove) {
    // The deck still has cards, yet its last card is no longer mentioned once a move has been
    // made. The user's own discard adds nothing before "Ana's turn.", while the opponent's is
    // described before the user's turn.
    const Cards deck = Cs({"3-C", "7-H"});
    const Moves afterUser = {Move(Position::bottom, C("5-S"), std::nullopt)};
    const Moves afterOpponent = {ByOpponent("Q-H", std::nullopt)};
    Use(Language::english);
    EXPECT_EQ(GetTopPlayerOnMoveMessage(InUse(), afterUser, deck, players), "Ana's turn.");
    EXPECT_EQ(GetUserOnMoveMessage(InUse(), afterOpponent, deck),
              "The opponent played queen. It's your turn.");
}

TEST_F(MoveDescriptionsTest, OpponentNotchNamesItsMove) {
    const Move move = ByOpponent("K-S", Cs({"8-H", "6-C"}));
    EXPECT_EQ(InBothLanguages([&] { return GetOpponentNotchMessage(InUse(), move); }),
              Texts("Notch! The opponent took 6 and 8 with king.",
                    "Tabla! Protivnik je odneo 6 i 8 kraljem."));
}

// An empty moreCards means both players took equally many cards; an empty lastTaker means nobody
// has taken any.
struct SummaryCase {
    bool cardsLeft;
    std::optional<Position> lastTaker;
    std::optional<Position> moreCards;
    const char* english;
    const char* serbian;
};

TEST_F(MoveDescriptionsTest, EndOfDeckSummary) {
    // The sentence about remaining cards needs both cards left and a last taker, so the last two
    // cases, each lacking one of these, give only the points.
    const SummaryCase cases[] = {
        {true, Position::bottom, Position::bottom, "Remaining cards go to YOU! +3 points for YOU!",
         "Preostale karte odnosiš TI! 3 na karte dobijaš TI!"},
        {true, Position::top, Position::top, "Remaining cards go to ANA. +3 points for ANA!",
         "Preostale karte odnosi ANA. 3 na karte dobija ANA!"},
        {true, Position::top, std::nullopt,
         "Remaining cards go to ANA. Even number of cards taken.",
         "Preostale karte odnosi ANA. Oba igrača su odnela podjednak broj karata."},
        {false, Position::bottom, Position::top, "+3 points for ANA!", "3 na karte dobija ANA!"},
        {true, std::nullopt, Position::bottom, "+3 points for YOU!", "3 na karte dobijaš TI!"},
    };
    for (const SummaryCase& c : cases) {
        // The player with more cards reaches the summary through the players, not as an argument
        // of its own, so it is set anew for each case.
        players.playerWithMoreCardsTakenPosition = c.moreCards;
        const std::optional<Position> lastTaker = c.lastTaker;
        EXPECT_EQ(InBothLanguages([&] {
                      return GetEndOfDeckSummary(InUse(), c.cardsLeft, lastTaker, players);
                  }),
                  Texts(c.english, c.serbian))
            << c.english;
    }
}

TEST_F(MoveDescriptionsTest, TheNameIsUpperCasedOnlyInTheSummary) {
    // The inner "đ" is not an ASCII letter, so this fails if upper-casing handles only a to z.
    players.top.name = "Đorđe";
    players.playerWithMoreCardsTakenPosition = Position::top;
    EXPECT_EQ(GetEndOfDeckSummary(InUse(), true, Position::top, players),
              "Preostale karte odnosi ĐORĐE. 3 na karte dobija ĐORĐE!");
    // The opponent's own last move is not described when the turn message is for the opponent, and
    // the name keeps its case.
    EXPECT_EQ(GetTopPlayerOnMoveMessage(InUse(), {ByOpponent("Q-H", std::nullopt)}, {}, players),
              "Đorđe na potezu.");
}

}  // namespace
}  // namespace vorlin
