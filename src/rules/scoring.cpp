/*
 * Turns taken cards and notches into scores and answers who leads, has won or has lost. While a
 * deck is played, ApplyNotchTest follows a take and either adds a notch to the mover or closes its
 * right to more. At the deck's end GiveRemainingTableCards has to come before CountSingleGame,
 * which reads the sizes and the card points of the taken piles. The comparisons at the end read
 * nothing but allGamesPoints.
 */
#include "rules/scoring.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "model/card_arrays.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {
// Totals are added in 64 bits and held to the range of a score: whatever the points held, a sum
// never wraps into a score of the other sign.
std::int64_t Sum(const std::vector<int>& values) {
    // The starting value sets the type of the running sum: a plain 0 would add in int.
    return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

int Score(std::int64_t total) {
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::int64_t NotchPoints(const Player& player, GameType type) {
    return std::int64_t{player.notches} * GetSingleNotchPoints(type);
}
}  // namespace

int GetSingleNotchPoints(GameType type) {
    return RulesOf(type).notchPoints;
}

// A deck's points come from the taken pile until it is counted and from singleGamePoints
// afterwards, so asking between the count and the emptying of the piles would include them twice.
int GetNotchLimitScore(const Player& mover, GameType type) {
    return Score(Sum(mover.singleGamePoints) + NotchPoints(mover, type) +
                 GetCardsPoints(mover.cardsTaken));
}

NotchTestResult ApplyNotchTest(Player& mover, bool tableIsEmpty, GameType type) {
    if (!tableIsEmpty || !mover.canScoreNotches) return {};
    // The limit looks at the score before this notch, never at the score the notch produces.
    if (GetNotchLimitScore(mover, type) < GameParams::pointsLimitForNotchesCounting) {
        mover.AddNotch(GetSingleNotchPoints(type));
        return {NotchOutcome::notch, Delays::notchDelay};
    }
    // With the flag off the first check answers none, so noMoreNotches is not reported again while
    // it stays off.
    mover.canScoreNotches = false;
    return {NotchOutcome::noMoreNotches, Delays::noMoreNotchesDelay};
}

bool GiveRemainingTableCards(TableCards& tableCards, Player* lastTakenBy, Player& fallback) {
    if (tableCards.empty()) return false;
    Player& receiver = lastTakenBy != nullptr ? *lastTakenBy : fallback;
    for (const TableCard& tableCard : tableCards) receiver.cardsTaken.push_back(tableCard.card);
    tableCards.clear();
    return true;
}

void CountSingleGame(Players& players, GameType type) {
    // Sizes are unsigned: without the casts 20 - 32 would wrap to a huge positive number and hand
    // bottom the bonus.
    const auto difference = static_cast<long>(players.bottom.cardsTaken.size()) -
                            static_cast<long>(players.top.cardsTaken.size());
    players.playerWithMoreCardsTakenPosition.reset();
    if (difference > 0) players.playerWithMoreCardsTakenPosition = Position::bottom;
    if (difference < 0) players.playerWithMoreCardsTakenPosition = Position::top;

    for (Player* player : players.allPlayers()) {
        // With equal piles, 26 cards each, the position is empty and equals neither seat, so
        // nobody gets the bonus.
        const bool tookMore = players.playerWithMoreCardsTakenPosition == player->position;
        // Each call appends an entry, so a deck must be counted exactly once; the totals below are
        // rebuilt from all entries.
        player->singleGamePoints.push_back(
            GetCardsPoints(player->cardsTaken) +
            (tookMore ? GameParams::numberOfPointsForMostTakenCards : 0));
    }
    for (Player* player : players.allPlayers()) {
        player->allGamesPoints = Score(Sum(player->singleGamePoints) + NotchPoints(*player, type));
    }
}

bool OpponentHasMorePoints(const Players& players) {
    return players.bottom.allGamesPoints < players.top.allGamesPoints;
}

bool HasWinner(const Players& players) {
    const int top = players.top.allGamesPoints;
    const int bottom = players.bottom.allGamesPoints;
    return top != bottom && (top >= GameParams::numberOfPointsForTheWin ||
                             bottom >= GameParams::numberOfPointsForTheWin);
}

bool UserHasLost(const Players& players, GameType type) {
    // Ask only once HasWinner holds: equal scores would come out as lost in the reverse game.
    return RulesOf(type).UserHasLost(players.bottom.allGamesPoints, players.top.allGamesPoints);
}

}  // namespace vorlin
