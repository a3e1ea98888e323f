#pragma once

#include <string>

namespace vorlin {

// Who plays one online game, as the home screen learnt it from the game's playersIds.
struct OnlineGame {
    std::string gameId;
    std::string myId;        // this device's player, at the bottom
    std::string opponentId;  // the other device's player, at the top
    bool deals = false;      // this device shuffles and publishes every deck
};

}  // namespace vorlin
