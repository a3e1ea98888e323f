#pragma once

#include <array>
#include <optional>

#include "rules/player.h"

namespace vorlin {

// The two participants; not copyable, so that references to them stay valid.
class Players {
  public:
    Players() = default;
    Players(const Players&) = delete;
    Players& operator=(const Players&) = delete;

    Player top{Position::top};
    Player bottom{Position::bottom};
    // top first, bottom second: every pass over both players goes in this order.
    std::array<Player*, 2> allPlayers{&top, &bottom};
    std::optional<Position> playerWithMoreCardsTakenPosition;

    Player& At(Position position) { return position == Position::top ? top : bottom; }
    const Player& At(Position position) const { return position == Position::top ? top : bottom; }

    // Empties hands and taken cards; points, notches, the notch right and names stay.
    void ResetCards();
};

// The player who follows the one at activePosition; bottom when no position is given.
Player& GetNextPlayerOnTurn(Players& players, std::optional<Position> activePosition);

// The player who plays first in the next single game. With nobody on game turn yet (a freshly
// opened game screen) the parity of the games-played counter decides.
Player& GetNextPlayerOnGameTurn(Players& players, const Player* playerOnGameTurn,
                                int gamesPlayedCount);

}  // namespace vorlin
