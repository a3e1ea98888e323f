#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/waiting_room.h"
#include "engine/db/database.h"

namespace vorlin::matchmaker {

enum class PairingOutcome {
    paired,       // both entries hold the game id
    dealerTaken,  // another matchmaker had claimed the dealer: the other waits on
    otherTaken,   // another matchmaker had claimed the other: the dealer waits on
    dealerLeft,   // the dealer's entry did not hold the placeholder: the other waits on
    otherGone,    // the other's entry did not, before any entry took the game id: the dealer
                  // waits on
    otherLeft,    // the other's entry did not, after the dealer's took the game id: the claims
                  // are left to be settled, which finds whether it waits after all
    failed,       // the database did not answer or refused, or the pairing took too long
};

struct PairingResult {
    Pair pair;
    std::string gameId;
    PairingOutcome outcome = PairingOutcome::failed;
    std::string error;  // why it failed
};

// How each player of a pairing comes back to the line after it.
Comeback ComebackOf(PairingOutcome outcome, bool dealer);

struct PairingTerms {
    // The service's clock.
    std::function<TimePoint()> clock;
    // How long after its start the pairing may still write the first entry. Another matchmaker
    // settles claims it has seen for twice as long: by then every entry this one writes has
    // landed, so that it finds the game id wherever a device may have seen it.
    std::chrono::milliseconds lease{10000};
};

// Puts the pair into a new game, so that no device sees the game id before both players are
// the game's: claims the dealer and then the other (MULTIPLAYER/claims, compare-and-set over no
// claim), writes the game's playersIds, then the game id over the dealer's placeholder and then
// over the other's, and releases the claims. A claim lost to another matchmaker releases the
// one made; a failure before the first entry is written releases the claims and removes the
// game; a failure after it leaves the claims for whoever settles them (SettleClaim), since an
// entry may hold the game id. Calls done once at the end, on the database's completion thread.
void RunPairing(engine::Database database, Pair pair, std::string gameId, PairingTerms terms,
                std::function<void(const PairingResult&)> done);

}  // namespace vorlin::matchmaker
