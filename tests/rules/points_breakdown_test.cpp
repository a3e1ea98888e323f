/*
 * Sets up both seats as they stand when a deck is counted, counts it, then asks for the breakdown
 * and compares its parts with the recorded scores. Counting comes first because it appends the
 * deck's row and computes the running total the breakdown is checked against. Card points and the
 * bonus explain that row; notches enter the total separately.
 */
#include "rules/points_breakdown.h"

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

#include "rules/scoring.h"

namespace vorlin {
namespace {

// `count` cards worth `points` card points: kings (1 each) padded with fives (0).
Cards Taken(int points, int count) {
    // Precondition: `points` is not above `count`, since the padding adds cards and never removes
    // them. Taken(14, 30) gives 14 kings and 16 fives.
    Cards cards(static_cast<std::size_t>(points), Card(CardValue::king, CardSuit::spades));
    while (static_cast<int>(cards.size()) < count) {
        cards.emplace_back(CardValue::five, CardSuit::hearts);
    }
    return cards;
}

// What one seat took and held when the deck was counted.
struct Seat {
    int cardPoints;
    int cards;
    int notches;
    std::vector<int> earlierDecks;

    // Leaves `allGamesPoints` alone: CountSingleGame derives it from the rows and notches set
    // here.
    void Into(Player& player) const {
        player.cardsTaken = Taken(cardPoints, cards);
        player.notches = notches;
        player.singleGamePoints = earlierDecks;
    }
};

TEST(PointsBreakdown, ExplainsTheDeckAndTheRunningScoreAsCounted) {
    struct Case {
        const char* what;
        GameType type;
        Seat user, computer;
        PointsBreakdown userBreakdown, computerBreakdown;
    };
    // Breakdown columns are card points, most-cards bonus, notches, points per notch and the
    // product of the last two. In the first case the user's row is 14 + 3 = 17 and the total 17 +
    // 2 = 19.
    const Case cases[] = {
        {"the user took more cards",
         GameType::regular,
         {14, 30, 2, {}},
         {8, 22, 0, {}},
         {14, 3, 2, 1, 2},
         {8, 0, 0, 1, 0}},
        {"the computer took more",
         GameType::regular,
         {9, 20, 0, {}},
         {13, 32, 1, {}},
         {9, 0, 0, 1, 0},
         {13, 3, 1, 1, 1}},
        {"26 against 26: nobody gets the bonus",
         GameType::regular,
         {12, 26, 0, {}},
         {10, 26, 0, {}},
         {12, 0, 0, 1, 0},
         {10, 0, 0, 1, 0}},
        {"reverse notches are worth ten",
         GameType::reverse,
         {5, 20, 3, {}},
         {17, 32, 1, {}},
         {5, 0, 3, 10, 30},
         {17, 3, 1, 10, 10}},
        {"a later deck: the notches are the game's",
         GameType::regular,
         {11, 27, 4, {20, 5}},
         {11, 25, 2, {5, 20}},
         {11, 3, 4, 1, 4},
         {11, 0, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Players players;
        c.user.Into(players.bottom);
        c.computer.Into(players.top);
        CountSingleGame(players, c.type);

        const PointsBreakdown user = GetPointsBreakdown(players, Position::bottom, c.type);
        const PointsBreakdown computer = GetPointsBreakdown(players, Position::top, c.type);
        EXPECT_EQ(user, c.userBreakdown);
        EXPECT_EQ(computer, c.computerBreakdown);
        // What the popup shows beside it: the deck's row and the total.
        for (const auto& [player, breakdown] :
             {std::pair{&players.bottom, user}, std::pair{&players.top, computer}}) {
            EXPECT_EQ(player->singleGamePoints.back(), breakdown.DeckPoints());
            const std::vector<int>& rows = player->singleGamePoints;
            // Notches cover the whole game, so they are added once and not per row: in the last
            // case the user has 20 + 5 + 14 + 4 = 43.
            EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0) + breakdown.notchPoints,
                      player->allGamesPoints);
        }
    }
}

}  // namespace
}  // namespace vorlin
