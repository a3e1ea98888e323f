/*
 * Checks how points build up, from a notch scored during play to the winner of the whole game. A
 * notch raises the running total at once; counting a deck later appends a row with card points and
 * bonus and rebuilds the total from the rows and notches. Leftover table cards must be handed over
 * before that count, since they change both points and the card majority. The variant sets what a
 * notch is worth and whether the higher or the lower total wins.
 */
#include "rules/scoring.h"

#include <gtest/gtest.h>

#include "model/card_arrays.h"
#include "rules/deck.h"
#include "rules/delays.h"

namespace vorlin {
namespace {

// Cards worth exactly `points` card points (aces), padded with zero-point cards to `count`.
Cards CardsWorth(int points, int count = 0) {
    // One ace is repeated, so this is no real hand; it serves code that looks at values and
    // counts. With the default count there is no padding: CardsWorth(10) is ten cards.
    Cards cards(static_cast<std::size_t>(points), Card(CardValue::ace, CardSuit::spades));
    while (static_cast<int>(cards.size()) < count)
        cards.emplace_back(CardValue::five, CardSuit::hearts);
    return cards;
}

TEST(NotchTest, BelowTheLimitScoresANotchWithItsPause) {
    Player user(Position::bottom);
    user.singleGamePoints = {40};
    user.notches = 2;
    user.allGamesPoints = 42;
    user.cardsTaken = CardsWorth(10);
    // The score tested against the limit is 40 + 2 + 10 = 52. Only the notch reaches the running
    // total, 42 to 43; the 10 card points wait for the count.
    const NotchTestResult result = ApplyNotchTest(user, true, GameType::regular);
    EXPECT_EQ(result.outcome, NotchOutcome::notch);
    EXPECT_EQ(result.pauseMs, Delays::notchDelay);
    EXPECT_EQ(user.notches, 3);
    EXPECT_EQ(user.allGamesPoints, 43);
}

TEST(NotchTest, AtTheLimitTheRightEndsForTheRestOfTheGame) {
    Player user(Position::bottom);
    user.singleGamePoints = {70};
    user.notches = 5;
    // 70 + 5 + 15 is exactly 90, which already ends the right.
    user.cardsTaken = CardsWorth(15);
    NotchTestResult result = ApplyNotchTest(user, true, GameType::regular);
    EXPECT_EQ(result.outcome, NotchOutcome::noMoreNotches);
    EXPECT_EQ(result.pauseMs, Delays::noMoreNotchesDelay);
    EXPECT_EQ(user.notches, 5);
    EXPECT_FALSE(user.canScoreNotches);

    user.cardsTaken.clear();  // a later single game, far below the limit again
    // The score is now 75, so the cleared `canScoreNotches` alone blocks the notch. The outcome is
    // none this time: the end of the right is reported once.
    result = ApplyNotchTest(user, true, GameType::regular);
    EXPECT_EQ(result.outcome, NotchOutcome::none);
    EXPECT_EQ(result.pauseMs, 0);
    EXPECT_EQ(user.notches, 5);
}

TEST(NotchTest, ReverseNotchesCountTenTowardsTheLimit) {
    Player player(Position::top);
    player.notches = 6;
    player.cardsTaken = CardsWorth(30);
    EXPECT_EQ(GetNotchLimitScore(player, GameType::reverse), 90);
    EXPECT_EQ(ApplyNotchTest(player, true, GameType::reverse).outcome, NotchOutcome::noMoreNotches);

    Player other(Position::top);
    // With no notches or earlier rows the score is 89, the highest that still earns a notch.
    other.cardsTaken = CardsWorth(89);
    EXPECT_EQ(ApplyNotchTest(other, true, GameType::reverse).outcome, NotchOutcome::notch);
    EXPECT_EQ(other.allGamesPoints, 10);
}

TEST(NotchTest, ATableLeftWithCardsIsNoNotchQuestion) {
    Player player(Position::top);
    // `false` says cards remain on the table. A score of 0 would earn a notch otherwise, so this
    // argument decides.
    const NotchTestResult result = ApplyNotchTest(player, false, GameType::regular);
    EXPECT_EQ(result.outcome, NotchOutcome::none);
    EXPECT_EQ(result.pauseMs, 0);
    EXPECT_TRUE(player.canScoreNotches);
}

TEST(NotchValue, PerVariant) {
    EXPECT_EQ(GetSingleNotchPoints(GameType::regular), 1);
    EXPECT_EQ(GetSingleNotchPoints(GameType::reverse), 10);
    EXPECT_EQ(GetSingleNotchPoints(static_cast<GameType>(5)), 0);
}

TEST(CountSingleGame, MostCardsBonusAndRunningScores) {
    struct Row {
        int bottomCards, topCards;
        std::optional<Position> more;
        int bottomBonus, topBonus;
    };
    const Row rows[] = {{27, 25, Position::bottom, 3, 0},
                        {26, 26, std::nullopt, 0, 0},
                        {20, 32, Position::top, 0, 3}};
    // In the first row the user has 10 aces and 17 fives: the deck's row is 10 + 3 = 13 and the
    // total 20 + 13 + 2 = 35. `allGamesPoints` is not set here, so the count must build it from
    // the rows.
    for (const Row& row : rows) {
        Players players;
        players.bottom.cardsTaken = CardsWorth(10, row.bottomCards);
        players.top.cardsTaken = CardsWorth(12, row.topCards);
        players.bottom.singleGamePoints = {20};
        players.bottom.notches = 2;
        CountSingleGame(players, GameType::regular);
        EXPECT_EQ(players.playerWithMoreCardsTakenPosition, row.more);
        EXPECT_EQ(players.bottom.singleGamePoints, (std::vector<int>{20, 10 + row.bottomBonus}));
        EXPECT_EQ(players.top.singleGamePoints, std::vector<int>{12 + row.topBonus});
        EXPECT_EQ(players.bottom.allGamesPoints, 20 + 10 + row.bottomBonus + 2);
        EXPECT_EQ(players.top.allGamesPoints, 12 + row.topBonus);
    }
}

TEST(CountSingleGame, ReverseNotchesWeighTen) {
    Players players;
    players.top.notches = 2;
    players.top.cardsTaken = CardsWorth(5, 30);
    CountSingleGame(players, GameType::reverse);
    EXPECT_EQ(players.top.allGamesPoints, 5 + 3 + 20);
}

TEST(CountSingleGame, AWholeDeckWithoutBonusSumsTo22) {
    RandomEngine random(9);
    Cards deck = GetNewDeck(random);
    Players players;
    // Drawing shrinks `deck`, so the other player gets the 26 cards that remain. With a majority
    // the bonus of 3 would make the sum 25.
    players.top.cardsTaken = GetCardsFromDeck(deck, 26);
    players.bottom.cardsTaken = deck;
    CountSingleGame(players, GameType::regular);
    EXPECT_EQ(players.top.singleGamePoints[0] + players.bottom.singleGamePoints[0], 22);
}

TEST(RemainingTableCards, GoToTheLastTakerBeforeCounting) {
    Players players;
    players.top.cardsTaken = CardsWorth(0, 26);
    players.bottom.cardsTaken = CardsWorth(0, 24);
    TableCards table = {{Card(CardValue::ten, CardSuit::diamonds), false},
                        {Card(CardValue::king, CardSuit::clubs), false}};
    // Before this the computer leads 26 to 24 and would earn the bonus; the two cards level the
    // counts.
    EXPECT_TRUE(GiveRemainingTableCards(table, &players.bottom, players.top));
    EXPECT_TRUE(table.empty());
    CountSingleGame(players, GameType::regular);
    // 26 against 26 now: nobody gets the bonus, the user has the 3 points of the two cards.
    EXPECT_EQ(players.playerWithMoreCardsTakenPosition, std::nullopt);
    EXPECT_EQ(players.bottom.singleGamePoints[0], 3);
    EXPECT_FALSE(GiveRemainingTableCards(table, &players.bottom, players.top));
}

TEST(RemainingTableCards, WithoutALastTakerGoToTheFallback) {
    Players players;
    TableCards table = {{Card(CardValue::two, CardSuit::clubs), false}};
    // The last taker is a pointer because there may be none; null selects the fallback.
    EXPECT_TRUE(GiveRemainingTableCards(table, nullptr, players.top));
    EXPECT_EQ(players.top.cardsTaken, Cards{Card(CardValue::two, CardSuit::clubs)});
}

TEST(Winner, SameTestInBothVariantsAndTheVariantPicksTheWinner) {
    struct Row {
        int user, computer;
        bool decided;
        bool userLostRegular, userLostReverse;
    };
    const Row rows[] = {
        {101, 101, false, false, false}, {105, 98, true, false, true},
        {104, 120, true, true, false},   {101, 60, true, false, true},
        {95, 103, true, true, false},    {110, 104, true, false, true},
        {100, 99, false, false, true},   {150, 150, false, false, false},
    };
    // A game is decided once a total passes 100 and the totals differ: 100:99 and 150:150 go on.
    // At 110:104 both have passed it, and the higher total wins the regular variant, the lower one
    // the reverse. Undecided rows skip the loser checks, so their last two values have no effect.
    for (const Row& row : rows) {
        Players players;
        players.bottom.allGamesPoints = row.user;
        players.top.allGamesPoints = row.computer;
        EXPECT_EQ(HasWinner(players), row.decided) << row.user << ":" << row.computer;
        if (!row.decided) continue;
        EXPECT_EQ(UserHasLost(players, GameType::regular), row.userLostRegular)
            << row.user << ":" << row.computer;
        EXPECT_EQ(UserHasLost(players, GameType::reverse), row.userLostReverse)
            << row.user << ":" << row.computer;
    }
}

}  // namespace
}  // namespace vorlin
