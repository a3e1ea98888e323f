#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/card.h"
#include "model/position.h"
#include "rules/random_source.h"

namespace vorlin {

// One seat and everything its player accumulates during a game.
class Player {
  public:
    explicit Player(Position position) : position(position) {}

    Cards cards;
    Position position;
    std::vector<int> singleGamePoints;
    int allGamesPoints = 0;
    Cards cardsTaken;
    int notches = 0;
    bool canScoreNotches = true;
    std::string name;

    static const std::vector<std::string_view> domesticPlayerNames;
    static const std::vector<std::string_view> foreignPlayerNames;

    // Appends cards to the end of the hand.
    void DealCards(const Cards& dealt);
    // Replaces the hand by its canonical order.
    void SortCards();
    // Scores one notch worth notchPoints.
    void AddNotch(int notchPoints);

    // A uniformly random name from the list (one of the two above, by the language).
    static std::string GetRandomOpponentName(const std::vector<std::string_view>& names,
                                             RandomEngine& random);

    friend bool operator==(const Player&, const Player&) = default;
};

}  // namespace vorlin
