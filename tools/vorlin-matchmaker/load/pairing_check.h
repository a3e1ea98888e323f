#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/db/snapshot.h"
#include "load/simulated_games.h"

namespace vorlin::matchmaker {

struct PairingCheck {
    std::vector<std::string> problems;
    std::vector<GameSeats> games;  // the games made, dealer first (connections not set)
};

// Whether every player was paired exactly once: its entry showed one game id and holds it in the
// queue node's value, every game id is in exactly two entries, and the games node's value lists
// those two as the game's playersIds.
PairingCheck CheckPairing(const std::map<std::string, std::vector<std::string>>& seen,
                          const engine::Json& queue, const engine::Json& games);

}  // namespace vorlin::matchmaker
