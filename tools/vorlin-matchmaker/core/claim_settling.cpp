/*
 * Finishes or undoes a pairing that stopped midway, as a chain of asynchronous database steps.
 * Start reads the claim, then the partner's, then both queue entries; what they hold decides
 * between releasing, rolling the game id forward and removing the game. Each callback holds a
 * shared pointer to the Settling, which keeps it alive until the last step. Every path ends in
 * Finish, and a failed step leaves the claims not yet released for a later settling.
 */
#include "core/claim_settling.h"

#include <memory>

#include "core/tree_layout.h"
#include "core/tree_steps.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

using engine::Json;

bool Holds(const Json& value, const std::string& text) {
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

// One settling's steps, each started from the end of the one before.
class Settling : public std::enable_shared_from_this<Settling> {
  public:
    // The outcome starts as failed and is replaced in Finish.
    Settling(engine::Database database, ClaimOn claim, SawGameId sawGameId,
             std::function<void(const SettlingResult&)> done)
        : database_(std::move(database)),
          sawGameId_(std::move(sawGameId)),
          result_{std::move(claim), SettlingOutcome::failed, {}},
          done_(std::move(done)) {}

    // The whole claim is compared, game id and partner, so a newer claim on the same player ends
    // this as gone and is left alone.
    void Start() {
        Read(ClaimPath(Player()), [self = shared_from_this()](const Json& value) {
            if (ClaimIn(value) != self->result_.claim.claim) {
                return self->Finish(SettlingOutcome::gone);
            }
            if (self->Partner().empty()) return self->Release(SettlingOutcome::released, 1);
            self->ReadPartnersClaim();
        });
    }

  private:
    const std::string& Player() const { return result_.claim.player; }
    const std::string& Partner() const { return result_.claim.claim.partner; }
    const std::string& GameId() const { return result_.claim.claim.gameId; }
    Claim PartnersClaim() const { return {GameId(), Player()}; }

    // The partner's claim must mirror this one: if ann's reads "g1 bob", bob's must read "g1 ann".
    // With any other value there the partner is not held for this game, and only the player's own
    // claim is released.
    void ReadPartnersClaim() {
        Read(ClaimPath(Partner()), [self = shared_from_this()](const Json& value) {
            if (ClaimIn(value) != self->PartnersClaim()) {
                return self->Release(SettlingOutcome::released, 1);
            }
            self->ReadEntries();
        });
    }

    // The entries are read one after the other. If only the player's holds the game id, the
    // partner is owed it; if both do, nothing is owed and the claims are released at once; if
    // neither does, the game goes.
    void ReadEntries() {
        Read(QueueEntryPath(Player()), [self = shared_from_this()](const Json& own) {
            self->Read(QueueEntryPath(self->Partner()), [self, own](const Json& partners) {
                const bool ownHolds = Holds(own, self->GameId());
                const bool partnerHolds = Holds(partners, self->GameId());
                if (!ownHolds && !partnerHolds) return self->RemoveUnusedGame();
                std::vector<std::string> owed;
                if (!ownHolds) owed.push_back(self->Player());
                if (!partnerHolds) owed.push_back(self->Partner());
                self->RollForward(std::move(owed));
            });
        });
    }

    // Takes one player off the list per call and calls itself again until none is left, then
    // releases both claims. A player whose entry was already seen with the game id is skipped, as
    // a second write would land on its next join.
    void RollForward(std::vector<std::string> owed) {
        if (owed.empty()) return Release(SettlingOutcome::rolledForward, 2);
        const std::string player = owed.back();
        owed.pop_back();
        if (sawGameId_ && sawGameId_(player, GameId())) return RollForward(std::move(owed));
        WriteGameId(
            database_, player, GameId(),
            [self = shared_from_this(), player, owed](StepEnd end, const std::string& error) {
                if (end == StepEnd::failed) return self->Fail(error);
                // A refused write does not stop the settling: the claims must still be released.
                if (end == StepEnd::refused) {
                    engine::Log::Info("matchmaker: " + player + " left before game " +
                                      self->GameId() + " reached its entry");
                }
                self->RollForward(owed);
            });
    }

    // The game goes before the claims. If the removal does not succeed, both claims stay, and a
    // later settling finds the same state and tries again.
    void RemoveUnusedGame() {
        RemoveGame(database_, GameId(),
                   [self = shared_from_this()](StepEnd end, const std::string& error) {
                       if (end != StepEnd::done) return self->Fail(error);
                       self->Release(SettlingOutcome::released, 2);
                   });
    }

    // The partner's claim (when count is 2), then the player's.
    void Release(SettlingOutcome outcome, int count) {
        // Counts down from 2 or 1 to 0. Should it stop after the partner's claim, the player's is
        // left alone, which the next settling recognises and releases.
        if (count == 0) return Finish(outcome);
        const bool own = count == 1;
        ReleaseClaim(
            database_, own ? Player() : Partner(), own ? result_.claim.claim : PartnersClaim(),
            [self = shared_from_this(), outcome, count](StepEnd end, const std::string& error) {
                if (end != StepEnd::done) return self->Fail(error);
                self->Release(outcome, count - 1);
            });
    }

    // A read that fails ends the settling here, so the continuations only handle values.
    void Read(const std::string& path, std::function<void(const Json&)> then) {
        database_.Root().Child(path).GetValueOnce(
            [then = std::move(then)](const engine::Snapshot& value) { then(value.Value()); },
            [self = shared_from_this()](const engine::DatabaseError& error) {
                self->Fail(error.message);
            });
    }

    void Fail(const std::string& error) {
        result_.error = error;
        Finish(SettlingOutcome::failed);
    }

    void Finish(SettlingOutcome outcome) {
        result_.outcome = outcome;
        if (done_) done_(result_);
    }

    engine::Database database_;
    const SawGameId sawGameId_;
    SettlingResult result_;
    std::function<void(const SettlingResult&)> done_;
};

}  // namespace

// Nothing here keeps the Settling after Start returns; the callbacks of its pending step own it.
void SettleClaim(engine::Database database, ClaimOn claim, SawGameId sawGameId,
                 std::function<void(const SettlingResult&)> done) {
    std::make_shared<Settling>(std::move(database), std::move(claim), std::move(sawGameId),
                               std::move(done))
        ->Start();
}

}  // namespace vorlin::matchmaker
