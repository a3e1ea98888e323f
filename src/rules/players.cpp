#include "rules/players.h"

namespace vorlin {

void Players::ResetCards() {
    for (Player* player : allPlayers) {
        player->cards.clear();
        player->cardsTaken.clear();
    }
}

Player& GetNextPlayerOnTurn(Players& players, std::optional<Position> activePosition) {
    return activePosition == Position::bottom ? players.top : players.bottom;
}

Player& GetNextPlayerOnGameTurn(Players& players, const Player* playerOnGameTurn,
                                int gamesPlayedCount) {
    // The counter was already increased for the game being started: an odd count lets the
    // user begin (the first game after installation has count 1).
    const Position previous = playerOnGameTurn != nullptr ? playerOnGameTurn->position
                              : gamesPlayedCount % 2 != 0 ? Position::top
                                                          : Position::bottom;
    return GetNextPlayerOnTurn(players, previous);
}

}  // namespace vorlin
