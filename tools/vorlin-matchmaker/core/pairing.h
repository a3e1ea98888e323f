#pragma once

#include <functional>
#include <string>

#include "core/waiting_room.h"
#include "engine/db/database.h"

namespace vorlin::matchmaker {

enum class PairingOutcome {
    paired,       // both entries hold the game id
    dealerTaken,  // the dealer's entry no longer held the placeholder: the other waits on
    otherTaken,   // the other's entry no longer held it: the dealer's entry is put back
    failed,       // the database did not answer or refused: both wait on
};

struct PairingResult {
    Pair pair;
    std::string gameId;
    PairingOutcome outcome = PairingOutcome::failed;
    std::string error;  // why it failed
};

// How each player of a pairing comes back to the line after it.
Comeback ComebackOf(PairingOutcome outcome, bool dealer);

// Puts the pair into a new game: writes the game's playersIds first, so that a device that
// reads its game id finds who plays, then the game id into the dealer's entry and the other's,
// each with a compare-and-set that writes only over the placeholder. Another matchmaker may
// have taken either player meanwhile: then an entry this pairing wrote is put back to the
// placeholder (when it still holds this game's id) and the unused game is removed, unless an
// entry may still hold its id. Calls done once at the end, on the database's completion thread.
void RunPairing(engine::Database database, Pair pair, std::string gameId,
                std::function<void(const PairingResult&)> done);

}  // namespace vorlin::matchmaker
