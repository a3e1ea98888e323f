// A bot in the user's seat plays as the user would have to: it marks only takes the user's greedy
// marking accepts, and it decides on its hand as dealt, not as the screen sorts it.
#include "ai/user_seat_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/markable_takes.h"
#include "ai/random_draws.h"
#include "ai/whole_game.h"
#include "model/card_arrays.h"
#include "rules/deck.h"
#include "rules/taking_rules.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

const StrongSearch kQuickSearch{24, 12, 4000};

MatchParts OnMove(GameType variant, Position seat, const Cards& hand, const Cards& table) {
    MatchParts parts;
    parts.variant = variant;
    parts.players.At(seat).cards = hand;
    for (const Card& card : table) parts.tableCards.emplace_back(card, false);
    parts.playerOnMoveTurn = seat;
    return parts;
}

Match BottomOnMove(GameType variant, const Cards& hand, const Cards& table) {
    return test::FromParts(OnMove(variant, Position::bottom, hand, table));
}

// The move as the user's touches make it: the marks, then the card judged by the variant's rule.
UserPlay Played(Match match, const TouchedMove& touches) {
    for (std::size_t position : touches.tablePositions) {
        match.ToggleTableCardSelection(match.GetTableCards().at(position).card);
    }
    return match.JudgeUserCard(match.At(Position::bottom).cards.at(touches.handPosition));
}

// The king's largest take is all six cards, but the greedy marking forms 10 + 3 + A first and
// leaves the twos: the user could not mark it, while the computer makes it without marking.
TEST(UserSeatMoveTest, TakesOnlyWhatTheUserCouldMarkWhereTheComputerTakesMore) {
    const Cards hand = Cs({"6-S", "3-C", "J-D", "K-C", "9-S", "4-C"});
    const Cards table = Cs({"K-H", "3-D", "2-S", "10-S", "2-D", "A-D"});
    ASSERT_FALSE(IsSelectedCardAllowedForRegularTaking(C("K-C"), table));
    for (OpponentStrength level :
         {OpponentStrength::normal, OpponentStrength::gentle, OpponentStrength::strong}) {
        SCOPED_TRACE(std::string(ToString(level)));
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            RandomEngine random(seed);
            const Match match = BottomOnMove(GameType::regular, hand, table);
            const ChosenMove move = ChooseUserSeatMove(level, match, random, kQuickSearch);
            EXPECT_TRUE(IsLegalMove(match, move));
        }
    }
    const Match atTop = test::FromParts(OnMove(GameType::regular, Position::top, hand, table));
    EXPECT_TRUE(IsLegalMove(atTop, {3, table}));
    EXPECT_FALSE(IsLegalMove(BottomOnMove(GameType::regular, hand, table), {3, table}));
    EXPECT_TRUE(SameCards(LargestMarkableTake(C("K-C"), table), Cs({"K-H", "10-S", "3-D", "A-D"})));
}

TEST(UserSeatMoveTest, MarkableTakesAreEveryKindOfTakeTheMarkingAccepts) {
    const struct {
        const char* played;
        Cards table;
        std::size_t kinds;
        const char* why;
    } cases[] = {
        {"5-H", Cs({"5-D", "5-S", "3-C", "2-H"}), 5, "one five, both, 3+2, with one or two fives"},
        {"K-S", Cs({"Q-H", "5-D"}), 0, "nothing adds up to 14"},
        {"A-S", Cs({"A-D", "10-C", "K-H"}), 2, "the ace alone or 10 + 1; never the king"},
        {"J-S", Cs({"A-D", "A-H"}), 1, "1 + 11, once: the aces are alike"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkableTakes(ToCardId(C(c.played)), ToCardList(c.table)).size(), c.kinds)
            << c.why;
        for (const CardList& take : MarkableTakes(ToCardId(C(c.played)), ToCardList(c.table))) {
            EXPECT_TRUE(IsSelectedCardAllowedForRegularTaking(C(c.played), ToCards(take)));
        }
    }
}

// A shuffled deck of the low cards and the court cards: many ways to split a table into groups,
// and so many largest takes that the greedy marking refuses.
Cards GroupRichDeck(RandomEngine& random) {
    Cards deck;
    for (const Card& card : GetNewDeck(random)) {
        const int value = card.GetTableValue(false);
        if (value <= 4 || value >= 10) deck.push_back(card);
    }
    return deck;
}

// Random hands and tables, many of them with a largest take the marking refuses: every level's
// move from the bottom seat, made by its touches, is accepted and takes what the level chose.
TEST(UserSeatMoveTest, EveryTakeFromTheBottomSeatIsOneTheUsersRuleAccepts) {
    RandomEngine deal(41);
    int refusedLargestTakes = 0;
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        for (int position = 0; position < 300; ++position) {
            Cards deck = GroupRichDeck(deal);
            const Cards hand(deck.begin(), deck.begin() + 6);
            const auto tableSize = static_cast<std::ptrdiff_t>(6 + RandomIndex(deal, 7));
            const Cards table(deck.begin() + 6, deck.begin() + 6 + tableSize);
            for (const Card& card : hand) {
                const Cards largest = GetPossibleCardsToTakeWithSelected(card, table);
                refusedLargestTakes +=
                    !largest.empty() && !IsSelectedCardAllowedForRegularTaking(card, largest);
            }
            const Match match = BottomOnMove(variant, hand, table);
            for (OpponentStrength level :
                 {OpponentStrength::normal, OpponentStrength::gentle, OpponentStrength::strong}) {
                SCOPED_TRACE(std::string(ToString(variant)) + " " + std::string(ToString(level)) +
                             " position " + std::to_string(position));
                RandomEngine random(static_cast<std::uint64_t>(position));
                const ChosenMove move = ChooseUserSeatMove(level, match, random, kQuickSearch);
                const UserPlay play = Played(match, ToTouches(move, match));
                ASSERT_NE(play.kind, UserPlay::Kind::refused);
                EXPECT_EQ(play.kind == UserPlay::Kind::take, move.take.has_value());
                if (move.take) {
                    EXPECT_TRUE(SameCards(play.Take(), *move.take));
                }
            }
        }
    }
    EXPECT_GT(refusedLargestTakes, 0) << "the positions must meet takes the marking refuses";
}

// Sorting the user's hand for the eye changes no level's choice: each level decides on the hand
// as dealt, as the computer does on its own.
TEST(UserSeatMoveTest, DecidesOnTheHandAsDealtWhateverOrderItIsShownIn) {
    int reordered = 0;
    for (GameType variant : {GameType::regular, GameType::reverse}) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            Match dealt;
            dealt.StartGame(variant, "bottom", "top");
            dealt.StartSingleGame(1);
            RandomEngine deck(seed);
            dealt.UseDeck(GetNewDeck(deck));
            dealt.DealTableCards();
            dealt.DealPlayerCards(true);
            dealt.SetPlayerOnMove(Position::bottom);
            Match sorted = dealt;
            sorted.SortCards(Position::bottom);
            const Cards& asDealt = dealt.At(Position::bottom).cards;
            const Cards& shown = sorted.At(Position::bottom).cards;
            reordered += asDealt != shown;
            for (OpponentStrength level :
                 {OpponentStrength::normal, OpponentStrength::gentle, OpponentStrength::strong}) {
                SCOPED_TRACE(std::string(ToString(variant)) + " " + std::string(ToString(level)) +
                             " seed " + std::to_string(seed));
                RandomEngine first(seed);
                RandomEngine second(seed);
                const ChosenMove fromDealt = ChooseUserSeatMove(level, dealt, first, kQuickSearch);
                const ChosenMove fromShown =
                    ChooseUserSeatMove(level, sorted, second, kQuickSearch);
                EXPECT_EQ(asDealt.at(fromDealt.handIndex), shown.at(fromShown.handIndex));
                EXPECT_EQ(fromDealt.take, fromShown.take);
            }
        }
    }
    EXPECT_GT(reordered, 40) << "sorting must move cards";
}

}  // namespace
}  // namespace vorlin
