/*
 * Turns each write of a pairing into one asynchronous database operation, and its answer into a
 * StepEnd. Keys that another matchmaker may also write go through CompareAndSet, which writes only
 * over a value the step allows; a game's playersIds go through Set, which overwrites whatever is
 * there. No state is kept between steps, so their order, claims before game ids, rests with the
 * caller.
 */
#include "core/tree_steps.h"

#include "core/tree_layout.h"

namespace vorlin::matchmaker {

namespace {

using engine::Json;

bool Holds(const Json& value, const std::string& text) {
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

// A transaction that writes `wanted` when allowed(current), and ends done when the key then
// holds it.
void CompareAndSet(const engine::Database& database, const std::string& path, std::string wanted,
                   std::function<bool(const Json&)> allowed, StepDone done) {
    database.Root().Child(path).RunTransaction(
        [wanted, allowed = std::move(allowed)](const Json& current) -> std::optional<Json> {
            // A key that already holds the wanted text is left alone and still ends done below, so
            // a step tried again after a lost answer does no harm. With "g1" wanted, an entry "g1"
            // ends done with nothing written, while an entry "g2" ends refused.
            if (Holds(current, wanted) || !allowed(current)) return std::nullopt;
            return wanted;
        },
        [wanted, done](const engine::Snapshot& value, bool) {
            done(Holds(value.Value(), wanted) ? StepEnd::done : StepEnd::refused, "");
        },
        [done](const engine::DatabaseError& error) { done(StepEnd::failed, error.message); });
}

void Set(const engine::Database& database, const std::string& path, Json value, StepDone done) {
    database.Root().Child(path).SetValue(
        std::move(value), [done] { done(StepEnd::done, ""); },
        [done](const engine::DatabaseError& error) { done(StepEnd::failed, error.message); });
}

}  // namespace

void MakeClaim(const engine::Database& database, const std::string& player, const Claim& claim,
               StepDone done) {
    CompareAndSet(database, ClaimPath(player), ClaimText(claim), &IsFreeOfClaims, std::move(done));
}

void ReleaseClaim(const engine::Database& database, const std::string& player, const Claim& claim,
                  StepDone done) {
    // The whole claim text has to match, so a claim that another matchmaker has since put there
    // stays.
    CompareAndSet(
        database, ClaimPath(player), std::string(kReleasedClaim),
        [text = ClaimText(claim)](const Json& current) { return Holds(current, text); },
        [done = std::move(done)](StepEnd end, const std::string& error) {
            // Released by someone else, or never made: nothing of this claim is left either way.
            done(end == StepEnd::refused ? StepEnd::done : end, error);
        });
}

void WriteGameId(const engine::Database& database, const std::string& player,
                 const std::string& gameId, StepDone done) {
    // A missing entry is null and so not the placeholder: a player who left is refused, not put
    // back in the queue with a game id.
    CompareAndSet(
        database, QueueEntryPath(player), gameId,
        [](const Json& current) { return Holds(current, std::string(kPlaceholder)); },
        std::move(done));
}

void ConfirmWaiting(const engine::Database& database, const std::string& player, StepDone done) {
    database.Root()
        .Child(QueueEntryPath(player))
        .RunTransaction(
            [](const Json&) -> std::optional<Json> { return std::nullopt; },
            [done](const engine::Snapshot& value, bool) {
                done(Holds(value.Value(), std::string(kPlaceholder)) ? StepEnd::done
                                                                     : StepEnd::refused,
                     "");
            },
            [done](const engine::DatabaseError& error) { done(StepEnd::failed, error.message); });
}

void WritePlayersIds(const engine::Database& database, const std::string& gameId,
                     const std::string& dealer, const std::string& other, StepDone done) {
    Set(database, PlayersIdsPath(gameId), Json{{"0", dealer}, {"1", other}}, std::move(done));
}

void RemoveGame(const engine::Database& database, const std::string& gameId, StepDone done) {
    // Only playersIds is set to null; the game's moves are not touched.
    Set(database, PlayersIdsPath(gameId), nullptr, std::move(done));
}

}  // namespace vorlin::matchmaker
