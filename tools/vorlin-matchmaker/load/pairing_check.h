#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/db/snapshot.h"
#include "load/waiting_players.h"

namespace vorlin::matchmaker {

// One game's two players, the dealer first.
struct GameSeats {
    std::string gameId;
    std::string players[2];
};

struct PairingCheck {
    std::vector<std::string> problems;
    std::vector<GameSeats> games;  // the games made and checked
};

// Whether every device was paired exactly once: it learnt one game id, which its entry in the
// queue node's value still holds, and the game's playersIds listed it; every game id is in
// exactly two entries, the games node's value lists those two as its playersIds, and the two
// devices agree on who deals.
PairingCheck CheckPairing(const std::map<std::string, DevicePairing>& learnt,
                          const engine::Json& queue, const engine::Json& games);

}  // namespace vorlin::matchmaker
