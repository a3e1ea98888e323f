#pragma once

#include <optional>
#include <string>

#include "engine/db/snapshot.h"

namespace vorlin {

// This device's place in an online game, as the game's playersIds give it.
struct Pairing {
    bool deals = false;      // "0" holds this device's id: it deals
    std::string opponentId;  // the other player's id
};

// What a game's playersIds say to this device: its pairing; or why it may not open the game;
// or neither, while the ids are not both there (the matchmaker writes them before the game id,
// but a listener may hear a half-written node first).
struct PairingReading {
    std::optional<Pairing> pairing;
    std::optional<std::string> refusal;
};

// ids is the value of MULTIPLAYER/games/<id>/playersIds: {"0": dealer, "1": other}. A game that
// does not list myId, or lists it in both seats, is not one this device plays.
PairingReading ReadPairing(const engine::Json& ids, const std::string& myId);

}  // namespace vorlin
