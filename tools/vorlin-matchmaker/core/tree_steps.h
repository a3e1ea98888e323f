#pragma once

#include <functional>
#include <string>

#include "core/claim.h"
#include "engine/db/database.h"

namespace vorlin::matchmaker {

// The writes a pairing, and the settling of a claim left behind, are made of. Each is a
// compare-and-set where another matchmaker may write the same key, and each tells how it ended
// on the database's completion thread.
enum class StepEnd {
    done,     // the key holds what the step wanted (written now, or already)
    refused,  // the key held something else: nothing written
    failed,   // no answer, or an error: the write may or may not have landed
};
using StepDone = std::function<void(StepEnd end, const std::string& error)>;

// Done when the player's entry holds the placeholder, as the latest value and not as an older
// copy of the bucket has it (the transaction writes nothing, and so confirms what it read);
// refused when it holds anything else.
void ConfirmWaiting(const engine::Database& database, const std::string& player, StepDone done);

// The claim over no claim (none, or a released one).
void MakeClaim(const engine::Database& database, const std::string& player, const Claim& claim,
               StepDone done);
// The claim released, if it is still this one.
void ReleaseClaim(const engine::Database& database, const std::string& player, const Claim& claim,
                  StepDone done);
// The game id over the player's placeholder, and over nothing else.
void WriteGameId(const engine::Database& database, const std::string& player,
                 const std::string& gameId, StepDone done);
// The game's playersIds: "0" the dealer, "1" the other.
void WritePlayersIds(const engine::Database& database, const std::string& gameId,
                     const std::string& dealer, const std::string& other, StepDone done);
// The game's playersIds gone: no entry holds its id.
void RemoveGame(const engine::Database& database, const std::string& gameId, StepDone done);

}  // namespace vorlin::matchmaker
