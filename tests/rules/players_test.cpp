/*
 * Checks how the two seats take turns, receive cards and start a new deal. State falls into two
 * groups: hands and taken cards go with a reset, while scores, notches, the notch right and the
 * name stay. Dealing uses a seeded deck whose first twelve cards are copied before the draws
 * remove them. Opponent names are drawn through a seeded engine too, so the coverage check
 * repeats.
 */
#include "rules/players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/deck.h"
#include "rules/game_params.h"

namespace vorlin {
namespace {

TEST(Players, NextPlayerAlternatesAndDefaultsToTheUser) {
    Players players;
    EXPECT_EQ(&GetNextPlayerOnTurn(players, Position::bottom), &players.top);
    EXPECT_EQ(&GetNextPlayerOnTurn(players, Position::top), &players.bottom);
    EXPECT_EQ(&GetNextPlayerOnTurn(players, std::nullopt), &players.bottom);
    EXPECT_EQ(players.allPlayers()[0], &players.top);
    EXPECT_EQ(players.allPlayers()[1], &players.bottom);
}

TEST(Players, FirstPlayerOfAFreshScreenFollowsTheGamesPlayedParity) {
    // The first game after installation has count 1: the user begins, the computer deals.
    const Position first = GetNextPlayerOnGameTurn(std::nullopt, 1);
    EXPECT_EQ(first, Position::bottom);
    // A known position wins over the parity: count 1 is still odd, yet the turn passes from bottom
    // to top.
    EXPECT_EQ(GetNextPlayerOnGameTurn(first, 1), Position::top);
    EXPECT_EQ(GetNextPlayerOnGameTurn(std::nullopt, 2), Position::top);
}

TEST(Players, ResetCardsKeepsPointsNotchesAndNames) {
    Players players;
    Player& user = players.bottom;
    user.name = "Ja";
    user.cards = {Card(CardValue::two, CardSuit::clubs)};
    user.cardsTaken = {Card(CardValue::ace, CardSuit::hearts)};
    user.notches = 3;
    user.singleGamePoints = {12};
    user.allGamesPoints = 15;
    user.canScoreNotches = false;
    players.ResetCards();
    EXPECT_TRUE(user.cards.empty());
    EXPECT_TRUE(user.cardsTaken.empty());
    EXPECT_EQ(user.notches, 3);
    EXPECT_EQ(user.singleGamePoints, std::vector<int>{12});
    EXPECT_EQ(user.allGamesPoints, 15);
    EXPECT_FALSE(user.canScoreNotches);
    EXPECT_EQ(user.name, "Ja");
}

TEST(Players, DealingGivesTheFirstPlayerCardsOneToThreeAndSevenToNine) {
    RandomEngine random(11);
    Cards deck = GetNewDeck(random);
    const Cards twelve(deck.begin(), deck.begin() + 12);
    Players players;
    Player& first = players.bottom;
    Player& second = players.top;
    for (int packet = 0; packet < 4; ++packet) {
        // Packets of 3 alternate: packets 0 and 2 give the first player deck positions 0-2 and
        // 6-8, packets 1 and 3 give the second 3-5 and 9-11. DealCards must append, or a player's
        // second packet would replace the first.
        Player& receiver = packet % 2 == 0 ? first : second;
        receiver.DealCards(GetCardsFromDeck(deck, GameParams::numberOfCardsPerPlayer / 2));
    }
    EXPECT_EQ(first.cards,
              (Cards{twelve[0], twelve[1], twelve[2], twelve[6], twelve[7], twelve[8]}));
    EXPECT_EQ(second.cards,
              (Cards{twelve[3], twelve[4], twelve[5], twelve[9], twelve[10], twelve[11]}));
}

TEST(Players, OpponentNamesComeFromTheirList) {
    EXPECT_EQ(Player::domesticPlayerNames.size(), 30u);
    EXPECT_EQ(Player::foreignPlayerNames.size(), 24u);
    // Pointers keep the braces from copying both vectors; a set as large as its list proves that
    // no name is repeated.
    for (const auto* list : {&Player::domesticPlayerNames, &Player::foreignPlayerNames}) {
        EXPECT_EQ(std::set<std::string_view>(list->begin(), list->end()).size(), list->size());
    }
    auto contains = [](const std::vector<std::string_view>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    RandomEngine random(5);
    std::set<std::string> seen;
    // With 24 names, 400 draws miss a given one with a chance of (23/24)^400, roughly 4 in 100
    // million, and the fixed seed makes the result repeat. The domestic draw in the loop advances
    // the same engine.
    for (int i = 0; i < 400; ++i) {
        const std::string english =
            Player::GetRandomOpponentName(Player::foreignPlayerNames, random);
        EXPECT_TRUE(contains(Player::foreignPlayerNames, english)) << english;
        EXPECT_TRUE(contains(Player::domesticPlayerNames,
                             Player::GetRandomOpponentName(Player::domesticPlayerNames, random)));
        seen.insert(english);
    }
    EXPECT_EQ(seen.size(), Player::foreignPlayerNames.size()) << "every name can be drawn";
}

TEST(Players, AreValuesCopiedAndComparedWhole) {
    Players players;
    players.top.name = "Ana";
    players.bottom.cardsTaken = {Card(CardValue::ace, CardSuit::hearts)};
    Players copy = players;
    EXPECT_EQ(copy, players);
    // Pointers stored at construction would still lead to the original after a memberwise copy, so
    // the address is compared as well as the values.
    EXPECT_EQ(copy.allPlayers()[0], &copy.top) << "a copy's passes go over its own players";
    copy.bottom.notches = 1;
    EXPECT_NE(copy, players);
}

TEST(Players, SortingTheHandUsesTheCanonicalOrder) {
    Player player(Position::bottom);
    // Dealt in the opposite of the expected order, so a sort that does nothing fails.
    player.DealCards(
        {Card(CardValue::nine, CardSuit::clubs), Card(CardValue::ace, CardSuit::hearts)});
    player.SortCards();
    EXPECT_EQ(player.cards, (Cards{Card(CardValue::ace, CardSuit::hearts),
                                   Card(CardValue::nine, CardSuit::clubs)}));
}

}  // namespace
}  // namespace vorlin
