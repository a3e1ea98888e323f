// The guesses of the unseen cards: always the right cards in the right places, the announced
// last card last, and the other side's hand fitting what its moves of this dealing showed.
#include "ai/unseen_deal.h"

#include <gtest/gtest.h>

#include <set>

#include "ai/compact_take.h"
#include "rules/deck.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

// A regular match in its first dealing, the bottom seat on move, after the top seat put a card
// on the table.
struct AfterADiscard {
    Match match;
    Card discarded;
    Cards tableBefore;
};

AfterADiscard MatchAfterATopDiscard(const char* discarded, Cards tableBefore, Cards topHand,
                                    GameType variant = GameType::regular) {
    AfterADiscard after{{}, C(discarded), tableBefore};
    MatchParts parts;
    parts.variant = variant;
    parts.players.bottom.cards = Cs({"3-H", "4-H", "6-S", "8-S", "9-H", "J-C"});
    parts.players.top.cards = topHand;
    std::set<std::string> used;
    for (const Cards& cards : {parts.players.bottom.cards, topHand, tableBefore}) {
        for (const Card& card : cards) used.insert(card.GetCardString());
    }
    used.insert(after.discarded.GetCardString());
    for (const Card& card : GetNewDeck()) {
        if (used.count(card.GetCardString()) == 0) parts.deck.push_back(card);
    }
    for (const Card& card : tableBefore) parts.tableCards.emplace_back(card, false);
    parts.tableCards.emplace_back(after.discarded, false);
    parts.moves.emplace_back(Position::top, after.discarded, std::nullopt);
    parts.playerOnGameTurn = Position::top;
    parts.playerOnMoveTurn = Position::bottom;
    parts.currentDealing = 1;
    after.match = test::FromParts(std::move(parts));
    return after;
}

TEST(UnseenDealTest, EveryGuessPlacesExactlyTheUnseenCardsAndKeepsTheLastCardLast) {
    const AfterADiscard after = MatchAfterATopDiscard("7-D", Cs({"5-C", "K-D", "Q-S"}),
                                                      Cs({"2-H", "5-D", "10-C", "A-S", "K-H"}));
    const PlayerView view = MakePlayerView(after.match, Position::bottom);
    const UnseenDealer dealer(view);
    RandomEngine random(3);
    std::set<std::string> hands;
    for (int guess = 0; guess < 50; ++guess) {
        const UnseenGuess unseen = dealer.Deal(random);
        ASSERT_EQ(unseen.otherHand.size, 5);
        ASSERT_EQ(static_cast<int>(unseen.deck.size), view.deckSize);
        EXPECT_EQ(ToCard(unseen.deck[unseen.deck.size - 1]), after.match.GetDeck().back());
        std::multiset<CardId> placed(unseen.otherHand.begin(), unseen.otherHand.end());
        placed.insert(unseen.deck.begin(), unseen.deck.end());
        std::multiset<CardId> expected;
        for (const Card& card : view.unseen) expected.insert(ToCardId(card));
        EXPECT_EQ(placed, expected);
        hands.insert(std::string(unseen.otherHand.begin(), unseen.otherHand.end()));
    }
    EXPECT_GT(hands.size(), 40u) << "the guesses must differ";
}

// In the regular game the normal computer takes whenever it can: after its discard it held no
// card that could take from the table as it was, and a discard worth nothing says nothing more.
TEST(UnseenDealTest, ADiscardInTheRegularGameMeansNoCardOfTheHandCouldTake) {
    const AfterADiscard after = MatchAfterATopDiscard("7-D", Cs({"5-C", "K-D", "Q-S"}),
                                                      Cs({"2-H", "4-D", "10-C", "A-S", "6-H"}));
    const PlayerView view = MakePlayerView(after.match, Position::bottom);
    const UnseenDealer dealer(view);
    const CardList before = ToCardList(after.tableBefore);
    int fitting = 0;
    for (const Card& card : view.unseen) {
        const CardId id = ToCardId(card);
        if (id == ToCardId(after.match.GetDeck().back())) continue;
        const bool fits = dealer.Fitting().Contains(id);
        EXPECT_EQ(fits, !CanTake(id, before)) << card.GetCardString();
        fitting += fits;
    }
    EXPECT_GT(fitting, 10);
    RandomEngine random(4);
    for (int guess = 0; guess < 30; ++guess) {
        for (CardId id : dealer.Deal(random).otherHand) EXPECT_FALSE(CanTake(id, before));
    }
}

// A discard with points, when a card worth nothing could have gone down, is no normal move: the
// guesses still give the other side a full hand.
TEST(UnseenDealTest, MovesThatNoHandFitsStillGiveAFullHand) {
    const AfterADiscard after =
        MatchAfterATopDiscard("K-C", Cs({}), Cs({"3-D", "4-D", "5-D", "6-D", "7-D"}));
    const PlayerView view = MakePlayerView(after.match, Position::bottom);
    const UnseenDealer dealer(view);
    for (CardId id : dealer.Fitting()) EXPECT_GT(PointsOf(id), 0);
    RandomEngine random(5);
    const UnseenGuess unseen = dealer.Deal(random);
    EXPECT_EQ(unseen.otherHand.size, 5);
    EXPECT_EQ(static_cast<int>(unseen.deck.size), view.deckSize);
}

}  // namespace
}  // namespace vorlin
