#include "rules/players.h"

namespace vorlin {

void Players::ResetCards() {
    for (Player* player : allPlayers()) {
        player->cards.clear();
        player->cardsTaken.clear();
    }
}

Position GetNextPositionOnTurn(std::optional<Position> activePosition) {
    return activePosition == Position::bottom ? Position::top : Position::bottom;
}

Player& GetNextPlayerOnTurn(Players& players, std::optional<Position> activePosition) {
    return players.At(GetNextPositionOnTurn(activePosition));
}

Position GetNextPlayerOnGameTurn(std::optional<Position> playerOnGameTurn, int gamesPlayedCount) {
    // The counter was already increased for the game being started: an odd count lets the
    // user begin (the first game after installation has count 1).
    const Position previous = playerOnGameTurn            ? *playerOnGameTurn
                              : gamesPlayedCount % 2 != 0 ? Position::top
                                                          : Position::bottom;
    return GetNextPositionOnTurn(previous);
}

}  // namespace vorlin
