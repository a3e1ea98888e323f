#pragma once

#include <array>
#include <optional>

#include "rules/player.h"

namespace vorlin {

// The two participants: a value, copied and compared whole.
class Players {
  public:
    Player top{Position::top};
    Player bottom{Position::bottom};
    std::optional<Position> playerWithMoreCardsTakenPosition;

    // top first, bottom second: every pass over both players goes in this order.
    std::array<Player*, 2> allPlayers() { return {&top, &bottom}; }
    std::array<const Player*, 2> allPlayers() const { return {&top, &bottom}; }

    Player& At(Position position) { return position == Position::top ? top : bottom; }
    const Player& At(Position position) const { return position == Position::top ? top : bottom; }

    // Empties hands and taken cards; points, notches, the notch right and names stay.
    void ResetCards();

    friend bool operator==(const Players&, const Players&) = default;
};

// The seat that follows the one at activePosition; bottom when no position is given.
Position GetNextPositionOnTurn(std::optional<Position> activePosition);
// The player at that seat.
Player& GetNextPlayerOnTurn(Players& players, std::optional<Position> activePosition);

// The seat that plays first in the next single game. With nobody on game turn yet (a freshly
// opened game screen) the parity of the games-played counter decides.
Position GetNextPlayerOnGameTurn(std::optional<Position> playerOnGameTurn, int gamesPlayedCount);

}  // namespace vorlin
