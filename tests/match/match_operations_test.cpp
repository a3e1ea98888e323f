// The match's operations on positions built for them: the cases a whole game rarely reaches or
// would pass over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>

#include "match/match.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace vorlin::test {
namespace {

Position Other(Position seat) {
    return seat == Position::top ? Position::bottom : Position::top;
}

// Copies count cards starting at position from. The range is not checked: from + count must not
// pass the end of the cards.
Cards Slice(const Cards& cards, std::size_t from, std::size_t count) {
    return Cards(cards.begin() + static_cast<std::ptrdiff_t>(from),
                 cards.begin() + static_cast<std::ptrdiff_t>(from + count));
}

TableCards Unmarked(const Cards& cards) {
    TableCards table;
    for (const Card& card : cards) table.emplace_back(card, false);
    return table;
}

// --- a match from its parts ---

TEST(MatchFromParts, TakesAPositionOfOneDeckAndRefusesACardInTwoPlaces) {
    // The field taken is the expected answer of Match::FromParts, not a pile of cards: true when
    // the parts must be accepted. Each refused row breaks one rule: a card in two places or twice
    // in one, or a dealing outside 0 to 4.
    const struct {
        const char* why;
        Cards deck, userHand, userTaken, table;
        int dealing;
        bool taken;
    } cases[] = {
        {"cards of one deck", Cs({"2-S"}), Cs({"K-S"}), Cs({"3-D"}), Cs({"4-H"}), 2, true},
        {"nothing at all", {}, {}, {}, {}, 0, true},
        {"a hand card also taken", {}, Cs({"K-S"}), Cs({"K-S"}), {}, 1, false},
        {"a deck card also on the table", Cs({"4-H"}), {}, {}, Cs({"4-H"}), 1, false},
        {"a card twice in one hand", {}, Cs({"K-S", "K-S"}), {}, {}, 1, false},
        {"a fifth dealing", {}, {}, {}, {}, 5, false},
        {"a dealing before the first", {}, {}, {}, {}, -1, false},
    };
    for (const auto& c : cases) {
        MatchParts parts;
        parts.deck = c.deck;
        parts.players.bottom.cards = c.userHand;
        parts.players.bottom.cardsTaken = c.userTaken;
        parts.tableCards = Unmarked(c.table);
        parts.currentDealing = c.dealing;
        std::string error;
        // Calls the member that can refuse, not the FromParts helper used elsewhere, which hands
        // back a Match directly. The error has to be filled exactly when there is no match.
        const std::optional<Match> match = Match::FromParts(parts, &error);
        EXPECT_EQ(match.has_value(), c.taken) << c.why;
        EXPECT_EQ(error.empty(), c.taken) << c.why;
        if (match) {
            EXPECT_EQ(FromParts(match->Parts()), *match) << c.why << ": parts read back";
        }
    }
}

// --- dealing ---

const Cards kSixteen = Cs({"A-S", "2-H", "3-D", "4-C", "5-S", "6-H", "7-D", "8-C", "9-S", "10-H",
                           "J-D", "Q-C", "K-S", "A-H", "2-D", "3-C"});

struct DealingCase {
    const char* name;
    bool initial;
    std::optional<Position> playerOnGameTurn;
    std::optional<Position> playerOnMoveTurn;  // the last mover
    Position first;
};

void PrintTo(const DealingCase& c, std::ostream* os) {
    *os << c.name;
}

class DealPlayerCards : public ::testing::TestWithParam<DealingCase> {};

// The twelve cards go out in packets of three: to the first player, the second, the first and the
// second again. The expected hands are cut from kSixteen by the same positions, so the order
// within a hand is checked as well as its cards.
TEST_P(DealPlayerCards, GivesTheFirstPlayerCardsOneToThreeAndSevenToNineOfTheTwelve) {
    const DealingCase& c = GetParam();
    MatchParts parts;
    parts.playerOnGameTurn = c.playerOnGameTurn;
    parts.playerOnMoveTurn = c.playerOnMoveTurn;
    parts.deck = kSixteen;
    parts.currentDealing = c.initial ? 0 : 2;
    Match match = FromParts(std::move(parts));
    Cards twelve;
    Cards rest;
    if (c.initial) {
        // The table cards come off the front of the deck and must be dealt before the hands. The
        // sixteen then split into A-S, 2-H, 3-D and 4-C for the table and the twelve from 5-S on
        // for the players, with an empty deck after the dealing.
        EXPECT_EQ(match.DealTableCards(), Slice(kSixteen, 0, 4));
        twelve = Slice(kSixteen, 4, 12);
    } else {
        // A later dealing puts nothing on the table: the first twelve go to the hands and K-S,
        // A-H, 2-D and 3-C stay in the deck.
        twelve = Slice(kSixteen, 0, 12);
        rest = Slice(kSixteen, 12, 4);
    }

    const Dealing dealing = match.DealPlayerCards(c.initial);

    EXPECT_EQ(dealing.first, c.first);
    EXPECT_EQ(dealing.second, Other(c.first));
    // In the later dealing the first player gets A-S, 2-H, 3-D and then 7-D, 8-C, 9-S, the second
    // 4-C, 5-S, 6-H and then 10-H, J-D, Q-C.
    Cards first = Slice(twelve, 0, 3);
    Cards tail = Slice(twelve, 6, 3);
    first.insert(first.end(), tail.begin(), tail.end());
    Cards second = Slice(twelve, 3, 3);
    tail = Slice(twelve, 9, 3);
    second.insert(second.end(), tail.begin(), tail.end());
    EXPECT_EQ(match.At(c.first).cards, first);
    EXPECT_EQ(match.At(Other(c.first)).cards, second);
    EXPECT_EQ(match.GetDeck(), rest);
    EXPECT_EQ(match.GetCurrentDealing(), c.initial ? 1 : 3);
}

// A first dealing starts with the seat holding the game turn, whoever moved last: in the first
// case the user moved last and is still first. A later dealing starts with the seat opposite the
// last mover. That seat also holds the game turn in both later cases, as twelve alternating moves
// end with the second player.
INSTANTIATE_TEST_SUITE_P(
    Dealings, DealPlayerCards,
    ::testing::Values(
        // The seat on move is still the last mover of the previous single game.
        DealingCase{"first dealing, the user first", true, Position::bottom, Position::bottom,
                    Position::bottom},
        DealingCase{"first dealing, the computer first", true, Position::top, std::nullopt,
                    Position::top},
        DealingCase{"later dealing, after the computer's last move", false, Position::bottom,
                    Position::top, Position::bottom},
        DealingCase{"later dealing, after the user's last move", false, Position::top,
                    Position::bottom, Position::top}));

// --- taking ---

TEST(MatchTake, WithNobodyOnMoveAnswersNothingAndChangesNothing) {
    // K-S could take K-H and is in the user's hand, so the missing seat on move is the one thing
    // standing in the way. The last taker is set to the computer so that a change to the user
    // would show.
    MatchParts parts;
    parts.players.bottom.cards = Cs({"K-S", "4-D"});
    parts.players.top.cards = Cs({"K-C"});
    parts.tableCards = Unmarked(Cs({"K-H", "3-C"}));
    parts.lastTakenBy = Position::top;
    Match match = FromParts(std::move(parts));
    const Match before = match;

    EXPECT_FALSE(match.Take(C("K-S"), Cs({"K-H"})).has_value());
    EXPECT_EQ(match, before);
}

// Every case plays K-S taking K-H, worth 2 card points, off the table given.
struct NotchCase {
    const char* name;
    GameType variant;
    Position mover;
    int earlierPoints;  // the earlier single games
    int notches;
    bool canScoreNotches;
    // Their card points count toward the notch limit although they are not yet in allGamesPoints.
    Cards takenBefore;  // in this single game
    Cards table;
    NotchOutcome outcome;
};

void PrintTo(const NotchCase& c, std::ostream* os) {
    *os << c.name;
}

// The pause an outcome must bring with it; a take that raises no notch question has none, so 0.
// With no default in the switch, a compiler can warn when an outcome is added.
int PauseOf(NotchOutcome outcome) {
    switch (outcome) {
        case NotchOutcome::notch:
            return Delays::notchDelay;
        case NotchOutcome::noMoreNotches:
            return Delays::noMoreNotchesDelay;
        case NotchOutcome::none:
            break;
    }
    return 0;
}

class TakeNotch : public ::testing::TestWithParam<NotchCase> {};

// The total that decides is the earlier points, the notches times their value, the card points
// already taken in this deck and those of the present take. Emptying the table scores a notch
// while that total is below 90; at 90 the notch is not given and the right to score them ends.
TEST_P(TakeNotch, ClearingTheTableScoresANotchBelowTheLimitAndEndsTheRightAtIt) {
    const NotchCase& c = GetParam();
    const int notchValue = c.variant == GameType::reverse ? GameParams::pointsForReverseNotch
                                                          : GameParams::pointsForRegularNotch;
    MatchParts parts;
    parts.variant = c.variant;
    Player& moverBefore = parts.players.At(c.mover);
    moverBefore.cards = Cs({"K-S", "4-D"});
    moverBefore.singleGamePoints = {c.earlierPoints};
    moverBefore.notches = c.notches;
    // Holds the finished single games and the notches, not the card points of the deck being
    // played. With 77 earlier points and one reverse notch it is 87, and the take's 2 bring the
    // deciding total to 89.
    moverBefore.allGamesPoints = c.earlierPoints + c.notches * notchValue;
    moverBefore.canScoreNotches = c.canScoreNotches;
    moverBefore.cardsTaken = c.takenBefore;
    parts.tableCards = Unmarked(c.table);
    Match match = FromParts(std::move(parts));
    // Take has no seat argument and plays for the seat on move, so that must be set first. The
    // copy below is made after it and serves to show that the opponent is left as he was.
    match.SetPlayerOnMove(c.mover);
    const Match before = match;

    const std::optional<PlayedCard> played = match.Take(C("K-S"), Cs({"K-H"}));
    const Player& mover = match.At(c.mover);

    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->move, Move(c.mover, C("K-S"), Cs({"K-H"})));
    EXPECT_EQ(played->notch.outcome, c.outcome);
    EXPECT_EQ(played->notch.pauseMs, PauseOf(c.outcome));
    // A notch raises the number of notches and adds its value to allGamesPoints at once, while the
    // take's 2 points stay out of it: 77 with one reverse notch goes from 87 to 97, not to 99.
    const int notchesAfter = c.notches + (c.outcome == NotchOutcome::notch ? 1 : 0);
    EXPECT_EQ(mover.notches, notchesAfter);
    EXPECT_EQ(mover.allGamesPoints, c.earlierPoints + notchesAfter * notchValue);
    // Only noMoreNotches ends the right. A scored notch or cards left on the table leave it as it
    // was, and an ended right stays ended.
    EXPECT_EQ(mover.canScoreNotches, c.canScoreNotches && c.outcome != NotchOutcome::noMoreNotches);
    EXPECT_EQ(mover.cards, Cs({"4-D"}));
    // The pile grows at its end, the cards from the table first and the played card after them.
    Cards pile = c.takenBefore;
    pile.push_back(C("K-H"));
    pile.push_back(C("K-S"));
    EXPECT_EQ(mover.cardsTaken, pile);
    EXPECT_EQ(match.GetLastTakenBy(), c.mover);
    EXPECT_EQ(match.At(Other(c.mover)), before.At(Other(c.mover)));
}

// The limit is tried from both sides in both variants: 89 gives the notch, 90 ends the right. The
// third case reaches 90 through the pile, where A-S and 10-D bring 3, and a regular notch worth 1.
// In the last two the limit is far away, so the 5-C left behind and the ended right are what hold
// the notch back.
INSTANTIATE_TEST_SUITE_P(
    Takes, TakeNotch,
    ::testing::Values(NotchCase{.name = "regular, 87 and the take's 2 make 89: a notch",
                                .variant = GameType::regular,
                                .mover = Position::bottom,
                                .earlierPoints = 87,
                                .notches = 0,
                                .canScoreNotches = true,
                                .takenBefore = {},
                                .table = Cs({"K-H"}),
                                .outcome = NotchOutcome::notch},
                      NotchCase{.name = "regular, 88 and the take's 2 make 90: no more notches",
                                .variant = GameType::regular,
                                .mover = Position::bottom,
                                .earlierPoints = 88,
                                .notches = 0,
                                .canScoreNotches = true,
                                .takenBefore = {},
                                .table = Cs({"K-H"}),
                                .outcome = NotchOutcome::noMoreNotches},
                      NotchCase{.name = "regular, the deck's earlier takes count: 84 + 1 + 3 + 2",
                                .variant = GameType::regular,
                                .mover = Position::top,
                                .earlierPoints = 84,
                                .notches = 1,
                                .canScoreNotches = true,
                                .takenBefore = Cs({"A-S", "10-D"}),
                                .table = Cs({"K-H"}),
                                .outcome = NotchOutcome::noMoreNotches},
                      NotchCase{.name = "reverse, a notch counts 10: 77 + 10 + 2 is a notch",
                                .variant = GameType::reverse,
                                .mover = Position::top,
                                .earlierPoints = 77,
                                .notches = 1,
                                .canScoreNotches = true,
                                .takenBefore = {},
                                .table = Cs({"K-H"}),
                                .outcome = NotchOutcome::notch},
                      NotchCase{.name = "reverse, 78 + 10 + 2 makes 90: no more notches",
                                .variant = GameType::reverse,
                                .mover = Position::bottom,
                                .earlierPoints = 78,
                                .notches = 1,
                                .canScoreNotches = true,
                                .takenBefore = {},
                                .table = Cs({"K-H"}),
                                .outcome = NotchOutcome::noMoreNotches},
                      NotchCase{.name = "cards left on the table",
                                .variant = GameType::regular,
                                .mover = Position::bottom,
                                .earlierPoints = 10,
                                .notches = 0,
                                .canScoreNotches = true,
                                .takenBefore = {},
                                .table = Cs({"K-H", "5-C"}),
                                .outcome = NotchOutcome::none},
                      NotchCase{.name = "the right already ended",
                                .variant = GameType::reverse,
                                .mover = Position::top,
                                .earlierPoints = 10,
                                .notches = 0,
                                .canScoreNotches = false,
                                .takenBefore = {},
                                .table = Cs({"K-H"}),
                                .outcome = NotchOutcome::none}));

// --- the count at the end of a deck ---

Cards FullDeck() {
    // Thirteen values in four suits, 52 different cards, value by value. The fixed order makes the
    // split into piles below repeatable.
    Cards cards;
    for (CardValue value : kAllCardValues) {
        for (CardSuit suit : kAllCardSuits) cards.emplace_back(value, suit);
    }
    return cards;
}

struct LeftCardsCase {
    const char* name;
    std::optional<Position> lastTakenBy;
    Position lastMover;
    Cards table;  // the other cards of the deck lie in the taken piles
    Position receiver;
    int deckPoints;  // counted with the table cards given
};

void PrintTo(const LeftCardsCase& c, std::ostream* os) {
    *os << c.name;
}

class CountLeftCards : public ::testing::TestWithParam<LeftCardsCase> {};

TEST_P(CountLeftCards, GoToTheLastTakerElseTheLastMover) {
    const LeftCardsCase& c = GetParam();
    MatchParts parts;
    // The cards not on the table alternate between the piles, the computer first. Three cards on
    // the table leave 49, split 25 to 24; a full deck on the table leaves both piles empty; an
    // empty table gives 26 each.
    bool toTop = true;
    for (const Card& card : FullDeck()) {
        if (std::find(c.table.begin(), c.table.end(), card) != c.table.end()) continue;
        (toTop ? parts.players.top : parts.players.bottom).cardsTaken.push_back(card);
        toTop = !toTop;
    }
    parts.tableCards = Unmarked(c.table);
    parts.lastTakenBy = c.lastTakenBy;
    Match match = FromParts(std::move(parts));
    // At the end of a deck the turn is not passed on, as PassTheTurn shows, so the seat on move is
    // still the one that moved last. CountSingleGame falls back on it when nobody has taken.
    match.SetPlayerOnMove(c.lastMover);
    const Match before = match;

    const DeckCount count = match.CountSingleGame();

    EXPECT_EQ(count.cardsWereLeftOnTable, !c.table.empty());
    EXPECT_TRUE(match.GetTableCards().empty());
    // The left cards are appended in table order behind the receiver's own; the other pile must
    // stay as it was.
    Cards pile = before.At(c.receiver).cardsTaken;
    pile.insert(pile.end(), c.table.begin(), c.table.end());
    EXPECT_EQ(match.At(c.receiver).cardsTaken, pile);
    EXPECT_EQ(match.At(Other(c.receiver)).cardsTaken, before.At(Other(c.receiver)).cardsTaken);
    ASSERT_EQ(match.GetPlayers().top.singleGamePoints.size(), 1u);
    ASSERT_EQ(match.GetPlayers().bottom.singleGamePoints.size(), 1u);
    EXPECT_EQ(
        match.GetPlayers().top.singleGamePoints[0] + match.GetPlayers().bottom.singleGamePoints[0],
        c.deckPoints);
}

// With three cards left the receiver ends with 28 against 24 or 27 against 25, with the whole deck
// 52 against 0. One pile is larger, and the deck gives 25. Nothing left means 26 each: nobody has
// more cards, so the 3 points for that are not given and 22 remain.
INSTANTIATE_TEST_SUITE_P(
    Decks, CountLeftCards,
    ::testing::Values(
        LeftCardsCase{"the computer took last, the user moved last", Position::top,
                      Position::bottom, Cs({"2-C", "10-D", "5-H"}), Position::top, 25},
        LeftCardsCase{"the user took last, the computer moved last", Position::bottom,
                      Position::top, Cs({"2-C", "10-D", "5-H"}), Position::bottom, 25},
        // Nobody took in the whole deck: the table holds it all and it still counts.
        LeftCardsCase{"nobody took, the computer moved last", std::nullopt, Position::top,
                      FullDeck(), Position::top, 25},
        LeftCardsCase{"nobody took, the user moved last", std::nullopt, Position::bottom,
                      FullDeck(), Position::bottom, 25},
        LeftCardsCase{"nothing left", Position::top, Position::bottom, {}, Position::top, 22}));

// --- judging the user's card ---

const Cards kJudgedTable = Cs({"5-H", "3-C", "9-S", "2-D"});

struct JudgeCase {
    const char* name;
    GameType variant;
    Cards touches;  // table cards touched in this order; a second touch takes the mark off
    const char* card;
    UserPlay::Kind kind;
    // The marked cards as the judgement must give them, in table order rather than in the order
    // touched.
    Cards selection;
    Cards completion;
};

void PrintTo(const JudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class JudgeUserCard : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeUserCard, PlaysTheMarkedCardsByTheVariantsRule) {
    const JudgeCase& c = GetParam();
    MatchParts parts;
    parts.variant = c.variant;
    parts.tableCards = Unmarked(kJudgedTable);
    parts.players.bottom.cards = Cs({c.card, "K-D"});
    Match match = FromParts(std::move(parts));
    // Toggling, not setting: touching 9-S, 5-H and 9-S again leaves 5-H marked alone.
    for (const Card& touched : c.touches) match.ToggleTableCardSelection(touched);

    const UserPlay play = match.JudgeUserCard(C(c.card));

    EXPECT_EQ(play.kind, c.kind);
    EXPECT_EQ(play.selection, c.selection);
    // The completion comes in the rule's taking order, which is not the match's to decide.
    EXPECT_THAT(play.completion, ::testing::UnorderedElementsAreArray(c.completion));
}

// The table is 5-H, 3-C, 9-S, 2-D. Marks must fall apart into cards of the played rank and groups
// adding up to it: 3 + 2 makes 5 and may go with 5-H, but 3-C beside 5-H has no partner and is
// refused. Reverse puts the marks to the same test, then completes them to the largest take;
// without marks that is 5-H, 3-C and 2-D for a 5, and nothing for a 4, since no card or sum makes
// 4.
INSTANTIATE_TEST_SUITE_P(
    Plays, JudgeUserCard,
    ::testing::Values(JudgeCase{.name = "regular, no marks: a discard though the card could take",
                                .variant = GameType::regular,
                                .touches = {},
                                .card = "5-S",
                                .kind = UserPlay::Kind::discard,
                                .selection = {},
                                .completion = {}},
                      JudgeCase{.name = "regular, a group marked backwards: taken in table order",
                                .variant = GameType::regular,
                                .touches = Cs({"2-D", "3-C"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::take,
                                .selection = Cs({"3-C", "2-D"}),
                                .completion = {}},
                      JudgeCase{.name = "regular, the rank and a group",
                                .variant = GameType::regular,
                                .touches = Cs({"2-D", "5-H", "3-C"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::take,
                                .selection = Cs({"5-H", "3-C", "2-D"}),
                                .completion = {}},
                      JudgeCase{.name = "regular, a mark touched off again",
                                .variant = GameType::regular,
                                .touches = Cs({"9-S", "5-H", "9-S"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::take,
                                .selection = Cs({"5-H"}),
                                .completion = {}},
                      JudgeCase{.name = "regular, another rank",
                                .variant = GameType::regular,
                                .touches = Cs({"9-S"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::refused,
                                .selection = Cs({"9-S"}),
                                .completion = {}},
                      JudgeCase{.name = "regular, a group short of the value",
                                .variant = GameType::regular,
                                .touches = Cs({"3-C", "5-H"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::refused,
                                .selection = Cs({"5-H", "3-C"}),
                                .completion = {}},
                      JudgeCase{.name = "reverse, no marks: the card's largest take",
                                .variant = GameType::reverse,
                                .touches = {},
                                .card = "5-S",
                                .kind = UserPlay::Kind::take,
                                .selection = {},
                                .completion = Cs({"5-H", "3-C", "2-D"})},
                      JudgeCase{.name = "reverse, a marked group and the rest of the take",
                                .variant = GameType::reverse,
                                .touches = Cs({"2-D", "3-C"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::take,
                                .selection = Cs({"3-C", "2-D"}),
                                .completion = Cs({"5-H"})},
                      JudgeCase{.name = "reverse, the whole take marked: nothing to add",
                                .variant = GameType::reverse,
                                .touches = Cs({"5-H", "3-C", "2-D"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::take,
                                .selection = Cs({"5-H", "3-C", "2-D"}),
                                .completion = {}},
                      JudgeCase{.name = "reverse, marks the regular rule refuses",
                                .variant = GameType::reverse,
                                .touches = Cs({"9-S"}),
                                .card = "5-S",
                                .kind = UserPlay::Kind::refused,
                                .selection = Cs({"9-S"}),
                                .completion = {}},
                      JudgeCase{.name = "reverse, a card that takes nothing is put down",
                                .variant = GameType::reverse,
                                .touches = {},
                                .card = "4-S",
                                .kind = UserPlay::Kind::discard,
                                .selection = {},
                                .completion = {}}));

// --- a card named by its place in the hand ---

TEST(MatchMoves, DiscardOfACardNamedByItsPlaceInTheHandPlaysThatCard) {
    MatchParts parts;
    parts.players.bottom.cards = Cs({"7-S", "2-C", "J-H"});
    parts.tableCards = Unmarked(Cs({"4-D"}));
    Match match = FromParts(std::move(parts));

    // The card is read from slot 0 of the hand that the call shrinks. Cards lie behind it, so a
    // Discard that erased first and read the card afterwards through a reference could play 2-C,
    // the card that moved into the slot.
    const PlayedCard played = match.Discard(Position::bottom, match.GetPlayers().bottom.cards[0]);

    EXPECT_EQ(played.move, Move(Position::bottom, C("7-S"), std::nullopt));
    EXPECT_EQ(match.GetPlayers().bottom.cards, Cs({"2-C", "J-H"}));
    // The discarded card goes to the end of the table.
    EXPECT_EQ(match.GetMappedTableCards(), Cs({"4-D", "7-S"}));
}

TEST(MatchMoves, TakeWithACardNamedByItsPlaceInTheHandPlaysThatCard) {
    MatchParts parts;
    parts.players.top.cards = Cs({"K-S", "3-D", "9-C"});
    parts.tableCards = Unmarked(Cs({"K-H", "6-S"}));
    Match match = FromParts(std::move(parts));
    // Needed here and not in the discard above: Discard is told its seat, while Take plays for the
    // seat on move and answers nothing without one.
    match.SetPlayerOnMove(Position::top);

    // Again slot 0 of a hand the call shrinks. A card read too late could be 3-D, which would show
    // in the move and at the end of the pile.
    const std::optional<PlayedCard> played =
        match.Take(match.GetPlayers().top.cards[0], Cs({"K-H"}));

    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->move, Move(Position::top, C("K-S"), Cs({"K-H"})));
    EXPECT_EQ(match.GetPlayers().top.cards, Cs({"3-D", "9-C"}));
    EXPECT_EQ(match.GetPlayers().top.cardsTaken, Cs({"K-H", "K-S"}));
    EXPECT_EQ(match.GetMappedTableCards(), Cs({"6-S"}));
}

// Online the dealer's deck names the variant: the first deck of a game brings it, the
// variant then stays for the whole game.
TEST(MatchUseDealersDeck, OnlyTheGamesFirstDeckBringsTheVariant) {
    Match match;
    match.StartGame(GameType::regular, "Me", "Luka");
    match.StartSingleGame(0);
    // The dealer's variant differs from the one StartGame set, so taking it over is visible; with
    // equal variants the test could not tell.
    match.UseDealersDeck(kSixteen, GameType::reverse);
    EXPECT_EQ(match.GetVariant(), GameType::reverse);
    EXPECT_EQ(match.GetDeck(), kSixteen);
    match.StartSingleGame(1);
    // The second deck names the regular variant and must be overruled: the game goes on as
    // reverse.
    match.UseDealersDeck(kSixteen, GameType::regular);
    EXPECT_EQ(match.GetVariant(), GameType::reverse);
}

}  // namespace
}  // namespace vorlin::test
