/*
 * Checks that a move received from the other device is refused when the variant's rule forbids it,
 * and that moves made by the game's own rules are accepted. The written cases build a small match
 * with the mover in the top seat and ask RefuseOpponentMove for a reason, where none means
 * allowed. Then GamePlayer plays whole games for both seats, and each move goes through its text
 * form and back before it is judged. The judged match is the one from before the move, with the
 * mover's hand at the top.
 */
#include "multiplayer/move_validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "rules/deck.h"
#include "rules/random_source.h"
#include "rules/taking_rules.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// The mover sits at the top, since the device that judges a move holds its own user at the bottom.
// The bottom hand is filler: no case plays or takes the two jacks.
Match MatchWith(GameType variant, const Cards& topHand, const Cards& table) {
    MatchParts parts;
    parts.variant = variant;
    parts.players.top.cards = topHand;
    parts.players.bottom.cards = Cs({"J-D", "J-C"});
    for (const Card& card : table) parts.tableCards.emplace_back(card, false);
    parts.playerOnMoveTurn = Position::top;
    return test::FromParts(std::move(parts));
}

MoveEntry Put(const char* card) {
    return {"pOpponent", C(card), std::nullopt};
}

// Take with {} gives a list that is set but empty, while Put leaves the list unset. The cases want
// both judged as a put-down.
MoveEntry Take(const char* card, Cards taken) {
    return {"pOpponent", C(card), std::move(taken)};
}

struct ValidationCase {
    const char* name;
    GameType variant;
    Cards hand;
    Cards table;
    MoveEntry move;
    bool allowed;
};

// googletest finds this function by the argument's type and prints the name in a failure, instead
// of the bytes of the struct.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

class ValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTest, AllowsWhatTheVariantsRuleAllows) {
    const ValidationCase& c = GetParam();
    const std::optional<std::string> refusal =
        RefuseOpponentMove(MatchWith(c.variant, c.hand, c.table), c.move);
    if (c.allowed) {
        EXPECT_EQ(refusal, std::nullopt);
    } else {
        // Stops the test when there is no reason, since the next line dereferences it.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(*refusal, "");
    }
}

constexpr GameType kRegular = GameType::regular;
constexpr GameType kReverse = GameType::reverse;

// Nine takes 2+3+4 or 4+5 from this table, but not both: 2+3 leaves nothing for 5.
const Cards kNineTable = Cs({"2-H", "3-C", "4-D", "5-S"});

// Here a card may be put down even when it could take, and a take must split wholly into cards of
// the same rank or groups with the right sum. A king counts 14: 8+6 is taken, 8+5 is only 13, and
// an ace may count 11, so A+3 is taken. Offered all of kNineTable, the nine is refused, because
// 4+5 leaves 2 and 3, and 2+3+4 leaves 5. Taken cards must lie on the table and be named once, in
// whatever order.
INSTANTIATE_TEST_SUITE_P(
    Regular, ValidationTest,
    ::testing::Values(
        ValidationCase{"PutDownACardThatCouldTake", kRegular, Cs({"K-S", "2-D"}),
                       Cs({"8-H", "6-C"}), Put("K-S"), true},
        ValidationCase{"PutDownOnAnEmptyTable", kRegular, Cs({"K-S"}), {}, Put("K-S"), true},
        ValidationCase{"PutDownACardNotInHand", kRegular, Cs({"K-S"}), Cs({"8-H"}), Put("K-H"),
                       false},
        ValidationCase{"TakeAGroup", kRegular, Cs({"K-S"}), Cs({"8-H", "6-C", "2-D"}),
                       Take("K-S", Cs({"8-H", "6-C"})), true},
        ValidationCase{"TakeInAnotherOrderThanTheTable", kRegular, Cs({"K-S"}), Cs({"8-H", "6-C"}),
                       Take("K-S", Cs({"6-C", "8-H"})), true},
        ValidationCase{"TakeTheSameRank", kRegular, Cs({"7-S"}), Cs({"7-H", "3-C", "4-D"}),
                       Take("7-S", Cs({"7-H"})), true},
        ValidationCase{"TakeAnAceAsEleven", kRegular, Cs({"K-S"}), Cs({"A-H", "3-C"}),
                       Take("K-S", Cs({"A-H", "3-C"})), true},
        ValidationCase{"TakeWithACardNotInHand", kRegular, Cs({"Q-S"}), Cs({"8-H", "6-C"}),
                       Take("K-S", Cs({"8-H", "6-C"})), false},
        ValidationCase{"TakeACardNotOnTheTable", kRegular, Cs({"K-S"}), Cs({"8-H", "6-C"}),
                       Take("K-S", Cs({"8-H", "6-D"})), false},
        ValidationCase{"TakeACardTwice", kRegular, Cs({"7-S"}), Cs({"7-H", "3-C", "4-D"}),
                       Take("7-S", Cs({"7-H", "7-H"})), false},
        ValidationCase{"TakeAGroupTwice", kRegular, Cs({"K-S"}), Cs({"8-H", "6-C"}),
                       Take("K-S", Cs({"8-H", "6-C", "8-H", "6-C"})), false},
        ValidationCase{"TakeAWrongSum", kRegular, Cs({"K-S"}), Cs({"8-H", "5-C"}),
                       Take("K-S", Cs({"8-H", "5-C"})), false},
        ValidationCase{"TakeOneCardOfAnotherRank", kRegular, Cs({"K-S"}), Cs({"8-H", "6-C"}),
                       Take("K-S", Cs({"8-H"})), false},
        ValidationCase{"TakeAGroupAndALeftover", kRegular, Cs({"9-S"}), kNineTable,
                       Take("9-S", kNineTable), false},
        ValidationCase{"TakeNothingIsAPutDown", kRegular, Cs({"K-S"}), Cs({"8-H"}), Take("K-S", {}),
                       true},
        ValidationCase{"LeftIsNoMove",
                       kRegular,
                       Cs({"K-S"}),
                       {},
                       MoveEntry{"pOpponent", {}, std::nullopt, true},
                       false}),
    [](const auto& param) { return std::string(param.param.name); });

// Here a card that could take may not be put down, and a take must leave nothing that the rule
// would still add. From 8, 6, 10 and 4 a king has to take both 8+6 and 10+4, so the first pair
// alone is refused. With kNineTable either group is allowed, since neither leaves another nine.
// Once 9-H lies there too, 4+5 needs it as well. An empty take counts as a put-down, so it is
// refused when the king could have taken 8+6.
INSTANTIATE_TEST_SUITE_P(
    Reverse, ValidationTest,
    ::testing::Values(
        ValidationCase{"PutDownACardThatCannotTake", kReverse, Cs({"K-S"}), Cs({"2-H", "3-C"}),
                       Put("K-S"), true},
        ValidationCase{"PutDownOnAnEmptyTable", kReverse, Cs({"K-S"}), {}, Put("K-S"), true},
        ValidationCase{"PutDownACardThatCouldTake", kReverse, Cs({"K-S", "2-D"}),
                       Cs({"8-H", "6-C"}), Put("K-S"), false},
        ValidationCase{"PutDownACardThatCouldTakeItsRank", kReverse, Cs({"7-S"}),
                       Cs({"7-H", "K-C"}), Put("7-S"), false},
        ValidationCase{"PutDownACardNotInHand", kReverse, Cs({"K-S"}), Cs({"2-H"}), Put("Q-S"),
                       false},
        ValidationCase{"TakeEverythingItCan", kReverse, Cs({"K-S"}), Cs({"8-H", "6-C", "2-D"}),
                       Take("K-S", Cs({"8-H", "6-C"})), true},
        ValidationCase{"TakeEveryCardOfItsRank", kReverse, Cs({"7-S"}), Cs({"7-H", "7-C", "K-D"}),
                       Take("7-S", Cs({"7-C", "7-H"})), true},
        ValidationCase{"TakeOnlyPartOfWhatItMust", kReverse, Cs({"7-S"}), Cs({"7-H", "7-C", "K-D"}),
                       Take("7-S", Cs({"7-H"})), false},
        ValidationCase{"TakeAGroupAndLeaveASecond", kReverse, Cs({"K-S"}),
                       Cs({"8-H", "6-C", "10-D", "4-S"}), Take("K-S", Cs({"8-H", "6-C"})), false},
        // The user marked 4+5; what is left (2, 3) gives nine nothing more.
        ValidationCase{"TakeAMarkedGroupThatLeavesNothingToAdd", kReverse, Cs({"9-S"}), kNineTable,
                       Take("9-S", Cs({"4-D", "5-S"})), true},
        ValidationCase{"TakeTheOtherMarkedGroup", kReverse, Cs({"9-S"}), kNineTable,
                       Take("9-S", Cs({"2-H", "3-C", "4-D"})), true},
        // Marked 4+5, then the rule adds the nine of hearts from the unmarked cards.
        ValidationCase{"TakeAMarkedGroupAndWhatTheRuleAdds", kReverse, Cs({"9-S"}),
                       Cs({"2-H", "3-C", "4-D", "5-S", "9-H"}),
                       Take("9-S", Cs({"9-H", "4-D", "5-S"})), true},
        // Marked 3 + A (as 11); the rule adds 10 + 2 + 2. Marking all of it or nothing does
        // not give this take: only the user's own marks explain it.
        ValidationCase{"TakeThatOnlyAPartialMarkingExplains", kReverse, Cs({"K-C"}),
                       Cs({"3-D", "2-D", "A-S", "10-C", "2-C", "4-H", "6-S"}),
                       Take("K-C", Cs({"3-D", "A-S", "2-C", "10-C", "2-D"})), true},
        ValidationCase{"TakeAMarkedGroupButNotWhatTheRuleAdds", kReverse, Cs({"9-S"}),
                       Cs({"2-H", "3-C", "4-D", "5-S", "9-H"}), Take("9-S", Cs({"4-D", "5-S"})),
                       false},
        ValidationCase{"TakeAWrongSum", kReverse, Cs({"K-S"}), Cs({"8-H", "5-C"}),
                       Take("K-S", Cs({"8-H", "5-C"})), false},
        ValidationCase{"TakeACardNotOnTheTable", kReverse, Cs({"K-S"}), Cs({"8-H", "6-C"}),
                       Take("K-S", Cs({"8-H", "6-D"})), false},
        ValidationCase{"TakeACardTwice", kReverse, Cs({"7-S"}), Cs({"7-H"}),
                       Take("7-S", Cs({"7-H", "7-H"})), false},
        ValidationCase{"TakeNothingWhenItCouldIsAPutDown", kReverse, Cs({"K-S"}),
                       Cs({"8-H", "6-C"}), Take("K-S", {}), false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ValidationTest, AReverseTakeOfMoreThanSixteenCardsIsRefusedOutright) {
    Cards table;
    for (CardValue value :
         {CardValue::two, CardValue::three, CardValue::four, CardValue::five, CardValue::six}) {
        for (CardSuit suit : kAllCardSuits) table.emplace_back(value, suit);
    }
    // The 17 cards are different and all on the table, so those checks do not explain the refusal.
    // They add up to 62 (8+12+16+20 for the twos to fives, then one six), no multiple of the
    // king's 14, so a refusal alone would not prove the limit. That is why the reason has to name
    // the count.
    const Match match = MatchWith(kReverse, Cs({"K-S"}), table);
    const std::optional<std::string> refusal =
        RefuseOpponentMove(match, Take("K-S", Cards(table.begin(), table.begin() + 17)));
    ASSERT_TRUE(refusal);
    EXPECT_THAT(*refusal, ::testing::HasSubstr("17 cards"));
}

// --- every move the game makes is accepted ---

// How the two seats of a test game choose: the computer's kind of take (a card and everything
// it can take), the user's touches (some table cards marked, then a hand card judged by the
// variant's rule, a refused judgment dropping the marks), or a plain put-down where the rule
// allows one.
class GamePlayer {
  public:
    explicit GamePlayer(std::uint64_t seed) : random_(seed) {}

    // Plays one move for the seat on turn and returns it, or nothing when that hand is empty. The
    // match must have a seat on turn. Old marks are cleared first, so that the judgment rests on
    // the marks of this turn alone.
    std::optional<PlayedCard> Play(Match& match) {
        const Position seat = *match.GetPlayerOnMoveTurn();
        const Cards hand = match.At(seat).cards;
        if (hand.empty()) return std::nullopt;
        const Cards table = match.GetMappedTableCards();
        match.ClearTableSelection();
        switch (Pick(3)) {
            case 0:
                return PlayLargestTake(match, seat, hand, table);
            case 1:
                return PlayTouches(match, seat, hand[Pick(hand.size())], table);
            default: {
                // Marks from the card's largest take: far more often a take the rule accepts.
                const Card card = hand[Pick(hand.size())];
                return PlayTouches(match, seat, card,
                                   GetPossibleCardsToTakeWithSelected(card, table));
            }
        }
    }

    int takes = 0;
    int markedReverseTakes = 0;  // a marked part and a part the rule added

  private:
    std::size_t Pick(std::size_t count) { return RandomIndex(random_, count); }

    // Finds the take of each hand card and picks one card among those that have any, so the take
    // is the largest for its card, not for the hand. When no card can take, a random one is put
    // down, which the reverse variant allows too, as it forbids only putting down a card that
    // could take.
    std::optional<PlayedCard> PlayLargestTake(Match& match, Position seat, const Cards& hand,
                                              const Cards& table) {
        std::vector<std::pair<Card, Cards>> options;
        for (const Card& card : hand) {
            Cards take = GetPossibleCardsToTakeWithSelected(card, table);
            if (!take.empty()) options.emplace_back(card, std::move(take));
        }
        if (options.empty()) return match.Discard(seat, hand[Pick(hand.size())]);
        const auto& [card, take] = options[Pick(options.size())];
        ++takes;
        return match.Take(card, take);
    }

    std::optional<PlayedCard> PlayTouches(Match& match, Position seat, const Card& card,
                                          const Cards& candidates) {
        for (const Card& candidate : candidates) {
            if (Pick(2) == 0) match.ToggleTableCardSelection(candidate);
        }
        UserPlay play = match.JudgeUserCard(card);
        // Refused marks give no move to play, so they are dropped and the same card is judged
        // again with nothing marked. That second answer is played as it comes, a discard or a
        // take.
        if (play.kind == UserPlay::Kind::refused) {
            match.ClearTableSelection();
            play = match.JudgeUserCard(card);
        }
        if (play.kind == UserPlay::Kind::discard) return match.Discard(seat, card);
        ++takes;
        if (!play.selection.empty() && !play.completion.empty()) ++markedReverseTakes;
        return match.Take(card, play.Take());
    }

    RandomEngine random_;
};

// The match as the other device holds it: its user is the bottom seat.
Match Mirrored(const Match& match) {
    // Only the two hands change seats; the ids and the turn stay where they were. The result is
    // used for judging one move and is not played on.
    return test::Edited(match, [](MatchParts& parts) {
        std::swap(parts.players.top.cards, parts.players.bottom.cards);
    });
}

std::string Describe(const Match& match) {
    std::string text = "hand";
    for (const Card& card : match.GetPlayers().top.cards) text += " " + card.GetCardString();
    text += ", table";
    for (const Card& card : match.GetMappedTableCards()) text += " " + card.GetCardString();
    return text;
}

// One whole game to a winner. Each move travels as the opponent's device would see it: written
// as an entry, read back, and judged on the match as it stood before the move, from the side of
// the seat that did not move.
void PlayWholeGameCheckingEveryMove(GameType variant, RandomEngine& deckRandom,
                                    GamePlayer& player) {
    // googletest's fatal assertions return from the function they stand in, which must be void for
    // that. A failure here ends this game alone, and the caller goes on to the next.
    Match match;
    match.StartGame(variant, "pBottom", "pTop");
    for (int singleGame = 0; singleGame < 40; ++singleGame) {
        match.StartSingleGame(singleGame);
        match.UseDeck(GetNewDeck(deckRandom));
        match.DealTableCards();
        match.SetPlayerOnMove(match.DealPlayerCards(true).first);
        for (bool dealing = true; dealing;) {
            // Copied before the play, because Play changes marks and cards in match, while the
            // judgment needs the hand and table the mover chose from.
            const Match before = match;
            const Position seat = *match.GetPlayerOnMoveTurn();
            const std::optional<PlayedCard> played = player.Play(match);
            ASSERT_TRUE(played);
            // A king of spades taking 8-H and 6-C becomes "pMover:K-S>8-H,6-C,;" and is judged
            // from what that text gives back, so a loss in writing or reading shows here too.
            const std::string text = MoveEntryText("pMover", played->move);
            const std::optional<MoveEntry> entry = LastMoveEntry(text);
            ASSERT_TRUE(entry) << text;
            const Match seen = seat == Position::top ? before : Mirrored(before);
            EXPECT_EQ(RefuseOpponentMove(seen, *entry), std::nullopt)
                << text << " by " << ToString(seat) << " on " << Describe(seen);
            match.RecordMove(played->move);
            // While hand cards are left the turn passes on. When they are used up and the deck
            // still has cards, a new deal follows and names who is on move. With the deck empty
            // too, the single game is over and is counted below.
            if (!match.AreHandCardsUsed()) {
                match.SetPlayerOnMove(match.NextPlayerOnTurn());
            } else if (!match.GetDeck().empty()) {
                match.SetPlayerOnMove(match.DealPlayerCards(false).first);
            } else {
                dealing = false;
            }
        }
        if (match.CountSingleGame().hasWinner) return;
    }
    // The bound of 40 keeps a game that finds no winner from running forever.
    FAIL() << "no winner after 40 single games";
}

struct VariantCase {
    GameType variant;
};

void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << ToString(c.variant);
}

class WholeGameTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(WholeGameTest, EveryMoveOfBothSeatsIsAccepted) {
    // Decks and choices draw from separate engines, so a change in how the player picks leaves the
    // sequence of decks as it was. One player serves all twenty games, because its counts are
    // checked over the whole run.
    RandomEngine deckRandom(20240611);
    GamePlayer player(7919);
    for (int game = 1; game <= 20; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        PlayWholeGameCheckingEveryMove(GetParam().variant, deckRandom, player);
    }
    // The games must hold the moves worth checking, not only put-downs.
    EXPECT_GT(player.takes, 100);
    if (GetParam().variant == GameType::reverse) {
        EXPECT_GT(player.markedReverseTakes, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeGameTest,
                         ::testing::Values(VariantCase{GameType::regular},
                                           VariantCase{GameType::reverse}),
                         [](const auto& param) {
                             return std::string(ToString(param.param.variant));
                         });

}  // namespace
}  // namespace vorlin
