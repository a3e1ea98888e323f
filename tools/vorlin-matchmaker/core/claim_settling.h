#pragma once

#include <functional>
#include <string>

#include "core/claim_book.h"
#include "engine/db/database.h"

namespace vorlin::matchmaker {

enum class SettlingOutcome {
    gone,           // the claim was no longer there
    released,       // no device had seen the game id: the claims and the game are gone
    rolledForward,  // an entry held the game id: the other's now does too, the claims are gone
    failed,         // the database did not answer: the claim stays, to be settled again
};

struct SettlingResult {
    ClaimOn claim;
    SettlingOutcome outcome = SettlingOutcome::failed;
    std::string error;
};

// Whether the service's own listener saw the player's entry hold the game id: an entry back at
// the placeholder after that is the device's next join, not a write the pairing still owed it.
using SawGameId = std::function<bool(const std::string& player, const std::string& gameId)>;

// Settles a claim a pairing left behind, as its matchmaker would have: the claim read again,
// then its partner's. A claim alone (its pairing ended after one claim, or after releasing the
// other) is released. With both there, the pairing stopped between its claims' and their
// release: if either entry holds the game id, a device may have seen it, and the game id goes
// over the other's placeholder too; else the game is removed. Then both are released. Calls
// done once at the end, on the database's completion thread.
void SettleClaim(engine::Database database, ClaimOn claim, SawGameId sawGameId,
                 std::function<void(const SettlingResult&)> done);

}  // namespace vorlin::matchmaker
